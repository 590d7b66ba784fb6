// The deal of a new board: the castle and boss tiles, the tile lines moved in, and the tile events drawn.
#include "game/world/World_Manager.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/world/SpriteRenderer.h"
#include "game/common/GameManager.h"
#include "game/data/DataManager.h"
#include "game/data/TileEventData_Manager.h"
#include "game/world/Tile.h"
#include "game/world/UI_Top_Manager.h"
#include "game/world/UI_World_EnemyStar.h"
#include "game/world/UI_World_Manager.h"
#include "game/world/World_Boss_Manager.h"
#include "game/world/World_ManagerParts.h"

using namespace KelmDefine;
using namespace WorldManagerParts;
using engine::Wait::Seconds;

// Deals the board for a new run and refills it later. A new run gets its castle tile, boss tile
// and then both lines, while a phase end calls SetTiles alone and an act change puts SetBossTile
// before it. SetTiles draws one list of event types, and two routines, one per row, take from its
// front as their tiles slide in. The tiles go into the slot arrays that the phase and save code
// read, and get their stars through PlaceStar, which skips a slot without a star widget.
void World_Manager::PlaceStar(Tile& tile, bool isUp, int slot) {
    UI_World_Manager* hud = UI_World_Manager::instance.Get();
    if (!hud) return;
    auto& stars = isUp ? hud->uI_World_EnemyStarUpList : hud->uI_World_EnemyStarDownList;
    if (slot < static_cast<int>(stars.size()) && stars[static_cast<size_t>(slot)])
        stars[static_cast<size_t>(slot)]->Init(tile);
}

// The steps are awaited in turn, so the save sees a full board. mapReady_ stays false until that
// save is done, and clicks open only if the game is in the World state by then.
engine::Routine World_Manager::GenerateNewGameMap() {
    mapReady_ = false;
    DataManager::playerData.InitCastleHP();
    co_await SetCastleTile();
    co_await Seconds(1);
    co_await SetBossTile();
    co_await Seconds(0.2f);
    co_await SetTiles();
    SaveTileToPlayerData();
    mapReady_ = true;
    if (GameManager::gameState == GameState::World) isTileClickAble = true;
    LoadTutorialIfUnseen();
}

engine::Routine World_Manager::SetCastleTile() {
    Tile* tile = GetTile();
    tile->GetObject().SetParent(transform_tileDown.Get(), false);
    tile->GetObject().transform.localPosition = {0, 0, 0};
    tile->InitTile(TileEventType::Castle, nullptr);
    tileList_Down[0] = tile;
    PlaceStar(*tile, false, 0);
    co_await engine::Wait::Frame();
}

// Slot 0 may be empty or, at an act change, still refer to the old boss tile. The new tile takes
// the slot before the introduction plays; its star comes after.
engine::Routine World_Manager::SetBossTile() {
    if (tilesList_Up[0]) {
        // A boss tile that the act change already removed is parked in the pool: it is not
        // removed twice (it may be handed out again meanwhile).
        if (Live(tilesList_Up[0])) tilesList_Up[0]->DelTile(true);
        co_await Seconds(1);
    }
    Tile* boss = GetTile();
    boss->GetObject().SetParent(transform_tileUp.Get(), false);
    boss->GetObject().transform.localPosition = {0, 0, 0};
    boss->InitTile(TileEventType::Enemy_Boss_Demon, nullptr);
    tilesList_Up[0] = boss;
    engine::Ref<Tile> bossRef(boss);

    if (engine::SceneManager::IsRegistered(World_Boss_Manager::SceneName)) {
        engine::SceneManager::LoadAdditive(World_Boss_Manager::SceneName);
        // Only the manager of the scene just loaded will do, never one that is on its way out.
        co_await engine::Wait::Until([] {
            engine::Scene* scene = engine::SceneManager::Get(World_Boss_Manager::SceneName);
            World_Boss_Manager* m = World_Boss_Manager::instance.Get();
            return scene && m && !m->GetObject().IsDestroyed() && m->GetObject().GetScene() == scene;
        });
        if (bossRef)
            World_Boss_Manager::instance->Init(bossRef->enemyCharacterList, bossRef->spriteRenderer.Get());
        co_await Seconds(3);
        engine::SceneManager::Unload(World_Boss_Manager::SceneName);
    } else {
        engine::Log::Warning("World_Manager: no \"Boss\" scene; the boss comes without its introduction");
    }
    if (bossRef) PlaceStar(*bossRef, true, 0);
    co_await Seconds(1);
}

engine::Routine World_Manager::SetTiles() {
    if (UI_Top_Manager* top = UI_Top_Manager::instance.Get()) top->UpdateAct();
    std::vector<TileEventType> types = SetTileEventTypeList();
    std::vector<int> useEnemyGroupList;
    engine::RoutineHandle down = StartRoutine(SetTileLine(&types, transform_tileDown.Get(), &tileList_Down,
                                                          0.2f, tileSizeX, &useEnemyGroupList, false));
    engine::RoutineHandle up = StartRoutine(SetTileLine(&types, transform_tileUp.Get(), &tilesList_Up, 0.2f,
                                                        -tileSizeX, &useEnemyGroupList, true));
    // A fresh deal refills the actions; CheckWorldState ends the phase when they are at 0.
    DataManager::playerData.actionCount = Const("DefaultActionCount");
    if (UI_World_Manager* hud = UI_World_Manager::instance.Get()) hud->UpdateActionCount();
    co_await Seconds(0.6f);
    // The line routines share this routine's lists: never leave before they are done.
    co_await down;
    co_await up;
}

engine::Routine World_Manager::SetTileLine(std::vector<TileEventType>* tileEventTypes,
                                           engine::Object* transform_Parent,
                                           std::array<engine::Ref<Tile>, LineCount>* tileList, float duration,
                                           float tilePosX, std::vector<int>* useEnemyGroupList, bool isUp) {
    for (int i = 1; i < LineCount; ++i) {
        Tile* tile = GetTile();
        engine::Object& o = tile->GetObject();
        o.SetParent(transform_Parent, false);
        // Both lines take from the same front. No co_await stands between this read and the erase
        // below, so the other line cannot take the same entry. An empty list gives a Castle tile
        // instead of a read past the end.
        TileEventType type = tileEventTypes->empty() ? TileEventType::Castle : tileEventTypes->front();
        tile->InitTile(type, useEnemyGroupList);
        // The start lies further out than the slot. With tilePosX 2, slot 1 starts at 2 * 1 * 4 =
        // 8 and slides to 2, and slot 2 starts at 12 and slides to 4.
        o.transform.localPosition = {tilePosX * static_cast<float>(i * (5 - i)), 0, 0};
        engine::Ref<Tile> ref(tile);
        engine::Ref<World_Manager> self(this);
        // The star appears when the slide ends. The Refs cover a manager or tile that goes away
        // meanwhile, and the loop waits the same duration, so the tiles of a row come in one after
        // another.
        engine::Tween::MoveLocalX(o.transform, tilePosX * static_cast<float>(i), duration)
            .OnComplete([self, ref, isUp, i] {
                if (self && ref) self->PlaceStar(*ref, isUp, i);
            });
        (*tileList)[static_cast<size_t>(i)] = tile;
        if (!tileEventTypes->empty()) tileEventTypes->erase(tileEventTypes->begin());
        co_await Seconds(duration);
    }
}

// Puts the minimum of normal enemies first, then weighted picks from the usable rows, then repeats
// if those run out. Nothing is shuffled, so the guaranteed enemies are dealt to the lowest slots.
std::vector<TileEventType> World_Manager::SetTileEventTypeList() {
    const PlayerData& run = DataManager::playerData;
    // Counts the deck's copies of a card. With a cap of 3, a stat row is still a candidate at 2
    // copies and is left out at 3.
    auto owned = [&](int cardIndex) {
        return static_cast<int>(std::count_if(
            run.HaveCardList.begin(), run.HaveCardList.end(),
            [&](const PlayerData::HaveCard& h) { return h.battleCard.cardDataIndex == cardIndex; }));
    };
    int minEnemies = Const("EnemyTileMinCount");
    int maxEnemies = Const("EnemyTileMaxCount");

    std::vector<const TileEventData*> candidates;
    for (const TileEventData& row : DataManager::TileEventData_Manager().tileEventDataList) {
        if (!row.isUse || row.rate == 0) continue;
        TileEventType t = row.tileEventType;
        // A stat tile's row names the stat card it grants.
        if (t == TileEventType::GetStr && owned(row.value) >= Const("MaxStrTileCount")) continue;
        if (t == TileEventType::GetDex && owned(row.value) >= Const("MaxDexTileCount")) continue;
        if (t == TileEventType::GetInt && owned(row.value) >= Const("MaxIntTileCount")) continue;
        // SetNewAct resets turnCount and SetNewPhase raises it before dealing, so the first deal
        // of a new act has no elite and later ones may.
        if (TileEventData_Manager::IsEnemyElite(t) && run.turnCount == 0) continue;
        // The boss has its own tile; a boss row in the deal would put a second boss on the board.
        if (TileEventData_Manager::IsEnemyBoss(t)) {
            engine::Log::Warning("World_Manager: the TileEvent row " + ToString(t) +
                                 " is a boss and is not dealt");
            continue;
        }
        candidates.push_back(&row);
    }
    // What the deal falls back on when the candidates run out: the usable non-enemy rows.
    std::vector<const TileEventData*> fallback;
    for (const TileEventData* row : candidates)
        if (!TileEventData_Manager::IsEnemyEventType(row->tileEventType)) fallback.push_back(row);

    std::vector<TileEventType> result(static_cast<size_t>(std::clamp(minEnemies, 0, DealCount)),
                                      TileEventType::Enemy_Normal_Demon);
    int enemyCount = minEnemies;
    auto removeIf = [&](auto pred) {
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(), pred), candidates.end());
    };
    // Picks a row with a chance in proportion to its rate. With rates 10, 30 and 60 and r = 35, 35
    // is not below 10, so r becomes 25, which is below 30, and the second row wins. An empty list
    // gives null.
    auto weighted = [](const std::vector<const TileEventData*>& list) -> const TileEventData* {
        int sum = 0;
        for (const TileEventData* row : list)
            sum += row->rate;
        if (sum <= 0) return nullptr;
        int r = engine::Random::Range(0, sum);
        for (const TileEventData* row : list) {
            if (r < row->rate) return row;
            r -= row->rate;
        }
        return nullptr;
    };
    for (int draw = 0; draw < DealCount - minEnemies; ++draw) {
        const TileEventData* pick = weighted(candidates);
        if (!pick) break;
        TileEventType t = pick->tileEventType;
        result.push_back(t);
        if (!TileEventData_Manager::IsEnemyEventType(t)) {
            // A non-enemy row leaves the draw once picked, while an enemy row may be drawn again.
            // pick points into the table, not into candidates, so the erase does not disturb it.
            removeIf([pick](const TileEventData* row) { return row == pick; });
            continue;
        }
        // A deal has one elite at most: the first one drawn takes all elite rows out.
        if (TileEventData_Manager::IsEnemyElite(t))
            removeIf([](const TileEventData* row) {
                return TileEventData_Manager::IsEnemyElite(row->tileEventType);
            });
        enemyCount += 1;
        if (enemyCount == maxEnemies)
            removeIf([](const TileEventData* row) {
                return TileEventData_Manager::IsEnemyElite(row->tileEventType) ||
                       TileEventData_Manager::IsEnemyNormal(row->tileEventType);
            });
    }
    if (result.size() < static_cast<size_t>(DealCount)) {
        engine::Log::Warning("World_Manager: the tile table gives only " + std::to_string(result.size()) +
                             " event types for a deal of six; the rest repeat usable non-enemy events");
        while (result.size() < static_cast<size_t>(DealCount)) {
            // The fallback list was filled before the draws and loses no rows, so an event already
            // dealt can come again. With no such row at all, the slot becomes a Castle tile.
            const TileEventData* pick = weighted(fallback);
            result.push_back(pick ? pick->tileEventType : TileEventType::Castle);
        }
    }
    return result;
}
