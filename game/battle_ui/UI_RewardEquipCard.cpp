/*
 * Fills the view of one offered item: a pooled face takes the item's data, and a click passes the
 * data held by that face to the choice panel.
 */
#include "game/battle_ui/UI_RewardEquipCard.h"

#include "engine/ui/Widget.h"
#include "game/battle_ui/RewardViews.h"
#include "game/battle_ui/UI_EquipCard.h"
#include "game/battle_ui/UI_Reward_EquipCard_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/EquipData_Manager.h"

void UI_RewardEquipCard::Init(const EquipData& equipData) {
    // The old face must go back first; the new one overwrites the only reference kept here.
    ReturnCard();
    UI_EquipCard* face = RewardViews::PopEquipFace(GetObject(), cardScale);
    card = face;
    if (face) face->Init(equipData);
    SetEquipAble(equipData.equipSlot);
}

// One free position is enough: for positions 3 and 4 with worn[3] = 7 and worn[4] = 0, the mark
// shows. A position outside the worn list counts as not free, and with no character the mark is
// hidden.
void UI_RewardEquipCard::SetEquipAble(KelmDefine::EquipSlot equipSlot) {
    bool free = false;
    const PlayerData& run = DataManager::playerData;
    if (!run.HaveCharacterList.empty()) {
        const auto& worn = run.HaveCharacterList[0].equipHaveIndex;
        for (int p : EquipData_Manager::GetSlotIndex(equipSlot)) {
            if (p >= 0 && static_cast<size_t>(p) < worn.size() && worn[static_cast<size_t>(p)] == 0)
                free = true;
        }
    }
    if (engine::Widget* mark = widget_EquipAble.Get()) mark->SetAlpha(free ? 1.0f : 0.0f);
}

void UI_RewardEquipCard::ClickMe() {
    UI_Reward_EquipCard_Manager* panel = UI_Reward_EquipCard_Manager::instance.Get();
    UI_EquipCard* face = card.Get();
    if (panel && face) panel->ClickCard(face->equipData);
}

void UI_RewardEquipCard::ReturnCard() {
    if (UI_EquipCard* face = card.Get()) face->PushObject();
    card = nullptr;
}
