/*
 * Registers the first pool as the shared instance, then runs base setup.
 */
#include "game/battle_ui/UI_Battle_HP_Manager.h"

void UI_Battle_HP_Manager::OnCreate() {
    if (!instance) instance = this;
    PoolObjectManager::OnCreate();
}
