// What a figure's drawings cost the first time they are shown: the eight body-part SVGs of one
// model read and rasterised (each sprite does this once, then keeps its surface), and the same for
// every model of the Character and Enemy tables. Then the same first show once the warm-up has
// rasterised every figure sprite, as it does in the window before the board is shown, and the
// warm-up's own cost. Headless, on the shipped resources, at the art scale the game uses.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "game/data/CharacterData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyData_Manager.h"
#include "game/world/FigureWarmup.h"

namespace {

const char* const kParts[] = {"Head", "Body", "Legs", "Ears", "Hair", "Eyebrows", "Eyes", "Mouth"};

std::vector<std::pair<std::string, std::string>> Models() {
    std::vector<std::pair<std::string, std::string>> out;
    auto add = [&](const std::string& model) {
        size_t slash = model.rfind('/');
        out.emplace_back("Characters/" + model.substr(0, slash), model.substr(slash + 1));
    };
    for (const CharacterData& row : DataManager::CharacterData_Manager().characterDataList)
        add(row.model);
    for (const EnemyData& row : DataManager::EnemyData_Manager().enemyDataList)
        add(row.model);
    return out;
}

// A fresh sprite per part (the shared ones would keep their surfaces after the first pass).
size_t Decode(const std::string& atlas, const std::string& model) {
    size_t pixels = 0;
    for (const char* part : kParts) {
        std::string name = model + "_" + part;
        engine::Sprite s(atlas, name, engine::Resources::FullPath("sprites/" + atlas + "/" + name + ".svg"));
        if (s.Surface()) pixels += static_cast<size_t>(s.PixelSize().x * s.PixelSize().y);
    }
    return pixels;
}

void BM_FirstShowOfOneFigure(benchmark::State& state) {
    engine::Resources::ResetRoot();
    FigureWarmup::Install(); // the figures' art scale, as the game sets it
    for (auto _ : state)
        benchmark::DoNotOptimize(Decode("Characters/Hero", "Knight"));
}
BENCHMARK(BM_FirstShowOfOneFigure)->Unit(benchmark::kMillisecond);

void BM_FirstShowOfEveryFigure(benchmark::State& state) {
    engine::Resources::ResetRoot();
    FigureWarmup::Install(); // the figures' art scale, as the game sets it
    auto models = Models();
    for (auto _ : state) {
        size_t pixels = 0;
        for (const auto& [atlas, model] : models)
            pixels += Decode(atlas, model);
        benchmark::DoNotOptimize(pixels);
    }
    state.counters["models"] = static_cast<double>(models.size());
}
BENCHMARK(BM_FirstShowOfEveryFigure)->Unit(benchmark::kMillisecond);

// Every figure sprite rasterised through the warm-up's list, on fresh sprites (the window does
// this a few milliseconds a frame from start-up on).
void BM_WarmupOfEveryFigureSprite(benchmark::State& state) {
    engine::Resources::ResetRoot();
    FigureWarmup::Install(); // the figures' art scale, as the game sets it
    auto sprites = FigureWarmup::Sprites();
    for (auto _ : state) {
        size_t pixels = 0;
        for (const engine::Sprite* shared : sprites) {
            engine::Sprite s(shared->Atlas(), shared->Name(), shared->ImagePath());
            if (s.Surface()) pixels += static_cast<size_t>(s.PixelSize().x * s.PixelSize().y);
        }
        benchmark::DoNotOptimize(pixels);
    }
    state.counters["sprites"] = static_cast<double>(sprites.size());
}
BENCHMARK(BM_WarmupOfEveryFigureSprite)->Unit(benchmark::kMillisecond);

// The hero's first show after the warm-up: its shared sprites are looked up and already hold
// their surfaces.
void BM_FirstShowOfOneFigureAfterWarmup(benchmark::State& state) {
    engine::Resources::ResetRoot();
    FigureWarmup::Install(); // the figures' art scale, as the game sets it
    FigureWarmup::Start();
    FigureWarmup::Finish();
    for (auto _ : state) {
        size_t pixels = 0;
        for (const char* part : kParts) {
            const engine::Sprite* s = engine::Sprites::Load("Characters/Hero", std::string("Knight_") + part);
            if (s->Surface()) pixels += static_cast<size_t>(s->PixelSize().x * s->PixelSize().y);
        }
        benchmark::DoNotOptimize(pixels);
    }
}
BENCHMARK(BM_FirstShowOfOneFigureAfterWarmup)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
