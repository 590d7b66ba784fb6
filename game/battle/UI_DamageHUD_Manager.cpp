/*
 * The first manager created becomes the shared instance, before the base class sets up.
 */
#include "game/battle/UI_DamageHUD_Manager.h"

void UI_DamageHUD_Manager::OnCreate() {
    if (!instance) instance = this;
    PoolObjectManager::OnCreate();
}
