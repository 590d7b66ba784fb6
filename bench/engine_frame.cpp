// One headless frame with 2,000 objects (each with an updating component) and 500 routines
// waiting on game time, a fraction of which wake every frame; starting routines once warm, with
// every heap allocation of the program counted; and stopping a deep chain of awaiting routines.
#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"

#include <cstdlib>
#include <new>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

class Drift : public Component {
public:
    void Update() override { GetTransform().localPosition.x += 0.001f; }
};

Routine Pulse(Drift* self, float period) {
    for (;;) {
        co_await Wait::Seconds(period);
        self->GetTransform().localPosition.y += 1;
    }
}

void BM_HeadlessFrame(benchmark::State& state) {
    Runtime::Reset();
    Scene& scene = SceneManager::CreateScene("Bench");
    std::vector<Drift*> drifts;
    for (int group = 0; group < 200; ++group) {
        Object* parent = scene.CreateObject("group");
        drifts.push_back(parent->AddComponent<Drift>());
        for (int i = 0; i < 9; ++i)
            drifts.push_back(parent->CreateChild("item")->AddComponent<Drift>());
    }
    for (int i = 0; i < 500; ++i)
        drifts[static_cast<size_t>(i) * 4]->StartRoutine(
            Pulse(drifts[static_cast<size_t>(i) * 4], 0.25f + 0.01f * (i % 50)));
    for (int i = 0; i < 120; ++i)
        Runtime::Step(1.0 / 60.0); // warm every list
    for (auto _ : state)
        Runtime::Step(1.0 / 60.0);
    state.counters["objects"] = 2000;
    state.counters["routines"] = 500;
    Runtime::Reset();
}

Routine Burst(Drift* self) {
    co_await Wait::Frame();
    self->GetTransform().localPosition.y += 1;
    co_await Wait::Seconds(0.02f);
}

// A hundred routines started and run to their end, as a battle's views start theirs.
void BM_StartRoutinesWarm(benchmark::State& state) {
    Runtime::Reset();
    Scene& scene = SceneManager::CreateScene("Bench");
    std::vector<Drift*> drifts;
    for (int i = 0; i < 100; ++i)
        drifts.push_back(scene.CreateObject("view")->AddComponent<Drift>());
    auto round = [&] {
        for (Drift* d : drifts)
            d->StartRoutine(Burst(d).Named("Burst"));
        for (int i = 0; i < 4; ++i)
            Runtime::Step(1.0 / 60.0);
    };
    for (int i = 0; i < 3; ++i)
        round(); // warm the pools and lists
    size_t counted = 0;
    size_t rounds = 0;
    for (auto _ : state) {
        size_t before = allocations;
        round();
        counted += allocations - before;
        ++rounds;
    }
    state.counters["allocs_per_round"] = rounds ? static_cast<double>(counted) / rounds : 0;
    state.counters["frames_from_heap"] = static_cast<double>(Routine::FrameAllocations());
    Runtime::Reset();
}

Routine Nested(int depth) {
    if (depth == 0)
        co_await Wait::Seconds(100);
    else
        co_await Nested(depth - 1);
}

// Stopping an owner whose routines await one another, depth deep (no game chain comes near).
void BM_StopParkedChain(benchmark::State& state) {
    Runtime::Reset();
    Scene& scene = SceneManager::CreateScene("Bench");
    Drift* owner = scene.CreateObject("owner")->AddComponent<Drift>();
    const int depth = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        owner->StartRoutine(Nested(depth));
        state.ResumeTiming();
        owner->StopAllRoutines();
    }
    state.counters["depth"] = depth;
    Runtime::Reset();
}

} // namespace

BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartRoutinesWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StopParkedChain)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
