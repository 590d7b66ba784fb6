/*
 * Shows the price of removing a card and, when the player can pay it, opens a card selection in
 * removal mode. Init has to run before Click, since price is 0 until it is read from the system
 * constants. The owned-card viewer is preferred; without one, the world's removal seam is used.
 */
#include "game/world/UI_ButtonRemoveCard.h"

#include <string>

#include "engine/ui/Label.h"
#include "game/battle_ui/UI_Battle_Dummy_Manager.h"
#include "game/battle_ui/UI_CardDetail_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/SystemConst.h"
#include "game/text/StringData_Manager.h"
#include "game/text/UIData.h"
#include "game/world/WorldSeams.h"

void UI_ButtonRemoveCard::Init() {
    price = DataManager::systemConst().GetConst("DefaultRemoveCardPrice");
    if (label_Price) label_Price->SetText(std::to_string(price));
    UpdatePriceColor();
}

void UI_ButtonRemoveCard::Click() {
    if (!DataManager::playerData.CheckMoney(price)) return;
    // The owned-card viewer in selection mode; its detail window's select button removes.
    if (UI_Battle_Dummy_Manager* viewer = UI_Battle_Dummy_Manager::instance.Get()) {
        if (engine::Label* label = viewer->label_SelectCondition.Get())
            label->SetText(DataManager::StringData_Manager().GetString(KelmDefine::StringType::Message,
                                                                       "SelectCardRemove", nullptr));
        viewer->Active(UI_Battle_Dummy_Manager::DummyType::HaveCard, true,
                       UI_CardDetail_Manager::SelectType::Remove);
        return;
    }
    // The seam call takes no select type, so the mode is set on the detail window before it opens.
    if (UI_CardDetail_Manager* detail = UI_CardDetail_Manager::instance.Get())
        detail->selectType = UI_CardDetail_Manager::SelectType::Remove;
    WorldSeams::openCardRemoval();
}

void UI_ButtonRemoveCard::UpdatePriceColor() {
    if (!label_Price) return;
    // Money equal to the price is enough and keeps the normal colour.
    bool short_ = DataManager::playerData.Money < price;
    label_Price->color = UIData::SetColor(short_ ? UIData::LabelColor::Red : UIData::LabelColor::Normal);
}
