// One frame of the battle screen on the shipped tables, headless: the main scene with three
// enemies, a hand of ten, a card held over an enemy (the pad's step and the corner rays every
// frame), damage numbers and added-power pop-ups in flight; and a card played by touch until it
// lands. Allocations are counted by replacing the global allocator for this program.
#include <benchmark/benchmark.h>

#include "bench/BenchRuns.h"

#include "bench/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/DrawList.h"
#include "engine/ui/InputSimulator.h"
#include "engine/ui/UIRoot.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle_ui/BattleView.h"
#include "game/battle_ui/UI_Battle_AddPower.h"
#include "game/battle_ui/UI_Battle_Buff_Manager.h"
#include "game/battle_ui/UI_Battle_Card.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone_Manager.h"
#include "game/battle_ui/UI_Battle_DragPad.h"
#include "game/battle_ui/UI_DamageHUD.h"
#include "game/battle_ui/UI_DamageHUD_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/PowerData_Manager.h"
#include "game/scenes/BattleScenes.h"
#include "game/scenes/ResultScenes.h"
#include "game/scenes/WorldScenes.h"
#include "game/world/WorldSeams.h"
#include "game/world/World_Manager.h"

namespace {

using State = Battle_Manager::BattleState;

// The player's turn of a battle against three zombies, with a hand of ten.
bool StartBattle(engine::HeadlessDriver& driver) {
    return kelm::bench::StartTenCardBattle(driver, "kelm-bench-battle-saves");
}

BattleCharacter* Enemy(int slot) {
    return BattleCharacter_Manager::instance->EnemyCharacterList[static_cast<size_t>(slot)].Get();
}

// A hand card lifted and held over the middle enemy; pressAllocs, when given, gains the
// allocations of the press itself.
engine::Vec2 HoldCardOverEnemy(engine::HeadlessDriver& driver, UI_Battle_Card& card,
                               long* pressAllocs = nullptr) {
    engine::Vec2 p;
    engine::InputSimulator::ScreenPointOf(card.GetObject(), p);
    long beforePress = allocations;
    driver.Press(p);
    driver.Step(2);
    if (pressAllocs) *pressAllocs += allocations - beforePress;
    p.y += 40;
    driver.Move(p);
    driver.Step(2);
    auto* zone = UI_Battle_Character_Card_DropZone_Manager::instance->Zone(KelmDefine::Faction::Enemy, 1);
    engine::Vec2 to;
    engine::InputSimulator::ScreenPointOf(*zone->GetObject().FindChild("DropArea"), to);
    to.y -= 120;
    for (int i = 1; i <= 6; ++i) {
        driver.Move(p + (to - p) * (static_cast<float>(i) / 6.f));
        driver.Step();
    }
    return to;
}

// Three damage numbers and three added-power pop-ups, every 20 frames.
void Effects(long frame) {
    if (frame % 20 != 0) return;
    auto* huds = UI_DamageHUD_Manager::instance.Get();
    auto* buffs = UI_Battle_Buff_Manager::instance.Get();
    const PowerData& power = DataManager::PowerData_Manager().GetPowerData(23);
    for (int i = 0; i < 3; ++i) {
        BattleCharacter* enemy = Enemy(i);
        if (!enemy) continue;
        if (auto* hud = BattleView::Take(*huds, 0)->GetComponent<UI_DamageHUD>()) hud->Init(6, enemy);
        auto* zone = enemy->UI_Battle_Character_Card_DropZone.Get();
        if (auto* popup = BattleView::Take(*buffs, 1)->GetComponent<UI_Battle_AddPower>())
            popup->Init(power, 1, zone ? zone->transform_AddPower.Get() : nullptr);
    }
}

void Report(benchmark::State& state, long allocs) {
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}

// Argument 1: a card held over an enemy, with damage numbers and pop-ups every 20 frames; 0: held,
// nothing else moving; 3: the card let go over empty field (an idle turn with a hand of ten).
void BM_BattleFrameHolding(benchmark::State& state) {
    const bool effects = state.range(0) == 1;
    engine::HeadlessDriver driver;
    if (!StartBattle(driver)) {
        state.SkipWithError("the battle did not reach the player's turn");
        return;
    }
    engine::Vec2 at = HoldCardOverEnemy(driver, *UI_Battle_Card_Manager::instance->HandCardList[4]);
    if (state.range(0) == 3) {
        driver.Release(at + engine::Vec2{0, 400});
        driver.Step(5);
    }
    if (state.range(0) != 3 && !UI_Battle_Character_Card_DropZone_Manager::instance->select_dropZone) {
        state.SkipWithError("the held card found no zone");
        return;
    }
    long frame = 0, allocs = 0;
    for (auto _ : state) {
        // The finger trembles over the enemy: the pad follows it and searches again.
        if (state.range(0) < 3) driver.Move(at + engine::Vec2{static_cast<float>(frame % 2), 0});
        if (effects) Effects(frame);
        ++frame;
        long before = allocations;
        driver.Step();
        allocs += allocations - before;
    }
    Report(state, allocs);
    engine::Runtime::Reset();
}
BENCHMARK(BM_BattleFrameHolding)->Arg(1)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

// The same screen, and the widget layer collected for drawing as the window would.
void BM_BattleFrameWithDrawList(benchmark::State& state) {
    engine::HeadlessDriver driver;
    if (!StartBattle(driver)) {
        state.SkipWithError("the battle did not reach the player's turn");
        return;
    }
    engine::Vec2 at = HoldCardOverEnemy(driver, *UI_Battle_Card_Manager::instance->HandCardList[4]);
    engine::DrawList list;
    long frame = 0, allocs = 0;
    auto drawFrame = [&] {
        driver.Move(at + engine::Vec2{static_cast<float>(frame % 2), 0});
        Effects(frame++);
        long before = allocations;
        driver.Step();
        list.Clear();
        engine::UIRoot::CollectAll(list);
        benchmark::DoNotOptimize(list);
        return allocations - before;
    };
    // The draw list's commands and the labels' layouts grow to the longest names and texts they
    // are given over the first thousand frames or so; counted after that.
    for (int i = 0; i < 2000; ++i)
        drawFrame();
    for (auto _ : state)
        allocs += drawFrame();
    Report(state, allocs);
    engine::Runtime::Reset();
}
BENCHMARK(BM_BattleFrameWithDrawList)->Unit(benchmark::kMicrosecond);

// The first hand card that can be played on an enemy's zone: an attack card it can pay for.
UI_Battle_Card* PlayableAttack() {
    for (const auto& ref : UI_Battle_Card_Manager::instance->HandCardList) {
        UI_Battle_Card* card = ref.Get();
        if (card && card->cardData && card->cardData->cardType == KelmDefine::CardType::Attack &&
            card->SetAble())
            return card;
    }
    return nullptr;
}

// A hand card played by touch as a player plays it: lifted, carried over the middle enemy and let
// go there; then the card-play loop, the hit with its effect and damage number, and the flight
// with trail to the used pile until it lands. Between rounds (untimed) the enemies are healed, the
// mana refilled and a card drawn (the used pile goes back into the deck when it runs out).
void BM_PlayCardOnScreen(benchmark::State& state) {
    engine::HeadlessDriver driver;
    if (!StartBattle(driver)) {
        state.SkipWithError("the battle did not reach the player's turn");
        return;
    }
    Battle_Manager& battle = *Battle_Manager::instance;
    UI_Battle_Card_Manager& cards = *UI_Battle_Card_Manager::instance;
    Action_Manager& runner = *Action_Manager::instance;
    // Made once: a condition passed as a lambda would be wrapped (and allocated) on every call.
    const std::function<bool()> settled = [&] {
        return !runner.isAction && cards.UseCardList.empty() && cards.FlyingCount() == 0 &&
               battle.battleState == State::MyTurn;
    };
    auto prepare = [&] {
        for (int i = 0; i < 3; ++i) {
            if (BattleCharacter* e = Enemy(i)) e->haveCharacter->currentHP = e->MaxHP();
        }
        battle.current_Mana = 99;
        if (cards.HandCardList.size() >= 10 && !PlayableAttack())
            cards.StartRoutine(cards.RemoveAllHandCard());
        while (cards.HandCardList.size() < 10 && !PlayableAttack()) {
            (void)driver.RunUntil(settled, 30);
            cards.StartRoutine(cards.DrawCards(1));
            (void)driver.RunUntil(settled, 30);
        }
        cards.StartRoutine(cards.DrawCards(1));
        (void)driver.RunUntil(settled, 30);
        // The trails of the last round go back to their pool 0.3 s after their landing.
        driver.Step(24);
        return PlayableAttack();
    };
    long pressAllocs = 0;
    auto play = [&](UI_Battle_Card& card) {
        engine::Vec2 to = HoldCardOverEnemy(driver, card, &pressAllocs);
        driver.Release(to);
        driver.Step();
        return driver.RunUntil(settled, 30);
    };
    for (int i = 0; i < 5; ++i) {
        UI_Battle_Card* card = prepare();
        if (!card || !play(*card)) {
            state.SkipWithError("no attack card was played");
            return;
        }
    }
    long allocs = 0, used = 0;
    pressAllocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        UI_Battle_Card* card = prepare();
        size_t usedBefore = cards.UsedDummyList.size();
        state.ResumeTiming();
        if (!card) {
            state.SkipWithError("no attack card in the hand");
            break;
        }
        long before = allocations;
        bool done = play(*card);
        allocs += allocations - before;
        if (!done) {
            state.SkipWithError("the played card did not land");
            break;
        }
        used += cards.UsedDummyList.size() > usedBefore ? 1 : 0;
    }
    Report(state, allocs);
    // Of those, the press: the touched card shown enlarged, its text built for it.
    state.counters["onPress"] =
        benchmark::Counter(static_cast<double>(pressAllocs), benchmark::Counter::kAvgIterations);
    state.counters["landed"] =
        benchmark::Counter(static_cast<double>(used), benchmark::Counter::kAvgIterations);
    engine::Runtime::Reset();
}
BENCHMARK(BM_PlayCardOnScreen)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
