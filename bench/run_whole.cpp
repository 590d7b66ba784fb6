// A whole run on the shipped content, headless with the fixed step: from the title's New Game
// to the ending or the game over, played by the seeded player by taps and drags (the same player
// the tests use). Reports the CPU time of the run, the frames it took and the CPU time per frame,
// how far it got, and the peak resident memory of the process.
#include <benchmark/benchmark.h>

#include "bench/BenchRuns.h"

#include <cstdlib>
#include <filesystem>

#include <sys/resource.h>
#include <unistd.h>

#include "engine/app/HeadlessDriver.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/save/SaveStore.h"
#include "game/battle/BattleHooks.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/common/GameManager.h"
#include "game/common/WorldHooks.h"
#include "game/data/DataManager.h"
#include "game/data/RunStateHooks.h"
#include "game/scenes/BattleScenes.h"
#include "game/scenes/ResultScenes.h"
#include "game/scenes/ShellScenes.h"
#include "game/scenes/WorldScenes.h"
#include "game/shell/Title_Manager.h"
#include "game/world/WorldSeams.h"
#include "tests/support/BattlePlayer.h"
#include "tests/support/RunPlayer.h"

namespace {

// The seed of the run measured: the game's generator and the player's dice.
constexpr uint32_t kSeed = 3;

kelm::bench::RunEnvironment environment("kelm-bench-run");
using kelm::bench::ResetGame;

} // namespace

static void BM_WholeRun(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Audio::SetBackend(nullptr);
    DataManager::Build(); // start-up has its own benchmark
    kelm::test::RunPlayer::Outcome outcome = kelm::test::RunPlayer::Outcome::Playing;
    int act = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetGame();
        engine::Random::Seed(kSeed);
        state.ResumeTiming();
        engine::HeadlessDriver driver;
        long start = engine::Time::FrameCount();
        engine::SceneManager::Load(ShellScenes::Init);
        (void)driver.RunUntil([] { return Title_Manager::instance.Get() != nullptr; }, 10);
        kelm::test::RunPlayer player(driver, kSeed * 7919u);
        player.fight = [](kelm::test::RunPlayer& p) { return kelm::test::BattlePlayer(p).Fight(); };
        if (player.NewGame()) outcome = player.Play();
        act = DataManager::playerData.act;
        frames = engine::Time::FrameCount() - start;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["frames"] = static_cast<double>(frames);
    // CPU seconds per frame of the timed runs: runs of different lengths compare by this.
    state.counters["cpu_per_frame"] =
        benchmark::Counter(static_cast<double>(frames),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["act"] = act;
    state.counters["won"] = outcome == kelm::test::RunPlayer::Outcome::Won ? 1 : 0;
    engine::Runtime::Reset();
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
