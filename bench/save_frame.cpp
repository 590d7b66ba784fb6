// What a run save costs the frame that asks for it: the whole write on the game's thread (Save:
// the file, its fsync and the rename) against handing the record to the writer thread
// (DataManager::SavePlayer), on a new run of the shipped content. The folder is a temporary one.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "game/data/DataManager.h"

namespace {

struct Folder {
    Folder() {
        path = std::filesystem::temp_directory_path() / ("kelm-bench-save-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        setenv("KELM_SAVE_DIR", path.c_str(), 1);
    }
    ~Folder() {
        engine::SaveStore::Flush();
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};
Folder folder;

void NewRun() {
    engine::Log::SetEcho(false);
    DataManager::Build();
    DataManager::playerData.Init();
}

} // namespace

static void BM_SaveOnTheGameThread(benchmark::State& state) {
    NewRun();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::SaveStore::Save(DataManager::PlayerFile, DataManager::playerData));
}
BENCHMARK(BM_SaveOnTheGameThread)->Unit(benchmark::kMicrosecond);

static void BM_SaveInTheBackground(benchmark::State& state) {
    NewRun();
    for (auto _ : state) {
        DataManager::SavePlayer();
        state.PauseTiming();
        engine::SaveStore::Flush(); // one save per frame at most, as the game asks for them
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveInTheBackground)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
