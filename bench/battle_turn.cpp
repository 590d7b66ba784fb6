// One enemy turn, one player action list, one played card through the card-play loop with its
// flight, a full hand in flight and a player's turn of draws, plays and discards; three enemies
// with six powers each, headless. Allocations are counted by replacing the global allocator for
// this program.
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
#include "game/battle/ActionListPool.h"
#include "game/battle/ActionUtil.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle_ui/BattleFX_Manager.h"
#include "game/battle_ui/BattleTemplates.h"
#include "game/battle_ui/UI_Battle_Buff_Manager.h"
#include "game/battle_ui/UI_Battle_Card.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/battle_ui/UI_Battle_HP_Manager.h"
#include "game/battle_ui/UI_Battle_TransformHandCard.h"
#include "game/battle_ui/UI_DamageHUD_Manager.h"
#include "game/common/GameManager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "game/scenes/BattleScenes.h"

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
    engine::Random::Seed(7);
    BattleScenes::Register();
    engine::Scene& scene = engine::SceneManager::CreateScene("Bench");
    engine::Object* root = scene.CreateObject("Battle");
    Field f;
    f.battle = root->AddComponent<Battle_Manager>();
    f.sides = root->CreateChild("Sides")->AddComponent<BattleCharacter_Manager>();
    f.runner = root->CreateChild("Runner")->AddComponent<Action_Manager>();
    f.cards = root->CreateChild("Cards")->AddComponent<UI_Battle_Card_Manager>();
    f.cards->ObjectList = BattleScenes::CardPools();
    f.cards->MakePool();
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

// Runs a scenario: `prepare` untimed, then `play` (returns its frames) timed, with allocations
// counted. A few untimed rounds first bring every pool and buffer to the size the scenario needs,
// so the counts are those of a warm battle.
constexpr int WarmRounds = 5;

template <class Prepare, class Play> void Measure(benchmark::State& state, Prepare prepare, Play play) {
    for (int i = 0; i < WarmRounds; ++i) {
        prepare();
        play();
    }
    long frames = 0, allocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        long before = allocations;
        frames += play();
        allocs += allocations - before;
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}

// Steps frames until the condition no longer holds; returns the frames it took.
template <class While> int StepWhile(While busy) {
    int frames = 0;
    while (busy()) {
        engine::Runtime::Step(1.0 / 60.0);
        ++frames;
    }
    return frames;
}

void BM_EnemyTurn(benchmark::State& state) {
    Field f = Build();
    Measure(
        state,
        [&] {
            Refill(f);
            for (BattleCharacter* e : f.enemies)
                e->BattleCharacter_Enemy.SetMyAction();
        },
        [&] { return RunToEnd(f.sides->StartRoutine(f.sides->DoEnemyAction())); });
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
    Measure(
        state, [&] { Refill(f); },
        [&] {
            // Built as the game builds its lists, on a buffer an earlier list gave back.
            std::vector<Action> run = ActionListPool::Take();
            run.assign(list.begin(), list.end());
            return RunToEnd(f.runner->StartRoutine(f.runner->DoActionList(std::move(run))));
        });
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

void StartMyTurn(Field& f) {
    Refill(f);
    f.battle->battleState = Battle_Manager::BattleState::MyTurn;
    f.battle->current_Mana = 99;
}

// Drops a hand card on a fighter and runs the card-play loop until the row has left for its piles.
int Play(Field& f, UI_Battle_Card* view, BattleCharacter* target) {
    std::shared_ptr<BattleCard> record = view->battleCard;
    view->UseCard(target);
    f.runner->DoAction(record.get());
    return StepWhile([&] { return f.runner->isAction || !f.cards->UseCardList.empty(); });
}

// One attack card dropped on an enemy: payment, the loop (0.25 s wait, triggers, one hit with its
// damage number), the row sent to the used pile and its flight with the trail until it lands.
void BM_PlayCard(benchmark::State& state) {
    Field f = Build();
    GameManager::gameState = KelmDefine::GameState::Battle;
    auto record = std::make_shared<BattleCard>(DataManager::CardData_Manager().GetBattleCard(1000));
    UI_Battle_Card* view = nullptr;
    Measure(
        state,
        [&] {
            StartMyTurn(f);
            // The last round's trail goes back to its pool 0.3 s after its landing.
            for (int i = 0; i < 24; ++i)
                engine::Runtime::Step(1.0 / 60.0);
            f.cards->UsedDummyList.clear();
            view = ToHand(f, record);
        },
        [&] {
            return Play(f, view, f.enemies[0]) + StepWhile([&] { return f.cards->UsedDummyList.empty(); });
        });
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
    std::vector<UI_Battle_Card*> hand;
    Measure(
        state,
        [&] {
            // The last round's trails go back to their pool 0.3 s after their landing.
            for (int i = 0; i < 24; ++i)
                engine::Runtime::Step(1.0 / 60.0);
            f.cards->UsedDummyList.clear();
            hand.clear();
            for (const auto& r : records)
                hand.push_back(ToHand(f, r));
        },
        [&] {
            for (UI_Battle_Card* view : hand) {
                std::erase(f.cards->HandCardList, engine::Ref<UI_Battle_Card>(view));
                if (UI_Battle_TransformHandCard* slot = view->UI_Battle_TransformHandCard.Get()) {
                    std::erase(f.cards->transform_HandCardList,
                               engine::Ref<UI_Battle_TransformHandCard>(slot));
                    slot->PushObject();
                    view->UI_Battle_TransformHandCard = nullptr;
                }
                view->GetObject().SetParent(&f.cards->GetObject());
                view->SetUseToDeck(false);
            }
            return StepWhile([&] { return f.cards->UsedDummyList.size() < records.size(); });
        });
    engine::Runtime::Reset();
}
BENCHMARK(BM_HandInFlight)->Unit(benchmark::kMicrosecond);

// A player's turn of card moves from a deck of ten attack cards: five drawn (the used pile
// shuffled back into the deck when the deck runs out, every other turn), three played on the
// enemies, the other two discarded at the turn's end; until every flight has landed.
void BM_PlayerTurn(benchmark::State& state) {
    Field f = Build();
    GameManager::gameState = KelmDefine::GameState::Battle;
    for (int i = 0; i < 10; ++i)
        f.cards->DeckDummyList.push_back(
            std::make_shared<BattleCard>(DataManager::CardData_Manager().GetBattleCard(1000)));
    Measure(
        state, [&] { StartMyTurn(f); },
        [&] {
            int frames = RunToEnd(f.cards->StartRoutine(f.cards->DrawCards(5)));
            for (int i = 0; i < 3 && !f.cards->HandCardList.empty(); ++i)
                frames += Play(f, f.cards->HandCardList.front().Get(), f.enemies[static_cast<size_t>(i)]);
            frames += RunToEnd(f.cards->StartRoutine(f.cards->RemoveAllHandCard()));
            return frames + StepWhile([&] { return f.cards->FlyingCounter() > 0; });
        });
    // Five draws, three plays and two discards a turn, and ten cards shuffled back every other turn.
    state.counters["moves"] = 15;
    engine::Runtime::Reset();
}
BENCHMARK(BM_PlayerTurn)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
