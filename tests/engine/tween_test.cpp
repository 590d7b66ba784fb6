// Tweens: easing, loops, delays and callbacks, kills, time scale against real time, dying with
// their object, and paths.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/world/SpriteRenderer.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Seconds rounds to the nearest frame instead of truncating, so a product that floating point
// leaves just under a whole number does not lose a frame: 0.25 s is 15 frames, 0.2 s is 12.
class TweenTest : public kelm::test::EngineTest {
protected:
    // 60 frames per second: n frames are n / 60 s.
    void Seconds(double s) { driver.Step(static_cast<int>(std::lround(s * 60))); }
};

struct EaseCase {
    // atHalf is the share of the whole distance covered at half the duration. It can exceed 1 for
    // an easing that overshoots.
    Ease ease;
    float atHalf;
};

} // namespace

TEST_F(TweenTest, EasingsReachTheirMidpointsAndEndExactly) {
    // The values follow from the curves at t = 0.5: InQuad is 0.5 squared = 0.25, OutCubic is 1 -
    // 0.5 cubed = 0.875, OutSine is the sine of 45 degrees. OutBack is already past its target
    // here, so a move to 10 stands at about 10.877.
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f},         {Ease::Default, 0.75f},   {Ease::InQuad, 0.25f},
        {Ease::OutBack, 1.0876975f},  {Ease::OutCubic, 0.875f}, {Ease::InSine, 0.29289322f},
        {Ease::OutSine, 0.70710678f}, {Ease::InCubic, 0.125f},  {Ease::InQuint, 0.03125f},
    };
    for (const EaseCase& c : cases) {
        // Each case gets its own object, so it starts from x = 0 and not from where the previous
        // case ended.
        Object* o = Make("Mover");
        bool done = false;
        Tween::MoveLocalX(o->transform, 10, 1).SetEase(c.ease).OnComplete([&] { done = true; });
        Seconds(0.5);
        EXPECT_NEAR(o->transform.localPosition.x, 10 * c.atHalf, 1e-3) << static_cast<int>(c.ease);
        EXPECT_FALSE(done);
        Seconds(0.5);
        EXPECT_TRUE(done) << static_cast<int>(c.ease);
        // The midpoint is allowed 1e-3 of error, but the end has to be the target itself, whatever
        // the curve.
        EXPECT_FLOAT_EQ(o->transform.localPosition.x, 10) << static_cast<int>(c.ease);
    }
}

TEST_F(TweenTest, EndsOnTheFrameItsDurationIsReached) {
    Object* o = Make("Mover");
    TweenHandle h = Tween::MoveLocalY(o->transform, 1, 0.5f);
    // 29 frames are about 0.483 s, just short of the duration. The summed frame times must then
    // reach 0.5 s on frame 30 and not slip to frame 31 through rounding.
    driver.Step(29);
    EXPECT_TRUE(h.IsActive());
    driver.Step(1); // frame 30: 0.5 s
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, LoopsRestartOrGoOutAndBack) {
    struct Case {
        // One pass lasts 1 s, so the loop count is also the length of the whole tween in seconds.
        int loops;
        LoopType type;
        // The time to look at, the x expected at that time, and the x left once all passes are
        // over.
        double at;
        float value;
        float end;
    };
    // A Yoyo tween runs every second pass backwards. At 1.25 s it is a quarter of the way back, 10
    // - 2.5 = 7.5; at 2.25 s it is a quarter of the way out again, 2.5. A single pass has no way
    // back, so it ends at 10 like a plain tween.
    const Case cases[] = {
        {2, LoopType::Restart, 1.5, 5, 10}, // second pass from the start
        {2, LoopType::Yoyo, 1.25, 7.5, 0},  // out and back once: ends where it began
        {3, LoopType::Yoyo, 2.25, 2.5, 10}, // out, back, out
        {1, LoopType::Yoyo, 0.5, 5, 10},
    };
    for (const Case& c : cases) {
        Object* o = Make("Mover");
        TweenHandle h =
            Tween::MoveLocalX(o->transform, 10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        Seconds(c.at);
        EXPECT_NEAR(o->transform.localPosition.x, c.value, 1e-3) << c.loops;
        // Steps through what is left of the run, for example 3 - 2.25 = 0.75 s.
        Seconds(c.loops - c.at);
        EXPECT_FALSE(h.IsActive()) << c.loops;
        EXPECT_FLOAT_EQ(o->transform.localPosition.x, c.end) << c.loops;
    }
}

// A relative tween must read its starting value when the delay ends, not when it is made: 3 + 2 =
// 5, where a start taken at creation would give 2.
TEST_F(TweenTest, StartsAfterItsDelayFromWhereTheObjectIsThen) {
    Object* o = Make("Mover");
    std::vector<std::string> calls;
    TweenHandle h =
        Tween::MoveLocalX(o->transform, 2, 0.5f)
            .SetRelative()
            .SetEase(Ease::Linear)
            .SetDelay(0.5f)
            .OnStart([&] {
                calls.push_back("start x=" + std::to_string(static_cast<int>(o->transform.localPosition.x)));
            })
            .OnComplete([&] { calls.push_back("complete"); });
    Seconds(0.25);
    o->transform.localPosition.x = 3; // moved during the delay
    // 15 + 14 = 29 frames, one short of the 0.5 s delay, so neither callback may have run yet.
    driver.Step(14);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(h.IsStarted());
    driver.Step(1); // 0.5 s: the delay is over
    EXPECT_EQ(calls, std::vector<std::string>{"start x=3"});
    // The duration is counted from the end of the delay, so the move still needs its full 0.5 s.
    Seconds(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"start x=3", "complete"}));
    EXPECT_FLOAT_EQ(o->transform.localPosition.x, 5);
}

// Kill() leaves the value where it is and skips OnComplete, while Kill(true) writes the end value
// and calls it. Of the three tweens only b and c therefore count as completed.
TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEnd) {
    Object* a = Make("A");
    Object* b = Make("B");
    Object* c = Make("C");
    int completions = 0, starts = 0;
    TweenHandle ha =
        Tween::MoveLocalX(a->transform, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    TweenHandle hb =
        Tween::MoveLocalX(b->transform, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // Still waiting: completing it starts it first.
    TweenHandle hc = Tween::Scale(c->transform, 2, 1).SetDelay(5).OnStart([&] { ++starts; }).OnComplete([&] {
        ++completions;
    });
    Seconds(0.5);
    ha.Kill();
    hb.Kill(true);
    hc.Kill(true);
    EXPECT_NEAR(a->transform.localPosition.x, 5, 1e-3);
    EXPECT_FLOAT_EQ(b->transform.localPosition.x, 10);
    EXPECT_FLOAT_EQ(c->transform.localScale.x, 2);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(ha.IsActive() || hb.IsActive() || hc.IsActive());
    // Runs past the time at which a would have finished, to show that it neither moves on nor
    // completes later.
    Seconds(1);
    EXPECT_NEAR(a->transform.localPosition.x, 5, 1e-3);
    hb.Kill(true); // a dead handle does nothing
    EXPECT_EQ(completions, 2);
}

// Completing one object's tweens may complete another's from a callback; the first object's
// remaining tweens are still completed afterwards, each once.
TEST_F(TweenTest, KillAllFromACompletionCallbackKillsBothObjectsTweens) {
    Object* a = Make("A");
    Object* b = Make("B");
    std::vector<std::string> done;
    Tween::MoveLocalX(a->transform, 10, 1).OnComplete([&] {
        done.push_back("a1");
        // This runs while the outer KillAll is still working through a's tweens, so b1 and b2 land
        // between a1 and a2. The inner call must not disturb the outer one's list, and each call
        // returns the count for its own object: 2 here, 3 outside.
        EXPECT_EQ(Tween::KillAll(*b, true), 2);
    });
    Tween::MoveLocalY(a->transform, 20, 1).OnComplete([&] { done.push_back("a2"); });
    Tween::Scale(a->transform, 3, 1).OnComplete([&] { done.push_back("a3"); });
    Tween::MoveLocalX(b->transform, 5, 1).OnComplete([&] { done.push_back("b1"); });
    Tween::MoveLocalY(b->transform, 6, 1).OnComplete([&] { done.push_back("b2"); });
    Seconds(0.25);
    EXPECT_EQ(Tween::KillAll(*a, true), 3);
    EXPECT_EQ(done, (std::vector<std::string>{"a1", "b1", "b2", "a2", "a3"}));
    EXPECT_FLOAT_EQ(a->transform.localPosition.y, 20);
    EXPECT_FLOAT_EQ(a->transform.localScale.x, 3);
    EXPECT_FLOAT_EQ(b->transform.localPosition.y, 6);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

// A pooled view's tweens are killed whenever it goes back: even the most an object ever had at
// once are collected in room the manager holds.
TEST_F(TweenTest, KillingAnObjectsTweensAllocatesNothing) {
    Object* busy = Make("Busy");
    constexpr int kTweens = 250; // more than any other test kills at once
    for (int i = 0; i < kTweens; ++i)
        Tween::MoveLocalX(busy->transform, static_cast<float>(i), 1);
    int killed = 0;
    // Only the kill is measured; the tweens were made before it. The result leaves the lambda by
    // reference so that the check on it stays outside the count.
    EXPECT_EQ(kelm::test::AllocationsOf([&] { killed = Tween::KillAll(*busy, false); }), 0);
    EXPECT_EQ(killed, kTweens);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, TimeScaleZeroStopsGameTweensButNotRealTimeOnes) {
    Object* game = Make("Game");
    Object* real = Make("Real");
    // The push button's punch: scale by -0.1 relative and back in 2 x 0.08 s, in real time.
    bool punched = false;
    // 0.16 s is 9.6 frames, so this tween needs ten frames with time running.
    Tween::MoveLocalX(game->transform, 1, 0.16f);
    Tween::Scale(real->transform, Vec3{-0.1f, -0.1f, -0.1f}, 0.08f)
        .SetRelative()
        .SetLoops(2, LoopType::Yoyo)
        .SetRealTime()
        .OnComplete([&] { punched = true; });
    Time::SetScale(0);
    // 5 frames are 0.083 s, just after the turn at 0.08 s, which is why the scale is only near
    // 0.9. Ten frames pass the full 0.16 s and bring it back to 1.
    driver.Step(5);
    EXPECT_NEAR(real->transform.localScale.x, 0.9f, 0.02f); // near the bottom of the punch
    driver.Step(5);
    EXPECT_TRUE(punched);
    EXPECT_FLOAT_EQ(real->transform.localScale.x, 1);
    EXPECT_FLOAT_EQ(game->transform.localPosition.x, 0);
    Time::SetScale(1);
    // The frames at scale zero gave the game tween no progress, so it needs all ten of its frames
    // now.
    driver.Step(10);
    EXPECT_FLOAT_EQ(game->transform.localPosition.x, 1);
}

TEST_F(TweenTest, DiesWithItsPooledOrDestroyedObject) {
    Object* pooled = Make("Pooled");
    Object* child = pooled->CreateChild("Child");
    Object* destroyed = Make("Destroyed");
    int completions = 0;
    TweenHandle hp = Tween::MoveLocalX(pooled->transform, 10, 1).OnComplete([&] { ++completions; });
    TweenHandle hc = Tween::MoveLocalX(child->transform, 10, 1).OnComplete([&] { ++completions; });
    TweenHandle hd = Tween::MoveLocalX(destroyed->transform, 10, 1).OnComplete([&] { ++completions; });
    Seconds(0.25);
    float parked = pooled->transform.localPosition.x;
    // Back to the pool and out again in the same frame: the old tween must not run on.
    pooled->SetActive(false);
    // No frame is stepped between the two calls, so an update that merely looked for inactive
    // objects would miss the change. The deactivation itself has to end the tweens, the child's
    // included.
    pooled->SetActive(true);
    Object::Destroy(destroyed);
    // The tweens had 0.75 s left, so any survivor would complete within this second and be
    // counted.
    Seconds(1);
    EXPECT_FALSE(hp.IsActive());
    EXPECT_FALSE(hc.IsActive()); // deactivated with its parent
    EXPECT_FALSE(hd.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(pooled->transform.localPosition.x, parked);
}

// From 350 to 10 the short way is 20 degrees up through 360, so the midpoint is 0; the long way
// would pass 180. Normalize180 makes 360 and 0 compare as the same angle.
TEST_F(TweenTest, RotationsTakeTheShortWay) {
    Object* o = Make("Turner");
    o->transform.localEulerAngles = {0, 0, 350};
    Tween::RotateLocal(o->transform, {0, 0, 10}, 1).SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_NEAR(Rotation::Normalize180(o->transform.localEulerAngles.z), 0, 1e-3);
    Seconds(0.5);
    EXPECT_NEAR(Rotation::Normalize180(o->transform.localEulerAngles.z), 10, 1e-3);
}

TEST_F(TweenTest, PathPassesItsPointsAndTurnsAlongIt) {
    Object* o = Make("Card");
    // The list leaves out the start: the path begins where the object stands, rises to (1, 1) and
    // comes down to (2, 0).
    const std::vector<Vec3> points{{1, 1, 0}, {2, 0, 0}};
    PathOptions opt;
    opt.orientToPath = true;
    TweenHandle h = Tween::Path(o->transform, points, 1, opt).SetEase(Ease::Linear);
    float nearest = 1e9f;
    float angleAtApex = 0;
    // Samples every frame, since no frame need fall exactly on the middle point. The straight legs
    // alone add up to 2.83 units, about 0.047 a frame at even speed, so the nearest sample can
    // miss by roughly half of that; hence the limit of 0.03.
    for (int i = 0; i < 60; ++i) {
        driver.Step(1);
        float d = Vec3::Distance(o->transform.Position(), points[0]);
        if (d < nearest) {
            nearest = d;
            angleAtApex = Rotation::Normalize180(o->transform.EulerAngles().z);
        }
    }
    EXPECT_FALSE(h.IsActive());
    EXPECT_LT(nearest, 0.03f);
    EXPECT_NEAR(angleAtApex, 0, 6); // level at the top of the arc
    EXPECT_EQ(o->transform.Position(), points[1]);
    EXPECT_LT(Rotation::Normalize180(o->transform.EulerAngles().z), -20); // heading down at the end
}

TEST_F(TweenTest, ColoursAlphaProgressAndSetters) {
    Object* o = Make("Widgets");
    auto* sprite = o->AddComponent<SpriteWidget>();
    auto* bar = o->AddComponent<ProgressBar>();
    // The progress tween starts from the bar's current value, so it is set to 0 to make the
    // midpoint 0.5.
    bar->SetValue(0);
    auto* renderer = Make("World")->AddComponent<SpriteRenderer>();
    float volume = -80;
    Tween::ColorTo(*sprite, Color(1, 0, 0, 1), 1).SetEase(Ease::Linear);
    // The colour tween also ends with an alpha of 1. Waiting out its one second keeps the two from
    // writing alpha at the same time, and the fade then ends at 2 s with (1, 0, 0, 0).
    Tween::AlphaTo(*sprite, 0, 1).SetEase(Ease::Linear).SetDelay(1);
    Tween::AlphaTo(*renderer, 0, 1).SetEase(Ease::Linear);
    Tween::ProgressTo(*bar, 1, 1).SetEase(Ease::Linear);
    Tween::To([&](float v) { volume = v; }, -80, 0, 1).SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_NEAR(sprite->color.g, 0.5f, 1e-3);
    EXPECT_NEAR(bar->Value(), 0.5f, 1e-3);
    EXPECT_NEAR(volume, -40, 1e-2);
    EXPECT_NEAR(renderer->color.a, 0.5f, 1e-3);
    Seconds(1.5);
    EXPECT_EQ(sprite->color, Color(1, 0, 0, 0));
    EXPECT_FLOAT_EQ(bar->Value(), 1);
    EXPECT_FLOAT_EQ(volume, 0);
}

TEST_F(TweenTest, ShakeComesBackWhereItStarted) {
    Object* o = Make("Shaken");
    // A start away from the origin tells a return to the starting place from a reset to zero.
    o->transform.localPosition = {3, 4, 5};
    float furthest = 0;
    TweenHandle h = Tween::ShakePosition(o->transform, 0.5f, 1, 10, 90, true);
    for (int i = 0; i < 30; ++i) {
        driver.Step(1);
        furthest = std::max(furthest, Vec3::Distance(o->transform.localPosition, {3, 4, 5}));
    }
    EXPECT_FALSE(h.IsActive());
    // The lower bound shows that the object really moved, and the upper one that it never strayed
    // more than 1 unit, with a little room for rounding.
    EXPECT_GT(furthest, 0.2f);
    EXPECT_LE(furthest, 1.0f + 1e-4f);
    EXPECT_EQ(o->transform.localPosition, Vec3(3, 4, 5));
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndOtherTweensGoOn) {
    Object* a = Make("Broken");
    Object* b = Make("Fine");
    LogCapture log;
    // Throws on completion at 0.1 s, when the other tween is half done. The exception must not
    // leave the driver's step, and the log has to name the object and carry the exception's text.
    Tween::MoveLocalX(a->transform, 1, 0.1f).OnComplete([] { throw std::runtime_error("bad row"); });
    TweenHandle hb = Tween::MoveLocalX(b->transform, 1, 0.2f);
    Seconds(0.2);
    EXPECT_TRUE(log.Contains("tween callback of \"Broken\" failed: bad row"));
    EXPECT_FALSE(hb.IsActive());
    EXPECT_FLOAT_EQ(b->transform.localPosition.x, 1);
}
