// A battle frame drawn by SDL's software renderer, as a window without GL draws it: the battle
// screen on the shipped tables (three enemies, a hand of ten, a card held over an enemy and
// moving), collected and drawn at 1280 x 720 in the real faces. What the window would add is the
// copy to the screen. The software renderer draws a frame over the last one, only where the lists
// differ (the held card's old and new places); BM_SoftwareBattleFrameWhole draws every frame whole,
// as a frame in which everything changes.
#include <benchmark/benchmark.h>

#include "bench/BenchRuns.h"

#include <cstdlib>
#include <filesystem>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/SurfaceBackend.h"
#include "engine/ui/InputSimulator.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle_ui/UI_Battle_Card.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone_Manager.h"
#include "game/data/DataManager.h"
#include "game/scenes/BattleScenes.h"
#include "game/scenes/ResultScenes.h"
#include "game/scenes/WorldScenes.h"
#include "game/world/WorldSeams.h"
#include "game/world/World_Manager.h"

namespace {

bool StartBattle(engine::HeadlessDriver& driver) {
    engine::FontLibrary::SetRealFaces(true);
    return kelm::bench::StartTenCardBattle(driver, "kelm-bench-software-saves");
}

void SoftwareBattleFrame(benchmark::State& state, bool partial) {
    engine::HeadlessDriver driver;
    if (!StartBattle(driver)) {
        state.SkipWithError("the battle did not reach the player's turn");
        return;
    }
    UI_Battle_Card& card = *UI_Battle_Card_Manager::instance->HandCardList[4];
    engine::Vec2 p;
    engine::InputSimulator::ScreenPointOf(card.GetObject(), p);
    driver.Press(p);
    driver.Step(2);
    auto* zone = UI_Battle_Character_Card_DropZone_Manager::instance->Zone(KelmDefine::Faction::Enemy, 1);
    engine::Vec2 to;
    engine::InputSimulator::ScreenPointOf(*zone->GetObject().FindChild("DropArea"), to);
    for (int i = 1; i <= 6; ++i) {
        driver.Move(p + (to - p) * (static_cast<float>(i) / 6.f));
        driver.Step();
    }
    engine::SurfaceBackend surface(1280, 720);
    surface.SetPartialRedraw(partial);
    engine::DrawList list;
    long frame = 0;
    auto drawFrame = [&] {
        driver.Move(to + engine::Vec2{static_cast<float>(frame++ % 8), 0});
        driver.Step();
        engine::Renderer::Collect(list, surface.ScreenSize());
        surface.Present(list, engine::Renderer::kBackground);
    };
    for (int i = 0; i < 20; ++i)
        drawFrame(); // every image and line of text made once
    for (auto _ : state)
        drawFrame();
    state.counters["commands"] = static_cast<double>(list.Size());
    engine::Runtime::Reset();
}
void BM_SoftwareBattleFrame(benchmark::State& state) {
    SoftwareBattleFrame(state, true);
}
BENCHMARK(BM_SoftwareBattleFrame)->Unit(benchmark::kMillisecond);

void BM_SoftwareBattleFrameWhole(benchmark::State& state) {
    SoftwareBattleFrame(state, false);
}
BENCHMARK(BM_SoftwareBattleFrameWhole)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
