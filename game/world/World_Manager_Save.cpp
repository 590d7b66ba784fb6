// The board to and from the run save.
#include "game/world/World_Manager.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/data/DataManager.h"
#include "game/world/Tile.h"
#include "game/world/UI_World_Manager.h"
#include "game/world/World_ManagerParts.h"

using namespace KelmDefine;
using namespace WorldManagerParts;
using engine::Wait::Seconds;

// Rebuilds the board from the run's tile records and writes it back to them. Loading fills both
// rows from slot 0 outwards, castle and boss included, and puts each tile straight at its final
// place, mirrored for the upper row, with no slide. The map counts as ready once both rows stand.
// Saving goes through the same slots and then stores the run.
void World_Manager::LoadTileFromPlayerData() {
    PlayerData& run = DataManager::playerData;
    for (int i = 0; i < LineCount; ++i) {
        Tile* up = GetTile();
        up->GetObject().SetParent(transform_tileUp.Get(), false);
        up->InitTile(run.worldTileUpList[static_cast<size_t>(i)]);
        up->GetObject().transform.localPosition = {-tileSizeX * static_cast<float>(i), 0, 0};
        tilesList_Up[static_cast<size_t>(i)] = up;
        PlaceStar(*up, true, i);
    }
    for (int i = 0; i < LineCount; ++i) {
        Tile* down = GetTile();
        down->GetObject().SetParent(transform_tileDown.Get(), false);
        down->InitTile(run.worldTileDownList[static_cast<size_t>(i)]);
        down->GetObject().transform.localPosition = {tileSizeX * static_cast<float>(i), 0, 0};
        tileList_Down[static_cast<size_t>(i)] = down;
        PlaceStar(*down, false, i);
    }
    mapReady_ = true;
    if (UI_World_Manager* hud = UI_World_Manager::instance.Get()) hud->CheckWarning();
    LoadTutorialIfUnseen();
}

// Meant for a board whose rows are complete, as an empty slot leaves the older record in place.
// isNewGame is cleared before SavePlayer, so the stored run no longer counts as new.
void World_Manager::SaveTileToPlayerData() {
    PlayerData& run = DataManager::playerData;
    run.isNewGame = false;
    for (size_t i = 0; i < static_cast<size_t>(LineCount); ++i) {
        if (tilesList_Up[i]) run.worldTileUpList[i] = tilesList_Up[i]->tileData;
        if (tileList_Down[i]) run.worldTileDownList[i] = tileList_Down[i]->tileData;
    }
    DataManager::SavePlayer();
}
