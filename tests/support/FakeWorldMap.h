#pragma once
// A world map stand-in for screens tested without one: its own tile-click flag and the blocks the
// screens hold through WorldHooks::blockTileClick. The board is open while the flag is set and no
// block is held, as World_Manager::TileClickOpen reads it.
#include <set>
#include <string>
#include <string_view>

#include "game/common/WorldHooks.h"

namespace kelm::test {

struct FakeWorldMap {
    bool tileClickAble = true;
    std::set<std::string> blockers;

    // Fills the hook; the stand-in must outlive it (fixtures empty the hooks in tear-down).
    void Install() {
        WorldHooks::blockTileClick = [this](std::string_view blocker, bool block) {
            if (block)
                blockers.emplace(blocker);
            else
                blockers.erase(std::string(blocker));
        };
    }
    bool Open() const { return tileClickAble && blockers.empty(); }
};

} // namespace kelm::test
