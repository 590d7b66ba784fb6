// Push buttons on the stepped clocks: the real-time punch and hold, the shared press lock, and
// the lock's release when a press can no longer end by itself.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/InputSimulator.h"
#include "engine/ui/SpriteWidget.h"
#include "game/common/UI_Back.h"
#include "game/common/UI_PushButton.h"
#include "game/scenes/CommonTemplates.h"
#include "tests/game/common_fixture.h"

namespace {

// Fixture for push buttons. Time moves only when the driver steps, at 60 frames a second, so each
// test can look at a chosen moment of a press. The state watched is shared by all buttons: the
// lock GameManager::isButtonClick and the pointer UI_PushButton::current.
class PushButtonTest : public kelm::test::CommonTest {
protected:
    // A bare push button under the widget root that counts its runs.
    UI_PushButton* MakeButton(const std::string& name, float x, int& runs, bool clickScale = true) {
        engine::Object* o = uiRoot->CreateChild(name);
        o->transform.localPosition = {x, 0, 0};
        auto* sprite = o->AddComponent<engine::SpriteWidget>();
        sprite->width = 200;
        sprite->height = 80;
        sprite->AddCollider();
        auto* button = o->AddComponent<UI_PushButton>();
        // With the punch off, the handlers run in the frame of the tap, with no hold to wait for.
        button->isClickScale = clickScale;
        // The counter is captured by reference, so it must outlive the button or at least its last
        // press.
        button->onClick.push_back([&runs] { ++runs; });
        return button;
    }
    // Only queues the tap; a Step has to follow. The ASSERT leaves just this helper when it fails,
    // and the test itself carries on.
    void Tap(UI_PushButton* b, int id = engine::InputSimulator::kMouse) {
        ASSERT_TRUE(engine::InputSimulator::TapOn(b->GetObject(), id));
    }
    // Real seconds since the tap took effect (the tap is applied in the next frame).
    void StepRealSeconds(double seconds) { driver.Step(static_cast<int>(seconds * 60.0 + 0.5)); }
};

TEST_F(PushButtonTest, HandlersRunAfterTheRealTimePunchAndHoldEvenWhenGameTimeStands) {
    int runs = 0;
    UI_PushButton* button = MakeButton("A", 0, runs);
    // Game time stands still, so a punch or hold that ran on it would never end.
    engine::Time::SetScale(0);

    Tap(button);
    driver.Step(); // the tap lands
    // The lock is taken in the very frame the tap lands, well before the handlers run.
    EXPECT_TRUE(GameManager::isButtonClick);
    EXPECT_EQ(runs, 0);
    StepRealSeconds(0.1);
    EXPECT_LT(button->GetTransform().localScale.x, 0.999f); // mid-punch
    // Steps round to whole frames: 6 and then 10 make 16 frames, about 0.267 s. Four more make 20,
    // about 0.333 s, so the handler has to run between those two moments.
    StepRealSeconds(0.17);                                  // 0.27 s after the tap
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(GameManager::isButtonClick);
    StepRealSeconds(0.06); // 0.33 s
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(GameManager::isButtonClick);
    EXPECT_NEAR(button->GetTransform().localScale.x, 1.0f, 1e-4f);
    EXPECT_FALSE(UI_PushButton::current);
}

TEST_F(PushButtonTest, TheTemplatesButtonHasItsTweenLinkFromItsBuildSoItsFirstTapAddsNothing) {
    // A button first shown in play (a viewer's OK) must not add a component on its first tap.
    int runs = 0;
    UI_PushButton* button = CommonTemplates::MakePushButton(
        *uiRoot, "OK", 1, CommonTemplates::BlueButtonSprite, {0, 0, 0}, [&runs] { ++runs; });
    driver.Step();
    // Counted after one frame, so whatever the button adds while starting belongs to the baseline
    // and only the tap can change the number.
    const size_t components = button->GetObject().ComponentCount();
    Tap(button);
    StepRealSeconds(0.4);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(button->GetObject().ComponentCount(), components);
}

TEST_F(PushButtonTest, EveryOtherPushButtonIgnoresTapsDuringThePress) {
    // The buttons are 200 wide and 500 apart, so no tap can hit two of them.
    int runsA = 0, runsB = 0, runsC = 0;
    UI_PushButton* a = MakeButton("A", -500, runsA);
    UI_PushButton* b = MakeButton("B", 0, runsB);
    UI_PushButton* c = MakeButton("C", 500, runsC, /*clickScale=*/false);

    Tap(a);
    driver.Step();
    StepRealSeconds(0.1);
    Tap(b);
    Tap(c);
    // The pressed button is tapped again as well: the lock also holds against its own owner, so
    // runsA stays at 1.
    Tap(a);
    StepRealSeconds(0.4);
    EXPECT_EQ(runsA, 1);
    // By now the lock is free again and B and C still have not run: taps made during a press are
    // dropped, not kept for later.
    EXPECT_EQ(runsB, 0);
    EXPECT_EQ(runsC, 0);

    // Free again: a button without the punch runs in the frame of its tap.
    Tap(c);
    driver.Step();
    EXPECT_EQ(runsC, 1);
    Tap(b);
    StepRealSeconds(0.4);
    EXPECT_EQ(runsB, 1);
}

TEST_F(PushButtonTest, RightAndMiddleMouseButtonsAndDisabledButtonsDoNothing) {
    int runs = 0;
    UI_PushButton* button = MakeButton("A", 0, runs);
    Tap(button, -2);
    Tap(button, -3);
    driver.Step();
    // It is not enough that no handler runs. An ignored tap must not take the lock either, or it
    // would block every other button for a while.
    EXPECT_FALSE(GameManager::isButtonClick);
    button->SetIsEnabled(false);
    Tap(button);
    StepRealSeconds(0.4);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(GameManager::isButtonClick);
}

TEST_F(PushButtonTest, AButtonDestroyedOrPooledMidPressFreesTheLockAndRunsNothing) {
    // Both ways in which a button can vanish during a press. Its own timing can then no longer
    // free the lock, so its removal has to.
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        int runs = 0, otherRuns = 0;
        UI_PushButton* button = MakeButton("A", -400, runs);
        UI_PushButton* other = MakeButton("B", 400, otherRuns);
        Tap(button);
        driver.Step();
        StepRealSeconds(0.2);
        // 13 frames after the tap the press is still running; without this check the test could
        // pass on a press that had already ended.
        ASSERT_TRUE(GameManager::isButtonClick);
        if (destroy) {
            engine::Object::Destroy(&button->GetObject());
        } else {
            button->GetObject().SetActive(false);
        }
        // Gives the removal one frame to take effect before the lock is checked.
        driver.Step();
        EXPECT_FALSE(GameManager::isButtonClick);
        // Longer than a whole press, so a timer that survived the removal would have fired by now.
        StepRealSeconds(0.5);
        EXPECT_EQ(runs, 0);

        Tap(other);
        StepRealSeconds(0.4);
        EXPECT_EQ(otherRuns, 1);
        // The handlers refer to counters that end with this pass, and the next pass builds buttons
        // in the same places. Both buttons therefore go now, and the Step lets the destruction
        // finish.
        engine::Object::Destroy(&other->GetObject());
        if (!destroy) engine::Object::Destroy(&button->GetObject());
        driver.Step();
    }
}

TEST_F(PushButtonTest, APooledButtonComesBackAtItsOwnSizeAndAFailingHandlerLeavesNoButtonRunning) {
    int runs = 0, otherRuns = 0;
    UI_PushButton* button = MakeButton("A", -400, runs);
    UI_PushButton* other = MakeButton("B", 400, otherRuns, /*clickScale=*/false);
    Tap(button);
    driver.Step();
    StepRealSeconds(0.05); // mid-punch
    // Makes sure the punch has really changed the size, or the check after the reactivation would
    // prove nothing.
    ASSERT_LT(button->GetTransform().localScale.x, 0.999f);
    button->GetObject().SetActive(false);
    button->GetObject().SetActive(true);
    // No frame lies in between, so the size is restored by the switching itself. Otherwise a
    // pooled button would come back shrunken.
    EXPECT_NEAR(button->GetTransform().localScale.x, 1.0f, 1e-5f);

    // A handler that throws is logged by the toolkit; the next tap on any button still works.
    engine::Log::SetEcho(false);
    // Put in front of the counting handler, so the exception comes first in the list.
    button->onClick.insert(button->onClick.begin(), [] { throw std::runtime_error("handler failed"); });
    Tap(button);
    StepRealSeconds(0.4);
    engine::Log::SetEcho(true);
    // The pointer has to be cleared on the way out of a failed handler too, or it would still name
    // a button whose run is over.
    EXPECT_FALSE(UI_PushButton::current);
    Tap(other);
    driver.Step();
    EXPECT_EQ(otherRuns, 1);
}

TEST_F(PushButtonTest, TheLockFallsFreeByItselfAndOnSceneLoadsButNeverFreesALaterLock) {
    // With game time stopped, the lock's own time limit has to count real time.
    engine::Time::SetScale(0);
    // Each lock returns a number that identifies its owner. No button is involved here and nobody
    // releases it: it still holds after 0.3 s and has ended by itself at 0.5 s.
    int first = GameManager::LockButtonClick(UI_PushButton::PressSeconds);
    StepRealSeconds(0.3);
    EXPECT_TRUE(GameManager::isButtonClick);
    StepRealSeconds(0.2);
    EXPECT_FALSE(GameManager::isButtonClick);

    int second = GameManager::LockButtonClick(UI_PushButton::PressSeconds);
    GameManager::ReleaseButtonClick(first); // a stale owner
    // Releasing with the first number leaves the second lock alone, because only the number of the
    // current lock can free it.
    EXPECT_TRUE(GameManager::HoldsButtonClick(second));

    engine::SceneManager::Register("CommonLockScene", [](engine::Scene&) {});
    engine::SceneManager::LoadAdditive("CommonLockScene");
    // A single frame is far too short for the time limit, so it is the scene load that frees the
    // lock, even an additive one.
    driver.Step();
    EXPECT_FALSE(GameManager::isButtonClick);
}

TEST_F(PushButtonTest, BackButtonShowsOnInitAndHidesBeforeRunningItsHandler) {
    engine::Object* o = uiRoot->CreateChild("Back");
    auto* widget = o->AddComponent<engine::SpriteWidget>();
    // Starts hidden, so the full alpha after Init can only come from Init.
    widget->SetAlpha(0);
    auto* back = o->AddComponent<UI_Back>();
    back->widget_myWidget = widget;
    // No alpha is negative, so a handler that never ran could not pass as one that saw a hidden
    // button.
    float alphaSeen = -1;
    // The alpha is read inside the handler, because a check after ClickMe could not tell whether
    // the hiding came before or after it.
    back->Init([&] { alphaSeen = widget->Alpha(); });
    EXPECT_EQ(widget->Alpha(), 1.0f);
    back->ClickMe();
    EXPECT_EQ(alphaSeen, 0.0f);
}

} // namespace
