/*
 * Publishes the first manager created as the shared instance and finds enemy rows through it. A
 * later duplicate neither replaces that instance nor fills FighterViews, and its destruction
 * leaves both alone.
 */
#include "game/battle_ui/UI_Battle_TargetIcon_Manager.h"

#include "game/battle_ui/FighterViews.h"

void UI_Battle_TargetIcon_Manager::OnCreate() {
    if (!instance) {
        instance = this;
        FighterViews::Fill();
    }
}

void UI_Battle_TargetIcon_Manager::SetTargetIconActive(bool value) {
    for (auto& ref : enemy_TargetIconList) {
        if (auto* row = ref.Get()) row->GetObject().SetActive(value);
    }
}

UI_Enemy_TargetIcons* UI_Battle_TargetIcon_Manager::Icons(int spawnIndex) {
    auto* m = instance.Get();
    // With three rows, slots 0 to 2 pass; -1 and 3 give nullptr.
    if (!m || spawnIndex < 0 || spawnIndex >= static_cast<int>(m->enemy_TargetIconList.size()))
        return nullptr;
    return m->enemy_TargetIconList[static_cast<size_t>(spawnIndex)].Get();
}

void UI_Battle_TargetIcon_Manager::OnDestroy() {
    if (instance.Get() != this) return;
    // Let go at once: the managers of one subtree are told before any of them is freed.
    instance = nullptr;
    FighterViews::EmptyUnlessHeld(this);
}
