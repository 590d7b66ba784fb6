// Start-up cost of the data: a full build of the data holder from the shipped tables, and a
// text lookup with a nested token as the card texts do it.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/text/StringData_Manager.h"

static void BM_DataManagerBuild(benchmark::State& state) {
    engine::Log::SetEcho(false);
    for (auto _ : state) {
        DataManager::Reset();
        DataManager::Build();
    }
}
BENCHMARK(BM_DataManagerBuild)->Unit(benchmark::kMillisecond);

static void BM_ChangeKeyword(benchmark::State& state) {
    DataManager::Reset();
    const StringData_Manager& strings = DataManager::StringData_Manager();
    for (auto _ : state) {
        std::string text =
            strings.ChangeKeyword("Draw {{CardName:1001000}}, gain {{SystemConst:DefaultMana}}", nullptr);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ChangeKeyword);

BENCHMARK_MAIN();
