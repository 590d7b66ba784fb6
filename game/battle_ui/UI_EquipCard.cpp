/*
 * Fills an equipment face from an EquipData. Sprites and name come from the item itself, while the
 * description is built from the card named by cardDataIndex. The keyword manager is reset in
 * between, so its entries belong to the text now shown.
 */
#include "game/battle_ui/UI_EquipCard.h"

#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_KeywordDesc_Manager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "game/text/StringData_Manager.h"
#include "game/text/UIData.h"

void UI_EquipCard::Init(const EquipData& data) {
    equipData = data;
    if (engine::SpriteWidget* icon = sprite_Icon.Get()) icon->spriteName = data.icon;
    if (engine::Label* name = label_Name.Get())
        name->SetText(DataManager::StringData_Manager().GetString(KelmDefine::StringType::EquipName,
                                                                  data.index, nullptr));
    if (engine::SpriteWidget* slot = sprite_SlotIcon.Get())
        slot->spriteName = EquipData_Manager::GetSlotIcon(data.equipSlot);
    if (engine::SpriteWidget* slotBack = sprite_SlotBack.Get())
        slotBack->spriteName = EquipData_Manager::GetSlotGrade(data.grade);

    // Grades past 2 keep the tint of the item shown before.
    if (engine::SpriteWidget* back = sprite_Back.Get()) {
        if (data.grade == 2)
            back->color = UIData::SetColor(UIData::LabelColor::Yellow);
        else if (data.grade == 1)
            back->color = UIData::SetColor(UIData::LabelColor::Blue);
        else if (data.grade == 0)
            back->color = UIData::SetColor(UIData::LabelColor::ActionDescDefault);
    }

    // This has to come before InitActionDesc: Init(false) empties the entry list and would
    // otherwise throw away keywords the new text had added.
    if (UI_KeywordDesc_Manager* m = actionDesc.UI_KeywordDesc_Manager.Get()) {
        m->actionDesc = &actionDesc;
        m->Init(false);
    }
    const CardData_Manager& cards = DataManager::CardData_Manager();
    BattleCard card = cards.GetBattleCard(data.cardDataIndex);
    auto rows = ActionDesc::ActionRows(cards.GetCardData(data.cardDataIndex).action);
    if (engine::Label* desc = label_Desc.Get()) {
        // The size is read once, before any shrink. Read again on a later use, it could be an
        // already reduced size, and a pooled face would shrink further each time.
        if (descSize_ <= 0) descSize_ = desc->FontSize();
        // An item without action lines gets an empty label, not the text of the item before.
        desc->SetText(actionDesc.InitActionDesc(&card, rows, nullptr).value_or(""));
        // A long text steps down to fit its plate, as a card's does.
        Card::FitText(*desc, descSize_, Card::kMinDescSize, 0, desc->height);
    }
}
