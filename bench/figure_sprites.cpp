// What a figure's drawings cost the first time they are shown: the eight body-part SVGs of one
// model read and rasterised (each sprite does this once, then keeps its surface), and the same for
// every model of the Character and Enemy tables. Headless, on the shipped resources.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "game/data/CharacterData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyData_Manager.h"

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
    for (auto _ : state)
        benchmark::DoNotOptimize(Decode("Characters/Hero", "Knight"));
}
BENCHMARK(BM_FirstShowOfOneFigure)->Unit(benchmark::kMillisecond);

void BM_FirstShowOfEveryFigure(benchmark::State& state) {
    engine::Resources::ResetRoot();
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

} // namespace

BENCHMARK_MAIN();
