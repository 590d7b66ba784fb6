// Start-up cost of the data: the whole build of the data holder from the shipped tables, and its
// reads alone, against a raw read of the same files; and a text lookup with a nested token as the
// card texts do it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/DataManager.h"
#include "game/data/Util.h"
#include "game/text/StringData_Manager.h"

// The whole build of the data holder (every table read, cut, parsed into its records and
// dictionaries, the references between them checked), timed in the same rounds as a plain open
// and read of the same files into one reused buffer, alternating which goes first. The counters
// give both per round and their ratio; the holder's teardown between rounds is not timed.
static void BM_BuildAgainstRawRead(benchmark::State& state) {
    engine::Log::SetEcho(false);
    std::vector<std::string> files;
    for (const std::string& file : engine::Resources::List("Datas")) {
        if (file.ends_with("_CSV.csv"))
            files.push_back(engine::Resources::FullPath("Datas/" + file).string());
    }
    std::vector<char> buffer(1 << 20);
    size_t bytes = 0;
    auto rawRead = [&] {
        bytes = 0;
        for (const std::string& f : files) {
            int fd = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
            ssize_t n = 0;
            while ((n = ::read(fd, buffer.data(), buffer.size())) > 0)
                bytes += static_cast<size_t>(n);
            ::close(fd);
        }
        benchmark::DoNotOptimize(buffer.data());
    };
    using Clock = std::chrono::steady_clock;
    Clock::duration raw{}, build{};
    bool buildFirst = true;
    for (auto _ : state) {
        DataManager::Reset();
        for (int k = 0; k < 2; ++k) {
            Clock::time_point t0 = Clock::now();
            if ((k == 0) == buildFirst)
                DataManager::Build();
            else
                rawRead();
            ((k == 0) == buildFirst ? build : raw) += Clock::now() - t0;
        }
        buildFirst = !buildFirst;
    }
    double rounds = static_cast<double>(state.iterations());
    double rawUs = std::chrono::duration<double, std::micro>(raw).count() / rounds;
    double buildUs = std::chrono::duration<double, std::micro>(build).count() / rounds;
    state.counters["raw_us"] = rawUs;
    state.counters["build_us"] = buildUs;
    state.counters["ratio"] = buildUs / rawUs;
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["kB"] = static_cast<double>(bytes) / 1000.0;
}
BENCHMARK(BM_BuildAgainstRawRead)->Unit(benchmark::kMicrosecond);

// The reads of the build alone (each table's file into one reused text, as the table reader does
// it) against the same raw read: the part of the build that is not parsing.
static void BM_ReadsAgainstRawRead(benchmark::State& state) {
    std::vector<std::string> files, tables;
    for (const std::string& file : engine::Resources::List("Datas")) {
        if (!file.ends_with("_CSV.csv")) continue;
        files.push_back(engine::Resources::FullPath("Datas/" + file).string());
        tables.push_back(file.substr(0, file.size() - std::string_view("_CSV.csv").size()));
    }
    std::vector<char> buffer(1 << 20);
    std::string text;
    using Clock = std::chrono::steady_clock;
    Clock::duration raw{}, reads{};
    bool readsFirst = true;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            Clock::time_point t0 = Clock::now();
            if ((k == 0) == readsFirst) {
                engine::Resources::HeldFolder folder("Datas");
                for (const std::string& table : tables)
                    Util::LoadCSV(table, text);
            } else {
                for (const std::string& f : files) {
                    int fd = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
                    while (::read(fd, buffer.data(), buffer.size()) > 0) {
                    }
                    ::close(fd);
                }
            }
            ((k == 0) == readsFirst ? reads : raw) += Clock::now() - t0;
        }
        readsFirst = !readsFirst;
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(buffer.data());
    }
    double rounds = static_cast<double>(state.iterations());
    double rawUs = std::chrono::duration<double, std::micro>(raw).count() / rounds;
    double readsUs = std::chrono::duration<double, std::micro>(reads).count() / rounds;
    state.counters["raw_us"] = rawUs;
    state.counters["reads_us"] = readsUs;
    state.counters["ratio"] = readsUs / rawUs;
}
BENCHMARK(BM_ReadsAgainstRawRead)->Unit(benchmark::kMicrosecond);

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
