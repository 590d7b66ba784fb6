// One enemy turn and one player action list, three enemies with six powers each, headless.
// Allocations are counted by replacing the global allocator for this program.
#include <benchmark/benchmark.h>

// The replaced operator new below is malloc-based, so freeing with free() is right; GCC cannot see
// that through the replacement and warns about a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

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
#include "game/battle/UI_Battle_Card_Manager.h"
#include "game/battle/UI_Battle_HP_Manager.h"
#include "game/battle/UI_DamageHUD_Manager.h"
#include "game/data/DataManager.h"

namespace {
std::atomic<long> allocations{0};
} // namespace

void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

struct Field {
    BattleCharacter* hero = nullptr;
    std::vector<BattleCharacter*> enemies;
    Action_Manager* runner = nullptr;
    BattleCharacter_Manager* sides = nullptr;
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
    root->AddComponent<Battle_Manager>();
    Field f;
    f.sides = root->CreateChild("Sides")->AddComponent<BattleCharacter_Manager>();
    f.runner = root->CreateChild("Runner")->AddComponent<Action_Manager>();
    root->CreateChild("Cards")->AddComponent<UI_Battle_Card_Manager>();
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

} // namespace

BENCHMARK_MAIN();
