#include "game/world/UI_ButtonRemoveCard.h"

#include <string>

#include "engine/ui/Label.h"
#include "game/battle_ui/UI_CardDetail_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/SystemConst.h"
#include "game/text/UIData.h"
#include "game/world/WorldSeams.h"

void UI_ButtonRemoveCard::Init() {
    price = DataManager::systemConst().GetConst("DefaultRemoveCardPrice");
    if (label_Price) label_Price->SetText(std::to_string(price));
    UpdatePriceColor();
}

void UI_ButtonRemoveCard::Click() {
    if (!DataManager::playerData.CheckMoney(price)) return;
    if (UI_CardDetail_Manager* detail = UI_CardDetail_Manager::instance.Get())
        detail->selectType = UI_CardDetail_Manager::SelectType::Remove;
    WorldSeams::openCardRemoval();
}

void UI_ButtonRemoveCard::UpdatePriceColor() {
    if (!label_Price) return;
    bool short_ = DataManager::playerData.Money < price;
    label_Price->color = UIData::SetColor(short_ ? UIData::LabelColor::Red : UIData::LabelColor::Normal);
}
