// Whole runs on the shipped content, headless with the fixed step, played by the seeded player
// (the same one the tests use) from the title's New Game to the ending or the game over, frame
// by frame: what each frame allocates and how long the game's own work in it takes (the CPU time
// of the main thread from the input hooks to the render hooks, so neither the player's reading of
// the screen between frames nor other processes on a busy machine are counted).
//
// Allocations are counted once the run is warm (from the end of its first battle on) and put
// under what the frame did:
//   press       a hand card touched (the big card shown), per press;
//   draw        cards coming into the hand during the player's turn, per card;
//   enemy turn  from the turn end through the next turn's redraw, per turn;
//   battle      every other frame of the player's turn, per frame;
//   map         frames of the world map (tile events and shop included), per frame.
// Frame times cover every frame of every run, cold ones included (New Game, loading, the first
// battle): the median, the 99th percentile and the worst, with what the worst frames were doing.
//
// KELM_BENCH_SEEDS sets how many runs (seeds 1 to N; default 3).
#include "bench/AllocationCount.h"

#include <benchmark/benchmark.h>

#include "bench/BenchRuns.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/app/HeadlessDriver.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/save/SaveStore.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/battle_ui/UI_Battle_Manager.h"
#include "game/battle_ui/UI_SelectBigCard.h"
#include "game/common/GameManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/BattleScenes.h"
#include "game/scenes/ResultScenes.h"
#include "game/scenes/ShellScenes.h"
#include "game/scenes/WorldScenes.h"
#include "game/shell/Title_Manager.h"
#include "game/world/World_Manager.h"
#include "tests/support/BattlePlayer.h"
#include "tests/support/RunPlayer.h"

namespace {

using State = Battle_Manager::BattleState;

double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

kelm::bench::RunEnvironment environment("kelm-bench-frames");
using kelm::bench::ResetGame;

struct Tally {
    long allocations = 0;
    long events = 0;
    double Per() const { return events ? static_cast<double>(allocations) / static_cast<double>(events) : 0; }
};

struct Frame {
    double ms = 0;
    const char* what = "";
    const char* built = ""; // the scene built in the frame, if any
    int seed = 0;
    long index = 0;
};

// Follows the frames of one process, across runs.
struct Watch {
    Tally press, draw, enemyTurn, battle, map;
    std::vector<Frame> frames;
    int seed = 0;

    // Per run.
    bool warm = false;
    bool bigCardShown = false;
    size_t hand = 0;
    State lastState = State::BattleStart;
    bool inEnemyTurn = false;
    long enemyTurnAllocations = 0;
    long runFrame = 0;

    // Per frame.
    double start = 0;
    long startAllocations = 0;
    const char* built = "";

    void NewRun(int s) {
        seed = s;
        warm = false;
        bigCardShown = false;
        hand = 0;
        lastState = State::BattleStart;
        inEnemyTurn = false;
        enemyTurnAllocations = 0;
        runFrame = 0;
    }

    void FrameStarts() {
        built = "";
        startAllocations = allocations.load();
        start = ThreadMs();
    }

    void FrameEnds() {
        const double end = ThreadMs();
        const long made = allocations.load() - startAllocations;
        Frame frame;
        frame.ms = end - start;
        frame.built = built;
        frame.seed = seed;
        frame.index = runFrame++;
        frame.what = Classify(made);
        frames.push_back(frame);
    }

    const char* Classify(long made) {
        Battle_Manager* manager = Battle_Manager::instance.Get();
        const bool inBattle = manager && GameManager::gameState == KelmDefine::GameState::Battle;
        if (!inBattle) {
            bigCardShown = false;
            hand = 0;
            inEnemyTurn = false;
            lastState = State::BattleStart;
            if (!World_Manager::instance.Get()) return "title or loading";
            if (warm) {
                map.allocations += made;
                ++map.events;
            }
            return "map";
        }
        const State state = manager->battleState;
        const State before = lastState;
        lastState = state;
        if (state == State::BattleEnd || state == State::Result) {
            inEnemyTurn = false;
            if (state == State::Result) warm = true;
            return "battle end";
        }
        if (before == State::MyTurn && state != State::MyTurn) {
            inEnemyTurn = true;
            enemyTurnAllocations = 0;
        }
        if (inEnemyTurn) {
            enemyTurnAllocations += made;
            if (state == State::MyTurn) {
                inEnemyTurn = false;
                if (warm) {
                    enemyTurn.allocations += enemyTurnAllocations;
                    ++enemyTurn.events;
                }
            }
            hand = HandSize();
            return "enemy turn";
        }
        if (state != State::MyTurn) {
            hand = HandSize();
            return "battle start";
        }
        const bool shown = BigCardShown();
        const bool pressed = shown && !bigCardShown;
        bigCardShown = shown;
        const size_t nowHand = HandSize();
        const size_t drawn = nowHand > hand ? nowHand - hand : 0;
        hand = nowHand;
        if (pressed) {
            if (warm) {
                press.allocations += made;
                ++press.events;
            }
            return "press";
        }
        if (drawn) {
            if (warm) {
                draw.allocations += made;
                draw.events += static_cast<long>(drawn);
            }
            return "draw";
        }
        if (warm) {
            battle.allocations += made;
            ++battle.events;
        }
        return "battle";
    }

    static size_t HandSize() {
        UI_Battle_Card_Manager* cards = UI_Battle_Card_Manager::instance.Get();
        return cards ? cards->HandCardList.size() : 0;
    }
    static bool BigCardShown() {
        UI_Battle_Manager* hud = UI_Battle_Manager::instance.Get();
        UI_SelectBigCard* big = hud ? hud->ui_SelectBigCard.Get() : nullptr;
        return big && big->GetObject().ActiveInHierarchy();
    }
};

Watch watch;

int SeedCount() {
    const char* text = std::getenv("KELM_BENCH_SEEDS");
    int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 3;
}

void Report() {
    std::vector<double> ms;
    ms.reserve(watch.frames.size());
    for (const Frame& f : watch.frames)
        ms.push_back(f.ms);
    std::sort(ms.begin(), ms.end());
    auto at = [&ms](double q) { return ms.empty() ? 0.0 : ms[static_cast<size_t>(q * (ms.size() - 1))]; };
    std::printf("allocations once warm: per press %.2f (%ld presses), per draw %.2f (%ld cards), "
                "per enemy turn %.2f (%ld turns), per battle frame %.3f, per map frame %.3f\n",
                watch.press.Per(), watch.press.events, watch.draw.Per(), watch.draw.events,
                watch.enemyTurn.Per(), watch.enemyTurn.events, watch.battle.Per(), watch.map.Per());
    std::printf("frames %zu: median %.3f ms, p99 %.3f ms, worst %.3f ms\n", ms.size(), at(0.5), at(0.99),
                ms.empty() ? 0.0 : ms.back());
    std::vector<Frame> worst = watch.frames;
    std::partial_sort(worst.begin(), worst.begin() + std::min<size_t>(8, worst.size()), worst.end(),
                      [](const Frame& a, const Frame& b) { return a.ms > b.ms; });
    for (size_t i = 0; i < std::min<size_t>(8, worst.size()); ++i)
        std::printf("  %.3f ms: seed %d frame %ld, %s%s%s\n", worst[i].ms, worst[i].seed, worst[i].index,
                    worst[i].what, *worst[i].built ? ", built " : "", worst[i].built);
}

} // namespace

static void BM_PlayedRunsFrameByFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Audio::SetBackend(nullptr);
    DataManager::Build();
    const int seeds = SeedCount();
    int won = 0;
    for (auto _ : state) {
        for (int seed = 1; seed <= seeds; ++seed) {
            ResetGame();
            engine::Random::Seed(static_cast<uint32_t>(seed));
            watch.NewRun(seed);
            engine::Runtime::AddHook(
                engine::FramePhase::Input, [] { watch.FrameStarts(); }, INT_MIN);
            engine::Runtime::AddHook(
                engine::FramePhase::Render, [] { watch.FrameEnds(); }, INT_MAX);
            engine::SceneManager::AddLoadedListener([](engine::Scene& scene) {
                static std::deque<std::string> names; // kept for the report (never moved)
                for (const std::string& n : names)
                    if (n == scene.Name()) return void(watch.built = n.c_str());
                names.push_back(scene.Name());
                watch.built = names.back().c_str();
            });
            engine::HeadlessDriver driver;
            engine::SceneManager::Load(ShellScenes::Init);
            (void)driver.RunUntil([] { return Title_Manager::instance.Get() != nullptr; }, 10);
            kelm::test::RunPlayer player(driver, static_cast<uint32_t>(seed) * 7919u);
            player.fight = [](kelm::test::RunPlayer& p) { return kelm::test::BattlePlayer(p).Fight(); };
            if (player.NewGame() && player.Play() == kelm::test::RunPlayer::Outcome::Won) ++won;
        }
    }
    Report();
    state.counters["runs"] = seeds;
    state.counters["won"] = won;
    state.counters["press_allocs"] = watch.press.Per();
    state.counters["draw_allocs"] = watch.draw.Per();
    state.counters["enemy_turn_allocs"] = watch.enemyTurn.Per();
    state.counters["battle_frame_allocs"] = watch.battle.Per();
    state.counters["map_frame_allocs"] = watch.map.Per();
    engine::Runtime::Reset();
}
BENCHMARK(BM_PlayedRunsFrameByFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
