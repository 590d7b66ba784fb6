#pragma once
// The common widgets reach the world map through these slots. The world map fills them when its
// manager is created and empties them when it goes; an empty slot reads as "no world map".
#include <functional>
#include <optional>

#include "game/data/KelmDefine.h"

struct WorldHooks {
    // World_Manager::instance's isTileClickAble, or nullptr while there is no world map.
    static inline std::function<bool*()> isTileClickAble;
    // The tile event of World_Manager::instance's selectTile, or nothing while no tile is selected
    // (or there is no world map).
    static inline std::function<std::optional<KelmDefine::TileEventType>()> selectTileEvent;

    static bool* TileClickAble() { return isTileClickAble ? isTileClickAble() : nullptr; }
    static std::optional<KelmDefine::TileEventType> SelectTileEvent() {
        return selectTileEvent ? selectTileEvent() : std::nullopt;
    }

    static void Clear() {
        isTileClickAble = nullptr;
        selectTileEvent = nullptr;
    }
};
