// The speech bubble: hidden until a line is shown, beside the figure on the side asked for, and
// gone again after the named duration.
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRoot.h"
#include "engine/world/Camera.h"
#include "game/shell/UI_Dialog_Manager.h"
#include "tests/game/shell_fixture.h"

namespace {

// Checks the speech bubble across two cameras: the world camera that sees the speaking figure and
// the UI camera that sees the bubble. SetUp publishes the world camera through RunStateHooks
// before it makes the panel. The tests then call ShowDialog, move time on with the driver and read
// alpha, text and place.
class DialogTest : public kelm::test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        engine::Object* camObj = Make("World Camera");
        camObj->transform.localPosition = {0, 0, -100};
        camera = camObj->AddComponent<engine::Camera>();
        camera->orthographicSize = 4;
        // Captures the fixture and reads its field at each call, so the hook must not be called
        // once this test object is gone.
        RunStateHooks::worldCamera = [this] { return camera; };
        engine::Object* ui = Make("UI Root");
        ui->AddComponent<engine::UIRoot>();
        dialog =
            engine::Templates::Instantiate(ShellScenes::DialogPanel, ui)->GetComponent<UI_Dialog_Manager>();
        driver.Step(1);
    }
    float Alpha() const { return dialog->widget_Dialog->Alpha(); }
    // The bubble's screen point.
    engine::Vec3 BubbleOnScreen() const {
        engine::Camera* ui = engine::UIRoot::Main()->GetCamera();
        return ui->WorldToScreenPoint(dialog->widget_Dialog->GetTransform().Position());
    }

    engine::Camera* camera = nullptr;
    UI_Dialog_Manager* dialog = nullptr;
};

TEST_F(DialogTest, ALineShowsBesideItsFigureForTheNamedDurationOnTheSideAsked) {
    EXPECT_EQ(UI_Dialog_Manager::instance.Get(), dialog);
    EXPECT_EQ(Alpha(), 0.0f); // nothing shows it by itself
    driver.RunFor(5);
    EXPECT_EQ(Alpha(), 0.0f);

    struct Case {
        bool isPlayer;
        engine::Vec3 figure;
        engine::Pivot pivot;
        float labelX;
    } cases[] = {{true, {-2, 1, 0}, engine::Pivot::Left, -50}, {false, {3, -1, 0}, engine::Pivot::Right, 50}};
    // One panel serves both cases in turn, so the second also proves that pivot and offset switch
    // over from the first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isPlayer);
        dialog->ShowDialog(1, c.figure, c.isPlayer);
        EXPECT_EQ(dialog->label_Dialog->Text(), "Halt right there!");
        EXPECT_EQ(dialog->label_Dialog->pivot, c.pivot);
        EXPECT_EQ(dialog->label_Dialog->GetTransform().localPosition.x, c.labelX);
        // Each point goes through its own camera, because only screen pixels are common to both;
        // one pixel of difference is allowed. No frame has run since ShowDialog, so the bubble
        // must be placed at once.
        engine::Vec3 want = camera->WorldToScreenPoint(c.figure), got = BubbleOnScreen();
        EXPECT_NEAR(got.x, want.x, 1);
        EXPECT_NEAR(got.y, want.y, 1);
        // The checks fall at 0.2 s, when it must be fully shown, at 0.2 + 2.6 = 2.8 s, and at 3.2
        // s, just past the end.
        driver.RunFor(0.2);
        EXPECT_EQ(Alpha(), 1.0f);
        EXPECT_EQ(dialog->widget_Dialog->GetTransform().localScale.x, 1.0f);
        driver.RunFor(2.6); // 2.8 s of the 3
        EXPECT_EQ(Alpha(), 1.0f);
        driver.RunFor(0.4);
        EXPECT_EQ(Alpha(), 0.0f);
    }
}

TEST_F(DialogTest, ANewLineGetsItsWholeTimeEvenWhenTheOldOneWasAboutToHide) {
    dialog->ShowDialog(1, {0, 0, 0}, true);
    // The first line would hide at 3 s, only 0.5 s into the second. The check at 5 s in all is 2.5
    // s into the second line, so a hide left over from the first would show up there.
    driver.RunFor(2.5);
    dialog->ShowDialog(2, {0, 0, 0}, false);
    driver.RunFor(2.5); // past the first line's end
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(dialog->label_Dialog->Text(), "Stand aside.");
    driver.RunFor(1);
    EXPECT_EQ(Alpha(), 0.0f);
}

} // namespace
