#include "game/world/World_Manager.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/world/Animator.h"
#include "engine/world/Camera.h"
#include "engine/world/FigureRig.h"
#include "engine/world/SpriteRenderer.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/UI_Battle_CardDummy.h"
#include "game/battle_ui/BattleFX.h"
#include "game/battle_ui/BattleFX_Manager.h"
#include "game/common/BGM_Manager.h"
#include "game/common/GameManager.h"
#include "game/common/WorldHooks.h"
#include "game/data/DataManager.h"
#include "game/data/RunStateHooks.h"
#include "game/data/SystemConst.h"
#include "game/data/TileEventData_Manager.h"
#include "game/data/Util.h"
#include "game/scenes/FXTemplates.h"
#include "game/world/HeroIcon.h"
#include "game/world/HeroIcon_Manager.h"
#include "game/world/Tile.h"
#include "game/world/TileEvent_Manager.h"
#include "game/world/UI_Top_Manager.h"
#include "game/world/UI_World_EnemyStar.h"
#include "game/world/UI_World_Manager.h"
#include "game/world/WorldCharacter.h"
#include "game/world/WorldCharacter_Manager.h"
#include "game/world/WorldSeams.h"
#include "game/world/World_Boss_Manager.h"

using namespace KelmDefine;
using engine::Wait::Seconds;

namespace {

int Const(const char* name) {
    return DataManager::systemConst().GetConst(name);
}

struct BusyGuard {
    int& n;
    explicit BusyGuard(int& count) : n(count) { ++n; }
    ~BusyGuard() { --n; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
};

bool Live(const engine::Ref<Tile>& t) {
    return t && t->GetObject().ActiveInHierarchy();
}

void Effect(int slot, engine::Vec3 at) {
    if (WorldSeams::playEffect) WorldSeams::playEffect(slot, at);
}

// The world music, unless it is already what plays (a battle's music does not count).
void EnsureWorldMusic() {
    BGM_Manager* bgm = BGM_Manager::instance.Get();
    if (!bgm) return;
    engine::AudioSource* source = bgm->audioSource.Get();
    bool worldPlaying =
        source && source->IsPlaying() &&
        std::find(bgm->worldList.begin(), bgm->worldList.end(), source->Clip()) != bgm->worldList.end();
    if (!worldPlaying) bgm->PlayWorldBGM();
}

void LoadTutorialIfUnseen() {
    if (DataManager::commonData.isViewTutorial) return;
    if (engine::SceneManager::IsRegistered("Tutorial")) engine::SceneManager::LoadAdditive("Tutorial");
}

} // namespace

void World_Manager::OnCreate() {
    if (camera) camera->orthographicSize *= Util::GetScreenResolution();
    if (ObjectList.empty()) ObjectList.push_back(TileTemplate);
    if (!instance) instance = this;
    PoolObjectManager::OnCreate();
    LoadSprite();
    if (instance.Get() != this) return;
    engine::Ref<World_Manager> self(this);
    WorldHooks::isTileClickAble = [self]() -> bool* { return self ? &self.Get()->isTileClickAble : nullptr; };
    WorldHooks::selectTileEvent = [self]() -> std::optional<TileEventType> {
        if (!self || !self->selectTile) return std::nullopt;
        return self->selectTile->tileData.tileEventType;
    };
    RunStateHooks::worldCamera = [self]() -> engine::Camera* { return self ? self->camera.Get() : nullptr; };

    // The battle hands the board back through these.
    BattleHooks::worldSetView = [self](bool value) {
        if (self) self->SetView(value);
    };
    BattleHooks::worldInit = [self] {
        if (self) self->Init();
    };
    BattleHooks::finishTileEvent = [] {
        if (TileEvent_Manager* events = TileEvent_Manager::instance.Get()) events->FinishTileEvent();
    };
    BattleHooks::copyWorldHero = [](engine::Object& parent) -> engine::Object* {
        WorldCharacter_Manager* figures = WorldCharacter_Manager::instance.Get();
        WorldCharacter* hero = figures ? figures->playerCharacter.Get() : nullptr;
        if (!hero || !hero->character) return nullptr;
        const engine::FigureRig& source = *hero->character;
        engine::Object* copy = parent.CreateChild(source.GetObject().Name());
        engine::FigureRig* rig =
            engine::FigureRig::Build(*copy, "Characters", source.GetObject().Name(), source.Look());
        rig->CopyFrom(source);
        return copy;
    };
    BattleHooks::haveCardDummyPosition = []() -> engine::Vec3 {
        UI_Top_Manager* top = UI_Top_Manager::instance.Get();
        return top && top->dummy_HaveCard ? top->dummy_HaveCard->GetTransform().Position() : engine::Vec3{};
    };
    // The world's effects from the battle's effect pool, found by the name of the slot's effect (so
    // a pool that lists them elsewhere, or not at all, shows the right one or none), at their world
    // point on the board.
    WorldSeams::playEffect = [self](int slot, engine::Vec3 position) {
        BattleFX_Manager* fxs = BattleFX_Manager::instance.Get();
        int i = slot - ShotEffectSlot;
        if (!self || !fxs || i < 0 || i >= static_cast<int>(std::size(FXTemplates::WorldEffects))) return;
        BattleFX* fx = fxs->Take(PoolObjectManager::TemplateName(FXTemplates::WorldEffects[i]));
        if (!fx) return;
        fx->Init(&self->GetObject(), false);
        fx->GetObject().transform.SetPosition(position + engine::Vec3{0, 0, -1});
    };
    // Cards flying into the run's deck start from the middle of the world screen.
    BattleHooks::worldPanel = []() -> engine::Object* {
        UI_World_Manager* hud = UI_World_Manager::instance.Get();
        return hud && hud->panel_World ? &hud->panel_World->GetObject() : nullptr;
    };
}

void World_Manager::OnDestroy() {
    if (instance.Get() != this) return;
    WorldHooks::Reset();
    RunStateHooks::worldCamera = nullptr;
    BattleHooks::worldSetView = nullptr;
    BattleHooks::worldInit = nullptr;
    BattleHooks::finishTileEvent = nullptr;
    BattleHooks::copyWorldHero = nullptr;
    BattleHooks::haveCardDummyPosition = nullptr;
    BattleHooks::worldPanel = nullptr;
    WorldSeams::playEffect = nullptr;
}

void World_Manager::OnStart() {
    if (DataManager::playerData.isNewGame)
        StartRoutine(GenerateNewGameMap());
    else
        LoadTileFromPlayerData();
    if (WorldCharacter_Manager* figures = WorldCharacter_Manager::instance.Get()) figures->Init();
    Init();
    if (BGM_Manager* bgm = BGM_Manager::instance.Get()) bgm->PlayWorldBGM();
}

void World_Manager::BlockTileClick(const std::string& blocker, bool block) {
    if (block)
        clickBlockers_.insert(blocker);
    else
        clickBlockers_.erase(blocker);
}

void World_Manager::LoadSprite() {
    spriteList.clear();
    Dic_SpriteIndex.clear();
    auto add = [this](const std::string& name) {
        if (Dic_SpriteIndex.count(name)) {
            engine::Log::Info("같은 파일 있음 : " + name);
            return;
        }
        Dic_SpriteIndex[name] = static_cast<int>(spriteList.size());
        spriteList.push_back(engine::Sprites::Load(SpriteFolder, name));
    };
    std::string folder = std::string("sprites/") + SpriteFolder;
    if (engine::Resources::Exists(folder)) {
        for (const std::string& file : engine::Resources::List(folder)) {
            auto dot = file.rfind('.');
            std::string ext = dot == std::string::npos ? "" : file.substr(dot);
            if (ext != ".png" && ext != ".svg") continue;
            add(file.substr(0, dot));
        }
    }
    // Until the folder holds every tile's picture, a tile whose picture is missing is drawn as the
    // engine's placeholder of that name.
    for (const TileEventData& row : DataManager::TileEventData_Manager().tileEventDataList) {
        if (!row.tileSprite.empty() && !Dic_SpriteIndex.count(row.tileSprite)) {
            Dic_SpriteIndex[row.tileSprite] = static_cast<int>(spriteList.size());
            spriteList.push_back(engine::Sprites::Load(SpriteFolder, row.tileSprite));
        }
    }
}

Tile* World_Manager::GetTile() {
    return PopObject(0)->GetComponent<Tile>();
}

void World_Manager::Init() {
    engine::Time::SetScale(1);
    GameManager::gameState = GameState::World;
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
    if (OBJ_ClickGuard) OBJ_ClickGuard->SetActive(!value);
    isTileClickAble = value;
    if (HeroIcon_Manager* icons = HeroIcon_Manager::instance.Get()) icons->SetView(value);
}

Tile* World_Manager::CastleTile() const {
    return tileList_Down[0].Get();
}

void World_Manager::PlaceStar(Tile& tile, bool isUp, int slot) {
    UI_World_Manager* hud = UI_World_Manager::instance.Get();
    if (!hud) return;
    auto& stars = isUp ? hud->uI_World_EnemyStarUpList : hud->uI_World_EnemyStarDownList;
    if (slot < static_cast<int>(stars.size()) && stars[static_cast<size_t>(slot)])
        stars[static_cast<size_t>(slot)]->Init(tile);
}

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
        if (bossRef) World_Boss_Manager::instance->Init(bossRef->enemyCharacterList);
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
        TileEventType type = tileEventTypes->empty() ? TileEventType::Castle : tileEventTypes->front();
        tile->InitTile(type, useEnemyGroupList);
        o.transform.localPosition = {tilePosX * static_cast<float>(i * (5 - i)), 0, 0};
        engine::Ref<Tile> ref(tile);
        engine::Ref<World_Manager> self(this);
        engine::Tween::MoveLocalX(o.transform, tilePosX * static_cast<float>(i), duration)
            .OnComplete([self, ref, isUp, i] {
                if (self && ref) self->PlaceStar(*ref, isUp, i);
            });
        (*tileList)[static_cast<size_t>(i)] = tile;
        if (!tileEventTypes->empty()) tileEventTypes->erase(tileEventTypes->begin());
        co_await Seconds(duration);
    }
}

std::vector<TileEventType> World_Manager::SetTileEventTypeList() {
    const PlayerData& run = DataManager::playerData;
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
            removeIf([pick](const TileEventData* row) { return row == pick; });
            continue;
        }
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
            const TileEventData* pick = weighted(fallback);
            result.push_back(pick ? pick->tileEventType : TileEventType::Castle);
        }
    }
    return result;
}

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

void World_Manager::SaveTileToPlayerData() {
    PlayerData& run = DataManager::playerData;
    run.isNewGame = false;
    for (size_t i = 0; i < static_cast<size_t>(LineCount); ++i) {
        if (tilesList_Up[i]) run.worldTileUpList[i] = tilesList_Up[i]->tileData;
        if (tileList_Down[i]) run.worldTileDownList[i] = tileList_Down[i]->tileData;
    }
    DataManager::SavePlayer();
}

void World_Manager::CheckWorldState() {
    PlayerData& run = DataManager::playerData;
    if (selectTile && TileEventData_Manager::IsEnemyBoss(selectTile->tileData.tileEventType)) {
        StartRoutine(SetNewAct());
    } else if (run.actionCount != 0) {
        EnsureWorldMusic();
        if (UI_World_Manager* hud = UI_World_Manager::instance.Get()) hud->CheckWarning();
        // The board's records change in place during a phase; the save takes them as they are.
        SaveTileToPlayerData();
    } else {
        StartRoutine(SetNewPhase());
    }
    selectTile = {};
}

void World_Manager::SetTileUsed() {
    if (selectTile) selectTile->SetUsed(true, true);
}

engine::Routine World_Manager::SetNewPhase() {
    BusyGuard busy(busy_);
    EnsureWorldMusic();
    isTileClickAble = false;
    UI_World_Manager* hud = UI_World_Manager::instance.Get();
    engine::Ref<engine::Object> badge;
    engine::Vec3 badgeRest{};
    if (hud && hud->sprite_CastleHP) {
        badge = &hud->sprite_CastleHP->GetObject();
        badgeRest = badge->transform.localPosition;
        hud->SetCastleHPPosition();
    }
    auto badgeBack = [&] {
        if (!badge) return;
        engine::Tween::MoveLocal(badge->transform, badgeRest, 0.2f);
        engine::Tween::Scale(badge->transform, 1.0f, 0.2f);
    };
    shots_.clear();
    co_await Seconds(0.6f);
    AttackEnemyTile(tileList_Down);
    co_await Seconds(0.1f);
    AttackEnemyTile(tilesList_Up);
    co_await Seconds(GameOverTestSeconds - 0.7f);
    // The test waits for every shot still on its way: a shot that lands late must count now, not
    // at the next phase end.
    co_await engine::Wait::Until([this] {
        return std::all_of(shots_.begin(), shots_.end(),
                           [](const engine::RoutineHandle& h) { return h.IsDone(); });
    });
    hud = UI_World_Manager::instance.Get();
    if (DataManager::playerData.castleHP == 0) {
        if (WorldSeams::showGameOver) WorldSeams::showGameOver();
        if (hud) hud->CheckWarning();
        badgeBack();
        isTileClickAble = false;
        co_return;
    }
    if (Tile* castle = CastleTile()) castle->SetUsed(false, false);
    co_await RemoveTile(false);
    DataManager::playerData.turnCount += 1;
    DataManager::playerData.totalTurnCount += 1;
    co_await SetTiles();
    SaveTileToPlayerData();
    hud = UI_World_Manager::instance.Get();
    if (hud) hud->CheckWarning();
    badgeBack();
    isTileClickAble = true;
}

void World_Manager::AttackEnemyTile(const std::array<engine::Ref<Tile>, LineCount>& tiles) {
    for (const engine::Ref<Tile>& tile : tiles) {
        if (!Live(tile) || tile->tileData.isUsed) continue;
        TileEventType t = tile->tileData.tileEventType;
        int value = TileEventData_Manager::IsEnemyBoss(t)     ? Const("CastleDamage_Boss")
                    : TileEventData_Manager::IsEnemyElite(t)  ? Const("CastleDamage_Elite")
                    : TileEventData_Manager::IsEnemyNormal(t) ? Const("CastleDamage_Normal")
                                                              : 0;
        if (value <= 0) continue;
        // The shots belong to their tile: they stop with it.
        shots_.push_back(tile->StartRoutine(DamageCastle(value, tile)));
    }
}

engine::Routine World_Manager::DamageCastle(int value, engine::Ref<Tile> tile) {
    Tile* castle = CastleTile();
    if (!castle || !tile) co_return;
    engine::Vec3 from = tile->GetObject().transform.Position();
    engine::Vec3 to = castle->GetObject().transform.Position();
    float flight = (to - from).Length() / ShotSpeed;
    co_await Seconds(engine::Random::Range(0.0f, 0.2f));
    auto landed = std::make_shared<int>(0);
    for (int k = 0; k < value; ++k) {
        if (WorldCharacter* shooter = tile->Shooter()) shooter->SetTrigger("Slash");
        co_await Seconds(0.2f);
        engine::Object* fx = tile->GetObject().CreateChild(Tile::ShotObjectName);
        fx->transform.SetPosition(tile->GetObject().transform.Position());
        auto* sprite = fx->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = engine::Sprites::Load(SpriteFolder, "fx_shot_red");
        sprite->size = {0.4f, 0.4f};
        sprite->sortingOrder = 50;
        engine::Ref<engine::Object> fxRef(fx);
        engine::Ref<World_Manager> self(this);
        engine::Tween::Move(fx->transform, to + engine::Vec3{0, 0, -1}, flight)
            .OnComplete([fxRef, self, landed] {
                PlayerData& run = DataManager::playerData;
                run.castleHP = std::max(0, run.castleHP - 1);
                if (UI_World_Manager* hud = UI_World_Manager::instance.Get()) hud->UpdateCastleHP(true);
                if (self) {
                    if (Tile* c = self->CastleTile())
                        Effect(HitEffectSlot, c->GetObject().transform.Position());
                }
                if (fxRef) engine::Object::Destroy(fxRef.Get());
                ++*landed;
            });
        if (k + 1 < value) co_await Seconds(0.3f);
    }
    // The routine lasts until its last shot has landed, so the phase end can wait for it.
    // (The condition holds a plain pointer: the frame, which owns the counter too, outlives it.)
    const int* count = landed.get();
    co_await engine::Wait::Until([count, value] { return *count >= value; });
}

engine::Routine World_Manager::RemoveTile(bool bossTileRemove) {
    for (int i = bossTileRemove ? 0 : 1; i < LineCount; ++i) {
        size_t s = static_cast<size_t>(i);
        if (i > 0 && Live(tileList_Down[s])) tileList_Down[s]->DelTile(false);
        if (Live(tilesList_Up[s])) tilesList_Up[s]->DelTile(true);
        co_await Seconds(0.1f);
    }
    co_await Seconds(0.6f);
}

engine::Routine World_Manager::SetNewAct() {
    BusyGuard busy(busy_);
    PlayerData& run = DataManager::playerData;
    isTileClickAble = false;
    run.InitCastleHP();
    if (run.act > 2) {
        StartRoutine(Ending());
        co_return;
    }
    EnsureWorldMusic();
    run.act += 1;
    run.turnCount = 0;
    co_await RemoveTile(true);
    if (UI_Top_Manager* top = UI_Top_Manager::instance.Get()) top->UpdateAct();
    co_await Seconds(0.2f);
    RecoveryCastleHP();
    co_await Seconds(0.2f);
    RecoveryHeroHP();
    co_await Seconds(0.2f);
    co_await SetBossTile();
    co_await SetTiles();
    SaveTileToPlayerData();
    isTileClickAble = true;
}

engine::Routine World_Manager::Ending() {
    std::array<engine::Ref<Tile>, LineCount> up = tilesList_Up;
    for (int i = 0; i < LineCount; ++i) {
        size_t s = static_cast<size_t>(i);
        auto run = [](const engine::Ref<Tile>& tile) {
            if (!tile) return;
            for (auto& figure : tile->enemyCharacterList)
                if (figure) figure->Run();
        };
        if (i > 0) run(tileList_Down[s]);
        run(tilesList_Up[s]);
    }
    if (WorldCharacter_Manager* figures = WorldCharacter_Manager::instance.Get()) {
        for (int i = 0; i < LineCount; ++i)
            if (up[static_cast<size_t>(i)]) figures->SpawnCitizen(i, *up[static_cast<size_t>(i)]);
    }
    co_await Seconds(2);
    if (BGM_Manager* bgm = BGM_Manager::instance.Get()) bgm->PlayEndingBGM();
    UI_World_Manager* hud = UI_World_Manager::instance.Get();
    if (hud && hud->OBJ_FX_Fireworks) hud->OBJ_FX_Fireworks->SetActive(true);
    co_await Seconds(2);
    hud = UI_World_Manager::instance.Get();
    if (hud && hud->OBJ_Ending) hud->OBJ_Ending->SetActive(true);
}

void World_Manager::RecoveryCastleHP() {
    PlayerData& run = DataManager::playerData;
    run.castleHP = std::max(run.castleHP, Const("DefaultCastleHP"));
    FX_RecoveryCastleHP();
}

void World_Manager::RecoveryHeroHP() {
    PlayerData& run = DataManager::playerData;
    if (!run.HaveCharacterList.empty()) run.HaveCharacterList[0].currentHP = run.HaveCharacterList[0].maxHP;
    FX_RecoveryHeroHP();
}

void World_Manager::FX_RecoveryCastleHP() {
    if (Tile* castle = CastleTile()) Effect(CastleHealEffectSlot, castle->GetObject().transform.Position());
    if (UI_World_Manager* hud = UI_World_Manager::instance.Get()) hud->UpdateCastleHP(false);
}

void World_Manager::FX_RecoveryHeroHP() {
    if (HeroIcon_Manager* icons = HeroIcon_Manager::instance.Get()) {
        if (!icons->heroIconList.empty() && icons->heroIconList[0]) icons->heroIconList[0]->UpdateHP();
    }
    if (Tile* castle = CastleTile()) Effect(HeroHealEffectSlot, castle->GetObject().transform.Position());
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
