#pragma once
// The common widgets reach the world map through these slots. The world map fills them when its
// manager takes its instance and empties them when it goes; an empty slot reads as "no world map".
#include <optional>

#include "game/data/GameReset.h"
#include "game/data/HookSlot.h"
#include "game/data/KelmDefine.h"

struct WorldHooks {
    // World_Manager::instance's isTileClickAble; nullptr while there is no world map.
    static inline HookSlot<bool*()> isTileClickAble;
    // The tile event of World_Manager::instance's selectTile; nothing while no tile is selected
    // (or there is no world map).
    static inline HookSlot<std::optional<KelmDefine::TileEventType>()> selectTileEvent;

    // Empties every slot (tests, and a screen torn down without its own clean-up).
    static void Reset() {
        isTileClickAble = nullptr;
        selectTileEvent = nullptr;
    }
    static inline const bool resetRegistered = GameReset::Add(&Reset);
};
