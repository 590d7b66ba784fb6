/*
 * Fills one reward entry, opens its choice and later pays it out. InitGold, InitCard and
 * InitEquipCard set the type, look and contents, then end in Init, which resets the taken data and
 * shows the item. ClickMe hands the item to the matching panel, and the choice comes back through
 * InitGetCard or InitGetEquipCard, or through InitGold when gold is taken instead. GetReward then
 * pays gold and cards according to rewardType, while equipment is added the moment it is chosen.
 */
#include "game/battle_ui/UI_Reward_Item.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/RewardViews.h"
#include "game/battle_ui/UI_EquipCard.h"
#include "game/battle_ui/UI_Reward_Card_Manager.h"
#include "game/battle_ui/UI_Reward_EquipCard_Manager.h"
#include "game/common/UI_PushButton.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/RewardData_Manager.h"
#include "game/data/SystemConst.h"
#include "game/text/StringData_Manager.h"
#include "game/text/UIData.h"

namespace {

std::string UIText(int index) {
    return DataManager::StringData_Manager().GetString(KelmDefine::StringType::UI, index, nullptr);
}

} // namespace

void UI_Reward_Item::SetLook(const char* back, const char* icon, bool clickScale) {
    if (engine::SpriteWidget* s = sprite_Back.Get()) s->spriteName = back;
    if (engine::SpriteWidget* s = sprite_Icon.Get()) s->spriteName = icon;
    if (UI_PushButton* b = itemButton.Get()) b->isClickScale = clickScale;
}

// Also turns a refused choice into gold: UI_Reward_Panel::GetGold calls it on a card or equipment
// item. Because rewardType changes to Gold, IsUntaken turns false and ClickMe stops answering.
// With value 30, GetReward later adds 30 to the money.
void UI_Reward_Item::InitGold(int value, bool isGet) {
    rewardType = RewardType::Gold;
    rewardValue = value;
    SetLook("shop_img_bg", "icon_gold", false);
    if (engine::Label* l = label_Desc.Get()) {
        l->color = UIData::SetColor(UIData::LabelColor::Normal);
        l->SetText(std::to_string(value));
    }
    Init(isGet);
}

void UI_Reward_Item::InitCard(const RewardData& rewardData, bool isGet) {
    rewardType = RewardType::Card;
    gold = rewardData.gold;
    isRewardReady = false;
    // The choices are picked while the item is set up, not when it is clicked. The field gold is
    // what the panel offers in place of a card; it is not paid by GetReward, which reads
    // rewardValue.
    rewardIndexList = DataManager::CardData_Manager().GetRewardCardIndex(
        rewardData, DataManager::systemConst().GetConst("DefaultRewardCard"));
    SetLook("common_btn_color_blue", "icon_Card", true);
    if (engine::Label* l = label_Desc.Get()) {
        l->color = UIData::SetColor(UIData::LabelColor::Button_Blue);
        l->SetText(UIText(CardCaptionIndex));
    }
    Init(isGet);
}

void UI_Reward_Item::InitEquipCard(bool isGet) {
    rewardType = RewardType::Equip;
    gold = DataManager::systemConst().GetConst("GoldForForgiveEquip");
    rewardIndexList = DataManager::EquipData_Manager().GetRewardAndShopEquipDatas(
        DataManager::systemConst().GetConst("DefaultRewardEquipCard"));
    SetLook("common_btn_color_blue", "icon_anvil", true);
    if (engine::Label* l = label_Desc.Get()) {
        l->color = UIData::SetColor(UIData::LabelColor::Button_Blue);
        l->SetText(UIText(EquipCaptionIndex));
    }
    Init(isGet);
}

// With isGet the item starts at alpha 0 and scale 0, so it stays invisible until GetAni is called.
// Without it the item is shown at full size at once.
void UI_Reward_Item::Init(bool isGet) {
    battleCard = BattleCard{};
    equipData = EquipData{};
    if (engine::Widget* w = myWidget.Get()) {
        w->SetAlpha(isGet ? 0.0f : 1.0f);
        w->GetObject().transform.localScale = isGet ? engine::Vec3{0, 0, 0} : engine::Vec3{1, 1, 1};
    }
    SetView(true);
}

// Works on the alpha of the item's own three graphics and leaves the object active, so a face that
// SetGetCard parented to the item is not switched off with them.
void UI_Reward_Item::SetView(bool value) {
    float alpha = value ? 1.0f : 0.0f;
    if (engine::SpriteWidget* s = sprite_Back.Get()) s->SetAlpha(alpha);
    if (engine::SpriteWidget* s = sprite_Icon.Get()) s->SetAlpha(alpha);
    if (engine::Label* l = label_Desc.Get()) l->SetAlpha(alpha);
}

void UI_Reward_Item::GetAni() {
    engine::Widget* w = myWidget.Get();
    if (!w) return;
    w->SetAlpha(1);
    engine::Tween::Scale(w->GetObject().transform, engine::Vec3{scale, scale, scale}, 0.3f)
        .SetEase(engine::Ease::OutBack);
}

// The face reference is the mark of a taken reward; battleCard and equipData are not consulted.
bool UI_Reward_Item::IsUntaken() const {
    if (rewardType == RewardType::Card) return !card;
    if (rewardType == RewardType::Equip) return !equipCard;
    return false;
}

void UI_Reward_Item::ClickMe() {
    if (!IsUntaken()) return; // gold, or a reward already taken
    if (rewardType == RewardType::Card) {
        if (UI_Reward_Card_Manager* panel = UI_Reward_Card_Manager::instance.Get()) panel->Init(gold, *this);
    } else if (UI_Reward_EquipCard_Manager* panel = UI_Reward_EquipCard_Manager::instance.Get()) {
        panel->Init(gold, *this);
    }
}

// The reference card is set only once a face was obtained. Without one the method stops early,
// IsUntaken stays true and GetReward adds no card.
void UI_Reward_Item::InitGetCard(const BattleCard& bCard) {
    battleCard = bCard;
    Card* face = RewardViews::PopCardFace(GetObject(), 1);
    if (!face) return;
    card = face;
    face->Init(battleCard);
    SetGetCard(face->GetObject());
    face->PlaySound(KelmDefine::CardSound::Hand);
}

void UI_Reward_Item::InitGetEquipCard(const EquipData& equip) {
    equipData = equip;
    if (UI_EquipCard* face = RewardViews::PopEquipFace(GetObject(), 1)) {
        equipCard = face;
        face->Init(equipData);
        SetGetCard(face->GetObject());
        // An item's face is smaller than a card's: it fills the item as a taken card does, on the
        // same line as the other rewards.
        engine::Widget* item = myWidget.Get();
        engine::Widget* own = face->widget_main.Get();
        // Has to follow SetGetCard, which resets the scale to 1. An item 120 high and a face 160
        // high give 0.75. The height test keeps the division away from zero.
        if (item && own && own->height > 0) {
            float scale = item->height / own->height;
            face->GetObject().transform.localScale = {scale, scale, scale};
        }
    }
    // Runs even when no face could be shown, so ownership does not depend on the view. GetReward
    // has no equipment branch for this reason; one there would add the piece a second time.
    DataManager::playerData.AddHaveEquip(equipData.index);
}

void UI_Reward_Item::SetGetCard(engine::Object& object) {
    if (UI_PushButton* b = itemButton.Get()) b->isClickScale = false;
    object.SetParent(&GetObject(), false);
    object.transform.localPosition = {0, 50, 0};
    object.transform.localEulerAngles = {0, 0, 0};
    object.transform.localScale = {1, 1, 1};
    object.SetActive(false);
    object.SetActive(true);
    engine::Tween::MoveLocalY(object.transform, 0, 0.3f);
    SetView(false);
}

// An untaken card item pays nothing, since its card reference is still empty.
void UI_Reward_Item::GetReward() {
    if (rewardType == RewardType::Gold) {
        DataManager::playerData.UpdateMoney(rewardValue);
    } else if (rewardType == RewardType::Card && card) {
        DataManager::playerData.AddHaveCard(battleCard);
    }
}
