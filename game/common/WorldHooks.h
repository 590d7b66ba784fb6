#pragma once
// The common widgets reach the world map through these slots. The world map fills them when its
// manager takes its instance and empties them when it goes; an empty slot reads as "no world map".
#include <optional>
#include <string_view>

#include "game/data/GameReset.h"
#include "game/data/HookSlot.h"
#include "game/data/KelmDefine.h"

struct WorldHooks {
    // World_Manager::instance's BlockTileClick: a screen over the map holds a block by its name
    // while it is open, and the tiles take touches only while no block is held. Does nothing while
    // there is no world map.
    static inline HookSlot<void(std::string_view blocker, bool block)> blockTileClick;
    // The tile event of World_Manager::instance's selectTile; nothing while no tile is selected
    // (or there is no world map).
    static inline HookSlot<std::optional<KelmDefine::TileEventType>()> selectTileEvent;

    // Empties every slot (tests, and a screen torn down without its own clean-up).
    static void Reset() {
        blockTileClick = nullptr;
        selectTileEvent = nullptr;
    }
    static inline const bool resetRegistered = GameReset::Add(&Reset);
};
