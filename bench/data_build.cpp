// Start-up cost of the data: a full build of the data holder from the shipped tables, reading
// and cutting every table against a raw read of the same files, and a text lookup with a nested
// token as the card texts do it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/CsvTable.h"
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

// Every shipped table read and cut into cells (what each loader does before it reads its cells),
// timed in the same rounds as a plain read of the same files into one reused buffer. The counters
// give both per round and their ratio.
static void BM_TablesAgainstRawRead(benchmark::State& state) {
    engine::Log::SetEcho(false);
    std::vector<std::string> tables, files;
    for (const std::string& file : engine::Resources::List("Datas")) {
        const std::string suffix = "_CSV.csv";
        if (file.size() <= suffix.size() ||
            file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        tables.push_back(file.substr(0, file.size() - suffix.size()));
        files.push_back(engine::Resources::FullPath("Datas/" + file).string());
    }
    std::vector<char> buffer(1 << 20);
    using Clock = std::chrono::steady_clock;
    Clock::duration raw{}, cut{};
    size_t bytes = 0;
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        bytes = 0;
        for (const std::string& f : files) {
            int fd = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
            ssize_t n = 0;
            while ((n = ::read(fd, buffer.data(), buffer.size())) > 0)
                bytes += static_cast<size_t>(n);
            ::close(fd);
        }
        benchmark::DoNotOptimize(buffer.data());
        Clock::time_point t1 = Clock::now();
        for (const std::string& name : tables) {
            CsvTable t(name);
            benchmark::DoNotOptimize(t.RowCount());
        }
        Clock::time_point t2 = Clock::now();
        raw += t1 - t0;
        cut += t2 - t1;
    }
    double rounds = static_cast<double>(state.iterations());
    double rawUs = std::chrono::duration<double, std::micro>(raw).count() / rounds;
    double cutUs = std::chrono::duration<double, std::micro>(cut).count() / rounds;
    state.counters["raw_us"] = rawUs;
    state.counters["tables_us"] = cutUs;
    state.counters["ratio"] = cutUs / rawUs;
    state.counters["kB"] = static_cast<double>(bytes) / 1000.0;
}
BENCHMARK(BM_TablesAgainstRawRead)->Unit(benchmark::kMicrosecond);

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
