// A used tile and the phase end: the standing enemies' shots at the castle, the tiles removed, the next deal
// or act (with the boss scene), the ending and the recoveries.
#include "game/world/World_Manager.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/world/SpriteRenderer.h"
#include "game/common/BGM_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/TileEventData_Manager.h"
#include "game/world/HeroIcon.h"
#include "game/world/HeroIcon_Manager.h"
#include "game/world/Tile.h"
#include "game/world/UI_Top_Manager.h"
#include "game/world/UI_World_Manager.h"
#include "game/world/WorldCharacter.h"
#include "game/world/WorldCharacter_Manager.h"
#include "game/world/WorldSeams.h"
#include "game/world/World_ManagerParts.h"

using namespace KelmDefine;
using namespace WorldManagerParts;
using engine::Wait::Seconds;

// Carries the game on after a tile is spent. SetTileUsed marks the selected tile, and
// CheckWorldState then chooses: a boss tile leads to the next act or the ending, remaining actions
// save the board and let the phase go on, and no actions start the phase end. There the unused
// enemies shoot at the castle, and either the game is over or the rows are cleared and dealt
// again. Both the phase end and the act change close clicks first, and open them again once the
// new board is dealt and saved.
void World_Manager::CheckWorldState() {
    PlayerData& run = DataManager::playerData;
    engine::Ref<Tile> held = heldTap_;
    // Taken out of the member first, so a kept tap is used at most once, and is dropped when the
    // phase or act ends.
    heldTap_ = {};
    spending_ = false;
    bool phaseGoesOn = false;
    if (selectTile && TileEventData_Manager::IsEnemyBoss(selectTile->tileData.tileEventType)) {
        StartRoutine(SetNewAct());
    } else if (run.actionCount != 0) {
        EnsureWorldMusic();
        if (UI_World_Manager* hud = UI_World_Manager::instance.Get()) hud->CheckWarning();
        // The board's records change in place during a phase; the save takes them as they are.
        SaveTileToPlayerData();
        phaseGoesOn = true;
    } else {
        StartRoutine(SetNewPhase());
    }
    selectTile = {};
    // A tap kept while the last tile was spent, on a tile still on the board.
    if (phaseGoesOn && held && held->GetObject().ActiveInHierarchy()) held->TakeTap();
}

// Holds from SetTileUsed until CheckWorldState, which lowers the flag and clears the selection.
bool World_Manager::IsSpendingTile() const {
    return spending_ && selectTile && selectTile->tileData.isUsed;
}

void World_Manager::HoldTileTap(Tile& tile) {
    heldTap_ = &tile;
}

// Reads selectTile, so it must run before CheckWorldState clears it. A tile other than the last
// act's boss leaves the save alone.
void World_Manager::BattleWon() {
    if (!selectTile || !TileEventData_Manager::IsEnemyBoss(selectTile->tileData.tileEventType) ||
        !IsLastAct())
        return;
    // A won run has nothing left to continue, and its last save was written before this boss. It
    // goes now, so that no way out of the result or the ending (their buttons, a language change,
    // a closed window) leaves that save for the title to offer. Nothing is written.
    DataManager::DeletePlayer();
}

void World_Manager::SetTileUsed() {
    if (!selectTile) return;
    spending_ = true;
    selectTile->SetUsed(true, true);
}

engine::Routine World_Manager::SetNewPhase() {
    // Counted down on every way out of the routine, the early co_return included.
    BusyGuard busy(busy_);
    EnsureWorldMusic();
    isTileClickAble = false;
    UI_World_Manager* hud = UI_World_Manager::instance.Get();
    engine::Ref<engine::Object> badge;
    engine::Vec3 badgeRest{};
    if (hud && hud->sprite_CastleHP) {
        badge = &hud->sprite_CastleHP->GetObject();
        // The resting place is read before the HUD moves the badge, since badgeBack needs it on
        // both ways out. The HUD is looked up again there, as it may have gone during the waits.
        badgeRest = badge->transform.localPosition;
        hud->SetCastleHPPosition();
    }
    auto badgeBack = [&] {
        UI_World_Manager* h = UI_World_Manager::instance.Get();
        if (badge && h) h->ReturnCastleHPPosition(badgeRest);
    };
    shots_.clear();
    co_await Seconds(0.6f);
    AttackEnemyTile(tileList_Down);
    co_await Seconds(0.1f);
    AttackEnemyTile(tilesList_Up);
    // 0.6 and 0.1 seconds have passed already, so the test comes GameOverTestSeconds after the
    // first wait began, or later if shots are still in the air.
    co_await Seconds(GameOverTestSeconds - 0.7f);
    // The test waits for every shot still on its way: a shot that lands late must count now, not
    // at the next phase end.
    co_await engine::Wait::Until([this] {
        return std::all_of(shots_.begin(), shots_.end(),
                           [](const engine::RoutineHandle& h) { return h.IsDone(); });
    });
    hud = UI_World_Manager::instance.Get();
    // DamageCastle stops castleHP at 0, so testing for equality is enough. On this way out clicks
    // stay closed, and no turn is counted, dealt or saved.
    if (DataManager::playerData.castleHP == 0) {
        if (WorldSeams::showGameOver) WorldSeams::showGameOver();
        if (hud) hud->CheckWarning();
        badgeBack();
        isTileClickAble = false;
        co_return;
    }
    if (Tile* castle = CastleTile()) castle->SetUsed(false, false);
    co_await RemoveTile(false);
    // Raised before the deal, because SetTileEventTypeList leaves elites out while turnCount is 0.
    DataManager::playerData.turnCount += 1;
    DataManager::playerData.totalTurnCount += 1;
    co_await SetTiles();
    SaveTileToPlayerData();
    hud = UI_World_Manager::instance.Get();
    if (hud) hud->CheckWarning();
    badgeBack();
    isTileClickAble = true;
}

// The value chosen here is a number of shots, each worth one point of castle HP. Used tiles and
// tiles parked in the pool do not shoot; an unused boss does so at each phase end.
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

// Fires its shots at a fixed pace. With value 3 they leave 0.2, 0.7 and 1.2 seconds after the
// random delay, which keeps the tiles from firing in step. Flight time is distance over ShotSpeed,
// so shots from near and far tiles move equally fast.
engine::Routine World_Manager::DamageCastle(int value, engine::Ref<Tile> tile) {
    Tile* castle = CastleTile();
    if (!castle || !tile) co_return;
    engine::Vec3 from = tile->GetObject().transform.Position();
    engine::Vec3 to = castle->GetObject().transform.Position();
    float flight = (to - from).Length() / ShotSpeed;
    co_await Seconds(engine::Random::Range(0.0f, 0.2f));
    // Shared with the tween callbacks, which may run after this routine's frame is gone.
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
                // The damage counts on landing, not on firing. With 1 HP left and two shots in the
                // air, the first makes it 0 and the second leaves it there.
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
    // Starts at 0 to take the boss too, at 1 to leave it. Lower slot 0, the castle, is kept in
    // both cases. The arrays keep their references to removed tiles, hence the Live tests.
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
    // Must be read before act is raised below, or the last act would begin one boss early. The
    // ending runs with clicks closed, without a new deal or save.
    if (IsLastAct()) {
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
    // Looked up again, since the HUD may have gone during the two seconds.
    hud = UI_World_Manager::instance.Get();
    if (hud && hud->OBJ_Ending) hud->OBJ_Ending->SetActive(true);
}

void World_Manager::RecoveryCastleHP() {
    PlayerData& run = DataManager::playerData;
    // Raises the HP to the default but never lowers it: with a default of 20, 12 becomes 20 and 25
    // stays 25.
    run.castleHP = std::max(run.castleHP, Const("DefaultCastleHP"));
    FX_RecoveryCastleHP();
}

void World_Manager::RecoveryHeroHP() {
    PlayerData& run = DataManager::playerData;
    // Only the first character is healed. This comes before the effect call, which refreshes the
    // first hero icon.
    if (!run.HaveCharacterList.empty()) run.HaveCharacterList[0].currentHP = run.HaveCharacterList[0].maxHP;
    FX_RecoveryHeroHP();
}

// Shows the castle's HP without changing it, so the caller sets castleHP first.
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
