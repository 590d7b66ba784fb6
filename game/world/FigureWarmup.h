#pragma once
// The figures' drawings rasterised ahead of their first draw. An SVG part is rasterised the first
// time it is drawn, and a figure's eight parts cost about 16 ms together: a hitch the first time
// each figure shows up in the window. While a window draws, every figure sprite the current act
// can show (heroes, townsfolk, the act's enemies and the ones a battle summons, the items' worn
// looks) is rasterised a few milliseconds a frame from start-up on, and whatever is left when the
// main scene is built is done then, behind the loading screen. When the run moves to another act,
// the new act's enemies are rasterised the same way and the last act's are let go some seconds
// later, once its board has left the screen. Headless runs draw nothing and never pay for it.
#include <chrono>
#include <cstddef>
#include <vector>

namespace engine {
class Sprite;
}

class FigureWarmup {
public:
    // Time a frame may spend rasterising (one sprite may run past it).
    static constexpr std::chrono::microseconds FrameBudget{4000};

    // Every sprite a figure of the tables can draw, each once: the run's heroes first, then the
    // townsfolk, the enemies and the worn looks of the equipment. Sprites without a file are left
    // out (they draw as a shape).
    static std::vector<const engine::Sprite*> Sprites();
    // The same for one act: its enemies (every group of the act, and every summoned enemy) in
    // place of all of them.
    static std::vector<const engine::Sprite*> Sprites(int act);

    // Adds the per-frame step (once). It starts when the tables are built and a window draws.
    static void Install();
    // Whether the frames are drawn into a window (the only case that rasterises).
    static bool Drawn();

    // Queues the figure sprites of the run's act that are not warm yet and marks the warm ones of
    // another act to be let go (the per-frame step does, some seconds later); nothing when the act
    // is already queued.
    static void Start();
    // Lets go of the marked sprites now.
    static void LetGoOfTheLastAct();
    // Forgets what was queued and warmed (a new back end holds none of it).
    static void Forget();
    // Rasterises queued sprites until `budget` has passed, at least one; true when none is left.
    static bool Step(std::chrono::microseconds budget);
    // Rasterises every sprite still queued.
    static void Finish();
    static size_t Pending();
};
