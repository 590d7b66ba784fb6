// What the engine looks up every frame: collecting a frame of named sprites (each resolved once,
// cameras sorted only when a depth changed), passing window events to their listeners, and
// starting path tweens along the same curve; every heap allocation of the program counted.
#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SurfaceBackend.h"
#include "engine/tween/Tween.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/UIRoot.h"
#include "engine/world/Camera.h"

using namespace engine;

namespace {

void CountPerIteration(benchmark::State& state, long before, const char* name) {
    state.counters[name] = state.iterations() ? static_cast<double>(allocations - before) /
                                                    static_cast<double>(state.iterations())
                                              : 0;
}

// A battle frame's worth of sprite widgets (64), named by atlas and sprite, under the UI camera
// and two world cameras.
void BuildNamedSprites() {
    Runtime::Reset();
    Scene& scene = SceneManager::CreateScene("Bench");
    for (int depth : {0, -10}) {
        Object* eye = scene.CreateObject("World Camera");
        eye->AddComponent<Camera>()->depth = depth;
    }
    Object* root = scene.CreateObject("UI Root");
    root->AddComponent<UIRoot>();
    const char* names[] = {"card_back_red", "card_back_blue", "mana_orb", "skill_bar_red",
                           "skill_bar_yellow"};
    for (int i = 0; i < 64; ++i) {
        auto* w = root->CreateChild("Sprite")->AddComponent<SpriteWidget>();
        w->atlas = i % 2 ? "UI" : "CardImage_0";
        w->spriteName = names[i % 5] + std::to_string(i % 8);
        w->SetSize({100, 100});
    }
    for (int i = 0; i < 10; ++i)
        Runtime::Step(1.0 / 60.0);
}

void BM_CollectNamedSprites(benchmark::State& state) {
    BuildNamedSprites();
    DrawList list;
    Renderer::Collect(list, {1920, 1080});
    long before = allocations;
    for (auto _ : state) {
        Renderer::Collect(list, {1920, 1080});
        benchmark::DoNotOptimize(list.Size());
    }
    CountPerIteration(state, before, "allocs_per_frame");
    Runtime::Reset();
}
BENCHMARK(BM_CollectNamedSprites);

// The same frame collected and drawn onto a small offscreen surface (the drawing itself is the
// software renderer's; what is counted is the engine's part around it).
void BM_DrawNamedSprites(benchmark::State& state) {
    BuildNamedSprites();
    SurfaceBackend surface(192, 108);
    DrawList list;
    Renderer::Collect(list, surface.ScreenSize());
    surface.Present(list, Color::Black());
    long before = allocations;
    for (auto _ : state) {
        Renderer::Collect(list, surface.ScreenSize());
        surface.Present(list, Color::Black());
    }
    CountPerIteration(state, before, "allocs_per_frame");
    Runtime::Reset();
}
BENCHMARK(BM_DrawNamedSprites);

void BM_CamerasInOrder(benchmark::State& state) {
    Runtime::Reset();
    Scene& scene = SceneManager::CreateScene("Bench");
    for (int depth : {5, -1, 100, 0})
        scene.CreateObject("Camera")->AddComponent<Camera>()->depth = depth;
    long before = allocations;
    for (auto _ : state)
        benchmark::DoNotOptimize(Camera::All().front());
    CountPerIteration(state, before, "allocs_per_call");
    Runtime::Reset();
}
BENCHMARK(BM_CamerasInOrder);

void BM_PassWindowEvents(benchmark::State& state) {
    std::vector<int> ids;
    long heard = 0;
    for (int i = 0; i < 3; ++i)
        ids.push_back(App::AddEventListener([&heard](const SDL_Event& e) { heard += e.type; }));
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    long before = allocations;
    for (auto _ : state)
        App::DispatchEvent(event);
    CountPerIteration(state, before, "allocs_per_event");
    benchmark::DoNotOptimize(heard);
    for (int id : ids)
        App::RemoveEventListener(id);
}
BENCHMARK(BM_PassWindowEvents);

// A card's flight along the same curve from the same place, started over and over.
void BM_StartPathTween(benchmark::State& state) {
    Runtime::Reset();
    Scene& scene = SceneManager::CreateScene("Bench");
    Object* card = scene.CreateObject("Card");
    const std::vector<Vec3> curve = {{1, 2, 0}, {3, 1, 0}, {4, -2, 0}, {6, 0, 0}};
    for (auto _ : state) {
        card->transform.localPosition = {};
        TweenHandle h = Tween::Path(card->transform, curve, 0.5f);
        Runtime::Step(1.0 / 60.0); // starts it: the curve is measured
        h.Kill(false);
    }
    Runtime::Reset();
}
BENCHMARK(BM_StartPathTween);

} // namespace

BENCHMARK_MAIN();
