// What lets a window sleep when nothing moves: frames that look like the one shown are not
// presented again, the runtime tells how long until something is due, and window events reach
// listeners that come and go while one is being passed on.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Font.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "tests/support/UITest.h"

using namespace engine;

namespace {

// Counts what the renderer hands to its back end and asks the runtime how long a window loop could
// sleep. The drawing test gives CountingBackend pointers to its own counters, changes one thing at
// a time, steps the driver and compares the totals. The timing test starts waits on a Host and
// reads the due time before another step can use them up. The event test calls the dispatcher
// directly, with listeners that edit the list they are called from.
const FixedFont kFont("Fixed");

class CountingBackend : public RenderBackend {
public:
    // The counters stay the caller's and must outlive the drawing. `presents` is written without a
    // check, while `wholes` may be left null.
    explicit CountingBackend(int* presents, int* wholes = nullptr) : presents_(presents), wholes_(wholes) {}
    const char* Name() const override { return "counting"; }
    Vec2 ScreenSize() const override { return {1920, 1080}; }
    void Present(const DrawList&, Color) override { ++*presents_; }
    void RedrawWhole() override {
        if (wholes_) ++*wholes_;
    }

private:
    int* presents_;
    int* wholes_;
};

class IdleTest : public kelm::test::UITest {
protected:
    // The counting back end points at locals of a test body that has returned by now, so it is
    // replaced before the base class tears down.
    void TearDown() override {
        Renderer::SetBackend(std::make_unique<NullBackend>());
        UITest::TearDown();
    }
};

class Host : public Component {};

Routine WaitGame(float seconds) {
    co_await Wait::Seconds(seconds);
}
Routine WaitReal(float seconds) {
    co_await Wait::RealSeconds(seconds);
}
Routine WaitFrame() {
    co_await Wait::Frame();
}
Routine WaitForever() {
    std::function<bool()> never = [] { return false; };
    co_await Wait::Until(never);
}

} // namespace

TEST_F(IdleTest, OnlyFramesThatLookDifferentArePresented) {
    int presents = 0, wholes = 0;
    Renderer::SetBackend(std::make_unique<CountingBackend>(&presents, &wholes));
    SpriteWidget* box = Box("Box", {0, 0});
    auto* label = Add<Label>("Text", {0, -200});
    label->SetFont(&kFont);
    label->SetFontSize(20);
    label->SetText("12/30");

    driver.Step(3);
    EXPECT_EQ(presents, 1); // the first frame, then nothing new
    EXPECT_FALSE(Renderer::LastFramePresented());
    // A new back end has no earlier frame to draw over, so its first one is drawn whole.
    EXPECT_EQ(wholes, 1);

    // The changes add up, each case starting from what the last one left. Those that alter the box
    // therefore stand before the one that hides it.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"colour",
         [&] {
             box->color = Color{1, 0, 0, 1};
         }},
        {"place", [&] { box->GetTransform().localPosition.x += 1; }},
        {"text", [&] { label->SetText("13/30"); }},
        {"fill", [&] { box->fillAmount = 0.5f; }},
        {"hidden", [&] { box->GetObject().SetActive(false); }},
        {"invalidated", [] { Renderer::Invalidate(); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        int before = presents, wholesBefore = wholes;
        change();
        driver.Step();
        EXPECT_EQ(presents, before + 1);
        // Only a frame asked for again (the window uncovered or resized) is drawn whole, not over
        // the last one.
        EXPECT_EQ(wholes, wholesBefore + (std::string_view(what) == "invalidated" ? 1 : 0));
        EXPECT_TRUE(Renderer::LastFramePresented());
        // A change is worth one frame: two more steps without another must add nothing.
        driver.Step(2);
        EXPECT_EQ(presents, before + 1);
    }
}

TEST_F(IdleTest, SecondsUntilDueCountsTimedWorkOnly) {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        float scale;
        std::function<void(Host&)> start;
        // In real seconds. A game wait is divided by the scale, so 0.5 at double speed is due in
        // 0.25 and at scale 0 not at all; real waits ignore the scale.
        double due;
    };
    const std::vector<Case> cases = {
        {"nothing", 1, [](Host&) {}, kNever},
        {"game wait", 1, [](Host& h) { h.StartRoutine(WaitGame(0.5f)); }, 0.5},
        {"game wait, double speed", 2, [](Host& h) { h.StartRoutine(WaitGame(0.5f)); }, 0.25},
        {"game wait, frozen", 0, [](Host& h) { h.StartRoutine(WaitGame(0.5f)); }, kNever},
        {"real wait, frozen", 0, [](Host& h) { h.StartRoutine(WaitReal(0.3f)); }, 0.3},
        {"frame wait", 1, [](Host& h) { h.StartRoutine(WaitFrame()); }, 0},
        {"condition", 1, [](Host& h) { h.StartRoutine(WaitForever()); }, kNever},
        {"delayed call", 1, [](Host& h) { h.Invoke(0.4f, [] {}); }, 0.4},
        {"real delayed call, frozen", 0,
         [](Host& h) {
             h.Invoke(
                 0.2f, [] {}, true);
         },
         0.2},
        {"sooner of two", 1,
         [](Host& h) {
             h.Invoke(0.4f, [] {});
             h.StartRoutine(WaitGame(0.1f));
         },
         0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The soonest due time wins, so a wait left by the case before could hide this one's.
        Runtime::Reset();
        Host* host = Make("host")->AddComponent<Host>();
        // Without this step the pending start would make the answer 0, as the end of the test
        // shows.
        driver.Step(); // the host's start has run
        Time::SetScale(c.scale);
        c.start(*host);
        double due = Runtime::SecondsUntilDue();
        // Infinity minus infinity is not a number, so an endless wait is not compared by
        // difference.
        if (std::isinf(c.due))
            EXPECT_TRUE(std::isinf(due)) << due;
        else
            EXPECT_NEAR(due, c.due, 1e-6);
    }
    Runtime::Reset();
    Make("fresh")->AddComponent<Host>();
    EXPECT_EQ(Runtime::SecondsUntilDue(), 0); // its start runs next frame
}

TEST_F(IdleTest, ListenersMayComeAndGoWhileAnEventIsPassedOn) {
    std::vector<std::string> heard;
    int second = 0, added = 0;
    // `first` is captured by reference and gets its value when this call returns, before an event
    // is dispatched.
    int first = App::AddEventListener([&](const SDL_Event&) {
        heard.push_back("first");
        App::RemoveEventListener(first); // itself
        App::RemoveEventListener(second);
        // This listener has already removed itself, yet still uses its captures here, so
        // dispatching must keep it alive until its call returns. The new listener waits for the
        // next event.
        added = App::AddEventListener([&](const SDL_Event&) { heard.push_back("added"); });
    });
    second = App::AddEventListener([&](const SDL_Event&) { heard.push_back("second"); });
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    App::DispatchEvent(event);
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    App::DispatchEvent(event);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "added"}));
    App::RemoveEventListener(added);
    App::DispatchEvent(event);
    EXPECT_EQ(heard.size(), 2u);
}
