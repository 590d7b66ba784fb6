#include "game/battle_ui/UI_DamageHUD_Manager.h"

#include "game/battle_ui/FighterViews.h"

void UI_DamageHUD_Manager::OnCreate() {
    if (!instance) {
        instance = this;
        FighterViews::Fill();
    }
    PoolObjectManager::OnCreate();
}

void UI_DamageHUD_Manager::OnDestroy() {
    if (instance.Get() != this) return;
    // Let go at once: the managers of one subtree are told before any of them is freed.
    instance = nullptr;
    FighterViews::EmptyUnlessHeld(this);
}
