#include "game/battle_ui/UI_DamageHUD_Manager.h"

void UI_DamageHUD_Manager::OnCreate() {
    if (!instance) instance = this;
    PoolObjectManager::OnCreate();
}
