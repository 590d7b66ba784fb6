/*
 * Registers the shell, world, battle and result scenes; reordering the calls reorders the main
 * scene's parts.
 */
#include "game/scenes/GameScenes.h"

#include "game/scenes/BattleScenes.h"
#include "game/scenes/ResultScenes.h"
#include "game/scenes/ShellScenes.h"
#include "game/scenes/WorldScenes.h"

void RegisterGameScenes() {
    ShellScenes::Register();
    WorldScenes::Register();
    BattleScenes::Register();
    ResultScenes::Register();
}
