// The world map on the shipped tables, headless: one idle frame of the dealt board with its HUD,
// and one deal of six event types.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/WorldScenes.h"
#include "game/world/World_Manager.h"

namespace {

// A dealt board of a new run, saves kept in a folder of this process.
void StartWorld(engine::HeadlessDriver& driver) {
    static std::filesystem::path saves = std::filesystem::temp_directory_path() / "kelm-bench-world-saves";
    std::filesystem::create_directories(saves);
    setenv("KELM_SAVE_DIR", saves.c_str(), 1);
    engine::Log::SetEcho(false);
    engine::Runtime::Reset();
    engine::Random::Seed(7);
    DataManager::commonData.isViewTutorial = true;
    DataManager::playerData.Init();
    WorldScenes::Register();
    engine::SceneManager::Load(WorldScenes::Main);
    (void)driver.RunUntil([] { return World_Manager::instance && World_Manager::instance->TileClickOpen(); },
                          30);
}

} // namespace

static void BM_WorldIdleFrame(benchmark::State& state) {
    engine::HeadlessDriver driver;
    StartWorld(driver);
    for (auto _ : state)
        driver.Step();
    engine::Runtime::Reset();
}
BENCHMARK(BM_WorldIdleFrame)->Unit(benchmark::kMicrosecond);

static void BM_WorldDeal(benchmark::State& state) {
    engine::HeadlessDriver driver;
    StartWorld(driver);
    for (auto _ : state) {
        auto deal = World_Manager::instance->SetTileEventTypeList();
        benchmark::DoNotOptimize(deal);
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_WorldDeal)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
