/*
 * Makes the first pool manager created here the shared instance.
 */
#include "game/battle_ui/UI_Battle_Buff_Manager.h"

void UI_Battle_Buff_Manager::OnCreate() {
    if (!instance) instance = this;
    PoolObjectManager::OnCreate();
}
