// One enemy turn, one player action list, one played card through the card-play loop with its
// flight, and a full hand in flight; three enemies with six powers each, headless.
// Allocations are counted by replacing the global allocator for this program.
#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/battle/ActionUtil.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/BattleFX_Manager.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/BattleTemplates.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle/UI_Battle_Buff_Manager.h"
#include "game/battle/UI_Battle_Card.h"
#include "game/battle/UI_Battle_Card_Manager.h"
#include "game/battle/UI_Battle_HP_Manager.h"
#include "game/battle/UI_Battle_TransformHandCard.h"
#include "game/battle/UI_DamageHUD_Manager.h"
#include "game/common/GameManager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"

namespace {

struct Field {
    BattleCharacter* hero = nullptr;
    std::vector<BattleCharacter*> enemies;
    Action_Manager* runner = nullptr;
    BattleCharacter_Manager* sides = nullptr;
    Battle_Manager* battle = nullptr;
    UI_Battle_Card_Manager* cards = nullptr;
};

Field Build() {
    engine::Runtime::Reset();
    engine::Log::SetEcho(false);
    engine::Resources::SetRoot(std::string(KELM_SOURCE_DIR) + "/tests/fixtures/battle");
    DataManager::Reset();
    DataManager::Build();
    DataManager::playerData.Init();
    BattleHooks::Reset();
    engine::Random::Seed(7);
    BattleTemplates::Register();
    engine::Scene& scene = engine::SceneManager::CreateScene("Bench");
    engine::Object* root = scene.CreateObject("Battle");
    Field f;
    f.battle = root->AddComponent<Battle_Manager>();
    f.sides = root->CreateChild("Sides")->AddComponent<BattleCharacter_Manager>();
    f.runner = root->CreateChild("Runner")->AddComponent<Action_Manager>();
    f.cards = root->CreateChild("Cards")->AddComponent<UI_Battle_Card_Manager>();
    auto* fx = root->CreateChild("FX");
    fx->SetActive(false);
    auto* fxs = fx->AddComponent<BattleFX_Manager>();
    fxs->ObjectList = {BattleTemplates::FXCardMove, BattleTemplates::FXCardSeal};
    fx->SetActive(true);
    auto pool = [&](auto* m, std::vector<std::string> list) {
        m->ObjectList = std::move(list);
        m->DefaultCount = 8;
        m->MakePool();
    };
    pool(root->CreateChild("HP")->AddComponent<UI_Battle_HP_Manager>(), {BattleTemplates::HPBar});
    pool(root->CreateChild("Buffs")->AddComponent<UI_Battle_Buff_Manager>(),
         {BattleTemplates::Buff, BattleTemplates::AddPower});
    pool(root->CreateChild("Huds")->AddComponent<UI_DamageHUD_Manager>(), {BattleTemplates::DamageHUD});
    f.hero = f.sides->AddBattleCharacter(0, KelmDefine::Faction::Player, 0, nullptr);
    f.sides->playerCharacter = f.hero;
    for (int i = 0; i < 3; ++i) {
        BattleCharacter* e = f.sides->AddBattleCharacter(i, KelmDefine::Faction::Enemy, 10, nullptr);
        for (int p : {30, 31, 32, 34, 52, 21})
            e->AddPower(p, 5);
        f.enemies.push_back(e);
    }
    for (int p : {30, 31, 33, 35, 118, 6})
        f.hero->AddPower(p, 5);
    for (int i = 0; i < 120; ++i)
        engine::Runtime::Step(1.0 / 60.0);
    return f;
}

void Refill(Field& f) {
    for (BattleCharacter* c : f.enemies) {
        c->haveCharacter->currentHP = c->MaxHP();
        c->turnStatus.Init();
    }
    f.hero->haveCharacter->currentHP = f.hero->MaxHP();
    f.hero->battleStatus.armor = 0;
}

// Steps frames until the routine ends; returns the frames it took.
int RunToEnd(engine::RoutineHandle h) {
    int frames = 0;
    while (!h.IsDone()) {
        engine::Runtime::Step(1.0 / 60.0);
        ++frames;
    }
    return frames;
}

void BM_EnemyTurn(benchmark::State& state) {
    Field f = Build();
    long frames = 0, allocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Refill(f);
        for (BattleCharacter* e : f.enemies)
            e->BattleCharacter_Enemy.SetMyAction();
        state.ResumeTiming();
        long before = allocations;
        frames += RunToEnd(f.sides->StartRoutine(f.sides->DoEnemyAction()));
        allocs += allocations - before;
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    engine::Runtime::Reset();
}
BENCHMARK(BM_EnemyTurn)->Unit(benchmark::kMicrosecond);

void BM_PlayerActionList(benchmark::State& state) {
    Field f = Build();
    const ActionData* hit = DataManager::ActionData_Manager().GetActionData(3);   // 3 to every enemy
    const ActionData* armor = DataManager::ActionData_Manager().GetActionData(2); // armour 5
    std::vector<Action> list;
    for (int i = 0; i < 3; ++i)
        ActionUtil::AddAction(list, Action::TableRow(hit), f.hero, f.enemies[0], nullptr);
    ActionUtil::AddAction(list, Action::TableRow(armor), f.hero, f.hero, nullptr);
    long frames = 0, allocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Refill(f);
        state.ResumeTiming();
        long before = allocations;
        frames += RunToEnd(f.runner->StartRoutine(f.runner->DoActionList(list)));
        allocs += allocations - before;
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    state.counters["actions"] = static_cast<double>(list.size());
    engine::Runtime::Reset();
}
BENCHMARK(BM_PlayerActionList)->Unit(benchmark::kMicrosecond);

// A card in the hand (from the pool, laid into its slot), as a draw leaves it.
UI_Battle_Card* ToHand(Field& f, const std::shared_ptr<BattleCard>& record) {
    UI_Battle_Card* view = f.cards->MakeUIBattleCardfromBattleCard(record);
    RunToEnd(f.cards->StartRoutine(f.cards->MoveToHand(view, {})));
    return view;
}

// One attack card dropped on an enemy: payment, the loop (0.25 s wait, triggers, one hit), the row
// sent to the used pile and its flight until it lands.
void BM_PlayCard(benchmark::State& state) {
    Field f = Build();
    GameManager::gameState = KelmDefine::GameState::Battle;
    auto record = std::make_shared<BattleCard>(DataManager::CardData_Manager().GetBattleCard(1000));
    long frames = 0, allocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Refill(f);
        f.battle->battleState = Battle_Manager::BattleState::MyTurn;
        f.battle->current_Mana = 99;
        for (int i = 0; i < 24; ++i)
            engine::Runtime::Step(1.0 / 60.0);
        f.cards->UsedDummyList.clear();
        UI_Battle_Card* view = ToHand(f, record);
        state.ResumeTiming();
        long before = allocations;
        view->UseCard(f.enemies[0]);
        f.runner->DoAction(record.get());
        while (f.runner->isAction || !f.cards->UseCardList.empty() || f.cards->UsedDummyList.empty()) {
            engine::Runtime::Step(1.0 / 60.0);
            ++frames;
        }
        allocs += allocations - before;
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    engine::Runtime::Reset();
}
BENCHMARK(BM_PlayCard)->Unit(benchmark::kMicrosecond);

// Ten hand cards discarded at once: every frame of their flights to the used pile.
void BM_HandInFlight(benchmark::State& state) {
    Field f = Build();
    GameManager::gameState = KelmDefine::GameState::Battle;
    std::vector<std::shared_ptr<BattleCard>> records;
    for (int i = 0; i < 10; ++i)
        records.push_back(std::make_shared<BattleCard>(DataManager::CardData_Manager().GetBattleCard(1000)));
    long frames = 0, allocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The last round's trails go back to their pool 0.3 s after their landing.
        for (int i = 0; i < 24; ++i)
            engine::Runtime::Step(1.0 / 60.0);
        f.cards->UsedDummyList.clear();
        std::vector<UI_Battle_Card*> hand;
        for (const auto& r : records)
            hand.push_back(ToHand(f, r));
        state.ResumeTiming();
        long before = allocations;
        for (UI_Battle_Card* view : hand) {
            std::erase(f.cards->HandCardList, engine::Ref<UI_Battle_Card>(view));
            if (UI_Battle_TransformHandCard* slot = view->UI_Battle_TransformHandCard.Get()) {
                std::erase(f.cards->transform_HandCardList, engine::Ref<UI_Battle_TransformHandCard>(slot));
                slot->PushObject();
                view->UI_Battle_TransformHandCard = nullptr;
            }
            view->GetObject().SetParent(&f.cards->GetObject());
            view->SetUseToDeck(false);
        }
        while (f.cards->UsedDummyList.size() < records.size()) {
            engine::Runtime::Step(1.0 / 60.0);
            ++frames;
        }
        allocs += allocations - before;
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    engine::Runtime::Reset();
}
BENCHMARK(BM_HandInFlight)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
