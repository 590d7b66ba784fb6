#pragma once
// The game's process-wide hooks and state flags, put back as a fresh start has them. Every test
// fixture and benchmark that builds the game's scenes starts and ends with this.
#include "game/battle/BattleHooks.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/common/GameManager.h"
#include "game/common/WorldHooks.h"
#include "game/data/RunStateHooks.h"
#include "game/data/SaveHooks.h"
#include "game/world/WorldSeams.h"

namespace kelm::test {

inline void ResetGameGlobals() {
    GameManager::Reset();
    WorldHooks::Reset();
    RunStateHooks::Reset();
    SaveHooks::Reset();
    WorldSeams::Reset();
    BattleHooks::Reset();
    BattleUIHooks::Reset();
}

} // namespace kelm::test
