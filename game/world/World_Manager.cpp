// The world map's life: its start, the tile pool and pictures, the view and the pick rule.
#include "game/world/World_Manager.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Panel.h"
#include "engine/world/Camera.h"
#include "engine/world/FigureRig.h"
#include "engine/world/SpriteRenderer.h"
#include "game/battle/BattleHooks.h"
#include "game/battle_ui/BattleFX.h"
#include "game/battle_ui/BattleFX_Manager.h"
#include "game/battle_ui/UI_Battle_CardDummy.h"
#include "game/common/BGM_Manager.h"
#include "game/common/GameManager.h"
#include "game/data/DataManager.h"
#include "game/data/TileEventData_Manager.h"
#include "game/data/Util.h"
#include "game/world/HeroIcon_Manager.h"
#include "game/world/Tile.h"
#include "game/world/UI_World_Manager.h"
#include "game/world/WorldCharacter_Manager.h"
#include "game/world/World_ManagerParts.h"

using namespace KelmDefine;
using namespace WorldManagerParts;
using engine::Wait::Seconds;

void World_Manager::OnCreate() {
    if (camera) camera->orthographicSize *= Util::GetScreenResolution();
    // GetTile pops from slot PoolTile, which is 0, so the tile template has to be the list's first
    // entry.
    if (ObjectList.empty()) ObjectList.push_back(TileTemplate);
    if (!instance) instance = this;
    PoolObjectManager::OnCreate();
    LoadSprite();
    // Only the instance fills the hooks; OnDestroy makes the same test, so another manager cannot
    // clear them.
    if (instance.Get() != this) return;
    FillHooks();
}

void World_Manager::OnDestroy() {
    if (instance.Get() != this) return;
    ClearHooks();
}

void World_Manager::OnStart() {
    if (DataManager::playerData.isNewGame)
        StartRoutine(GenerateNewGameMap());
    else
        LoadTileFromPlayerData();
    if (WorldCharacter_Manager* figures = WorldCharacter_Manager::instance.Get()) figures->Init();
    // Comes after the board is loaded or its dealing started, since Init closes the board to
    // touches while mapReady_ is false.
    Init();
    if (BGM_Manager* bgm = BGM_Manager::instance.Get()) bgm->PlayWorldBGM();
}

// Blockers are kept as a set of names: a screen that blocks twice is released by one call, and
// releasing a name that holds no block changes nothing.
void World_Manager::BlockTileClick(const std::string& blocker, bool block) {
    if (block)
        clickBlockers_.insert(blocker);
    else
        clickBlockers_.erase(blocker);
}

namespace {

// The pictures of the tiles' folder (file names without their extension), then each tile row's
// picture the folder lacks: a tile whose picture is missing is drawn as the engine's placeholder
// of that name until the folder holds it.
template <class Take> void ForEachTileSprite(Take take) {
    // The flag given to take is true for a file of the folder and false for a table row. The
    // folder goes first, so a picture found there keeps its place when a row names it too.
    std::string folder = std::string("sprites/") + World_Manager::SpriteFolder;
    if (engine::Resources::Exists(folder)) {
        for (const std::string& file : engine::Resources::List(folder)) {
            auto dot = file.rfind('.');
            // A name without a dot gets an empty extension and is skipped, so the substr passed to
            // take has a real dot position.
            std::string ext = dot == std::string::npos ? "" : file.substr(dot);
            if (ext != ".png" && ext != ".svg") continue;
            take(file.substr(0, dot), true);
        }
    }
    for (const TileEventData& row : DataManager::TileEventData_Manager().tileEventDataList)
        if (!row.tileSprite.empty()) take(row.tileSprite, false);
}

} // namespace

void World_Manager::LoadSprite() {
    spriteList.clear();
    Dic_SpriteIndex.clear();
    ForEachTileSprite([this](const std::string& name, bool inFolder) {
        // The first use of a name keeps its index. Rows naming a picture already listed are
        // ordinary; only a repeat within the folder, such as a.png beside a.svg, is logged.
        if (Dic_SpriteIndex.count(name)) {
            if (inFolder) engine::Log::Info("같은 파일 있음 : " + name);
            return;
        }
        // The size before the push is the new sprite's index: with 4 sprites held, the next gets
        // 4. Both containers must grow together or names would point at wrong pictures.
        Dic_SpriteIndex[name] = static_cast<int>(spriteList.size());
        // A name refused for leaving the sprite folder is drawn as the plain panel (start-up says why).
        spriteList.push_back(engine::Sprites::LoadOrPlaceholder(SpriteFolder, name));
    });
}

void World_Manager::PrepareSprites() {
    ForEachTileSprite(
        [](const std::string& name, bool) { engine::Sprites::LoadOrPlaceholder(SpriteFolder, name); });
}

Tile* World_Manager::GetTile() {
    return PopObject(PoolTile)->GetComponent<Tile>();
}

void World_Manager::Init() {
    engine::Time::SetScale(1);
    GameManager::gameState = GameState::World;
    // Comes before the mapReady_ test because it sets isTileClickAble to true itself.
    SetView(true);
    // No touch reaches the board before it has been dealt.
    if (!mapReady_) isTileClickAble = false;
    if (HeroIcon_Manager* icons = HeroIcon_Manager::instance.Get()) icons->UpdateIcon();
}

void World_Manager::SetView(bool value) {
    if (UI_World_Manager* hud = UI_World_Manager::instance.Get()) {
        if (hud->panel_World) hud->panel_World->SetAlpha(value ? 1.0f : 0.0f);
    }
    if (camera) camera->GetObject().SetActive(value);
    // The guard is the view's opposite and also stops World_Camera's pinch zoom. Blocks held in
    // clickBlockers_ stay, so a shown view may still take no tile touch.
    if (OBJ_ClickGuard) OBJ_ClickGuard->SetActive(!value);
    isTileClickAble = value;
    if (HeroIcon_Manager* icons = HeroIcon_Manager::instance.Get()) icons->SetView(value);
}

Tile* World_Manager::CastleTile() const {
    return tileList_Down[0].Get();
}

int World_Manager::LiveEnemyCount() const {
    int n = 0;
    for (const auto* line : {&tilesList_Up, &tileList_Down}) {
        for (const engine::Ref<Tile>& tile : *line) {
            // A parked tile still sits in its slot until the next deal; it is not on the board.
            if (!Live(tile) || tile->tileData.isUsed) continue;
            if (TileEventData_Manager::IsEnemyEventType(tile->tileData.tileEventType)) ++n;
        }
    }
    return n;
}

// The numbers matter only on the last action, when live unused enemy tiles are weighed against
// castle HP. With 3 such tiles, HP 2 allows just an enemy boss, HP 3 allows the castle or an enemy
// tile, and HP 4 allows any unused tile. A used tile is refused first, whatever the numbers.
World_Manager::PickResult World_Manager::CheckPickRule(const Tile& tile) const {
    if (tile.tileData.isUsed) return PickResult::Used;
    const PlayerData& run = DataManager::playerData;
    if (run.actionCount != 1) return PickResult::Playable;
    int n = LiveEnemyCount();
    int h = run.castleHP;
    TileEventType t = tile.tileData.tileEventType;
    if (h < n)
        return TileEventData_Manager::IsEnemyBoss(t) ? PickResult::Playable : PickResult::LastActionRefused;
    if (h == n)
        return t == TileEventType::Castle || TileEventData_Manager::IsEnemyEventType(t)
                   ? PickResult::Playable
                   : PickResult::LastActionRefused;
    return PickResult::Playable;
}
