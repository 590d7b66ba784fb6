// The widget layer's share of a battle-like frame: a hand of cards under tweens, hit tests and
// ray casts over a few hundred colliders (most parked in pools), and collecting what is drawn.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/DrawList.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/UIRoot.h"
#include "engine/world/Camera.h"
#include "engine/world/Raycast.h"

using namespace engine;

namespace {

// Plain pointers to objects of the scene that Build makes; a Board frees nothing itself, and the
// benchmarks use it only before their closing Reset.
struct Board {
    Object* root = nullptr;
    std::vector<Object*> cards;
};

// Parked cards get the same panel, collider and four labels as the hand but hang under an inactive
// pool. Build(10, 200) thus makes 210 cards and 840 labels and returns only the ten active cards.
Board Build(int cards, int parked) {
    Runtime::Reset();
    Scene& scene = SceneManager::CreateScene("Bench");
    Board b;
    b.root = scene.CreateObject("UI Root");
    b.root->AddComponent<UIRoot>();
    Object* pool = b.root->CreateChild("Pool");
    pool->SetActive(false);
    for (int i = 0; i < cards + parked; ++i) {
        Object* card = (i < cards ? b.root : pool)->CreateChild("Card");
        // Every card gets a depth of its own: a hand of ten takes 10 to 19, and the parked cards
        // go on from 20.
        card->AddComponent<Panel>()->depth = 10 + i;
        auto* face = card->AddComponent<SpriteWidget>();
        face->SetSize({180, 260});
        face->AddCollider();
        for (int k = 0; k < 4; ++k) {
            auto* label = card->CreateChild("Text")->AddComponent<Label>();
            label->SetText("[FFE64B]Strike[-] deals 6 damage");
            label->SetMaxWidth(160);
        }
        if (i < cards) b.cards.push_back(card);
    }
    // Ten steps run before any timing starts, so what new objects do in their first frames stays
    // out of the figures.
    for (int i = 0; i < 10; ++i)
        Runtime::Step(1.0 / 60.0);
    return b;
}

void BM_HandTweens(benchmark::State& state) {
    Board b = Build(10, 200);
    int frame = 0;
    for (auto _ : state) {
        // A re-layout every 20 frames: move, rotate and scale tweens on every card.
        if (frame++ % 20 == 0) {
            // The counter has already been raised here, so layouts see 1, 21, 41, 61. The height
            // then alternates between 1 and 21 and the scale goes 1.01, 1.00, 1.06, 1.05, which
            // gives each layout targets that differ from the last.
            for (size_t i = 0; i < b.cards.size(); ++i) {
                Transform& t = b.cards[i]->transform;
                // Old tweens go first, so two sets never drive one card. The longest new one lasts
                // 0.3 s, about 18 steps, which leaves it time to end before the next layout at 20.
                Tween::KillAll(b.cards[i]->transform.GetObject());
                Tween::MoveLocal(t, {static_cast<float>(i) * 100, static_cast<float>(frame % 40), -0.01f},
                                 0.3f);
                // The fan runs from 12 for the first card through 0 for the sixth to -9.6 for the
                // tenth.
                Tween::RotateLocal(t, {0, 0, 12.0f - static_cast<float>(i) * 2.4f}, 0.2f);
                Tween::Scale(t, 1.0f + 0.01f * static_cast<float>(frame % 7), 0.25f);
            }
        }
        Runtime::Step(1.0 / 60.0);
    }
    Runtime::Reset();
}
BENCHMARK(BM_HandTweens);

void BM_TouchAndRays(benchmark::State& state) {
    Board b = Build(10, 400);
    // The camera belongs to the root that Build creates, so it can only be fetched after that
    // call.
    const Camera* cam = UIRoot::Main()->GetCamera();
    std::vector<RaycastHit> hits;
    float x = 0;
    for (auto _ : state) {
        // The point sweeps right by 7 each iteration, starting at 7; once past 1800 it returns to
        // 100, so successive iterations do not test the same spot.
        x = x > 1800 ? 100 : x + 7;
        benchmark::DoNotOptimize(EventSystem::HitTest({x, 540}));
        // The drag pad's card pick and four corner rays.
        for (int k = 0; k < 5; ++k) {
            RaycastHit hit;
            benchmark::DoNotOptimize(
                Raycast::First(cam->ScreenPointToRay({x + k, 540}), hit, Raycast::kInfinity, Layers::UI));
        }
    }
    Runtime::Reset();
}
BENCHMARK(BM_TouchAndRays);

// The tree is not stepped inside the loop, so each iteration collects the same 40 cards and 160
// labels, and nothing is drawn. The list is shared by the iterations and emptied first, so its
// size stands for one frame.
void BM_CollectDraw(benchmark::State& state) {
    Board b = Build(40, 0);
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        UIRoot::CollectAll(list);
        benchmark::DoNotOptimize(list.Size());
    }
    Runtime::Reset();
}
BENCHMARK(BM_CollectDraw);

} // namespace

BENCHMARK_MAIN();
