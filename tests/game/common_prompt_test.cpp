// The message window: its callbacks, looks, pop-in and the world map's tile-click flag.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/InputSimulator.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "game/common/UI_Button.h"
#include "game/common/UI_Common_Manager.h"
#include "game/common/UI_PopMessageWindow.h"
#include "game/text/UIData.h"
#include "tests/game/common_fixture.h"

namespace {

// Drives one message window through its Init and Click calls and looks at what is shown, which
// callback ran and what became of the world's tile-click flag. An Init call looks up the title by
// number and the message by key, keeps the callback, shows the window and closes the flag; Yes
// hides the window and runs the callback once, while No hides it and drops the callback. The
// opening animation runs on game time, so tests that look at it move the driver forward first.
class PromptTest : public kelm::test::CommonTest {
protected:
    void SetUp() override {
        // Must come first: it registers the window template and makes the root the window is
        // placed under.
        CommonTest::SetUp();
        engine::Object* o = engine::Templates::Instantiate(CommonTemplates::PopMessageWindow, uiRoot);
        window = o->GetComponent<UI_PopMessageWindow>();
    }
    // The part that is switched on and off. The window component can still be called while this is
    // hidden.
    engine::Object& Shown() const { return *window->OBJ_MyObject; }

    UI_PopMessageWindow* window = nullptr;
};

TEST_F(PromptTest, NoDropsTheCallbackAndALaterIntPromptRunsOnlyItsOwnWithItsValue) {
    int voidRuns = 0;
    std::vector<int> intRuns;
    EXPECT_FALSE(Shown().ActiveSelf()); // a window made from the template starts hidden
    window->InitYesNo(true, 1004, "WarningNewGame", [&] { ++voidRuns; });
    EXPECT_TRUE(Shown().ActiveSelf());
    window->ClickNo();
    EXPECT_FALSE(Shown().ActiveSelf());

    // This form keeps a value beside the callback, and Yes hands it over: 7 arrives in intRuns.
    // voidRuns staying 0 shows that No let go of the first callback.
    window->InitYesNo(
        false, 1006, "GetEquipAble", [&](int i) { intRuns.push_back(i); }, 7);
    window->ClickYes();
    EXPECT_EQ(voidRuns, 0);
    EXPECT_EQ(intRuns, std::vector<int>{7});
    EXPECT_FALSE(Shown().ActiveSelf());

    // Run once: a second Yes only closes.
    window->ClickYes();
    EXPECT_EQ(intRuns.size(), 1u);
}

TEST_F(PromptTest, TheMessageWrapsAtTheWidthOfItsFrame) {
    SetLanguage(1); // English
    window->InitYesNo(true, 1004, "WarningNewGame", [] {});
    engine::Label& comment = *window->label_Comment;
    engine::Widget& frame = *window->sprite_Window;
    // The line counts below hold only for this exact sentence, so the test stops here if the table
    // gives another.
    ASSERT_EQ(comment.Text(), "Your current run will be deleted. Start a new game?");
    EXPECT_EQ(comment.Layout().lines.size(), 1u) << "the frame is wide enough for one line";
    // The margin is kept on both sides, hence twice.
    EXPECT_LE(comment.MeasuredSize().x, frame.Size().x - 2 * UI_PopMessageWindow::CommentMargin);

    frame.SetSize({600, frame.Size().y});
    // Opened again because the wrap width is taken from the frame when a prompt opens; the same
    // sentence then needs two lines.
    window->InitYesNo(true, 1004, "WarningNewGame", [] {});
    EXPECT_EQ(comment.MaxWidth(), 600 - 2 * UI_PopMessageWindow::CommentMargin);
    EXPECT_EQ(comment.Layout().lines.size(), 2u);
}

TEST_F(PromptTest, APromptOpenedFromAYesHandlerKeepsItsOwnCallback) {
    int secondRuns = 0;
    window->InitYesNo(true, 1004, "WarningNewGame",
                      [&] { window->InitYesNo(false, 1006, "GetEquipAble", [&] { ++secondRuns; }); });
    // Yes has to hide the window and let go of its callback before running it. The handler opens
    // the second prompt during this call, and hiding or clearing afterwards would wipe out that
    // new prompt.
    window->ClickYes();
    EXPECT_TRUE(Shown().ActiveSelf());
    EXPECT_EQ(secondRuns, 0);
    window->ClickYes();
    EXPECT_EQ(secondRuns, 1);
    EXPECT_FALSE(Shown().ActiveSelf());
}

TEST_F(PromptTest, ClosingGivesTheTileClickFlagBackAsItWasWhenThePromptOpened) {
    struct Case {
        bool before;
        bool closeWithYes;
    };
    for (Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "before " << c.before << " yes " << c.closeWithYes);
        // Installs a fresh world for each case, so no flag value carries over from the one before.
        FakeWorld(c.before);
        window->InitYesNo(true, 1004, "NoneRewardCard", [] {});
        EXPECT_FALSE(world.Open());
        // A second prompt over the first does not forget the value from before the first.
        window->InitOK(1004, "NoneRewardCard");
        EXPECT_FALSE(world.Open());
        if (c.closeWithYes)
            window->ClickYes();
        else
            window->ClickNo();
        // With a flag of true, the first prompt remembers true and sets false. If the second
        // prompt remembered again, it would store that false and the map would stay closed.
        EXPECT_EQ(world.Open(), c.before);
    }
    // Without a world map nothing is touched.
    WorldHooks::Reset();
    // There is nothing to compare here: the test passes if opening and closing run through with no
    // hooks installed.
    window->InitOK(1004, "NoneRewardCard");
    window->ClickOK();
}

TEST_F(PromptTest, WarningsAndQuestionsDifferInTitleColourAndYesLook) {
    // The first argument picks the look: true gives the red title and red Yes of a warning, false
    // the orange title and blue Yes of a question.
    window->InitYesNo(true, 1004, "WarningNewGame", [] {});
    EXPECT_EQ(window->label_Title->Text(), "Warning");
    EXPECT_EQ(window->label_Comment->Text(), "Your current run will be deleted. Start a new game?");
    EXPECT_EQ(window->label_Title->color, UIData::SetColor(UIData::LabelColor::Red));
    EXPECT_EQ(window->ButtonYes->sprite_Button->spriteName, CommonTemplates::RedButtonSprite);
    EXPECT_EQ(window->ButtonYes->label_Comment->color, UIData::SetColor(UIData::LabelColor::Button_Red));

    window->InitYesNo(
        false, 1006, "GetEquipAble", [](int) {}, 3);
    EXPECT_EQ(window->label_Title->Text(), "New equipment");
    EXPECT_EQ(window->label_Title->color, UIData::SetColor(UIData::LabelColor::Orange));
    EXPECT_EQ(window->ButtonYes->sprite_Button->spriteName, CommonTemplates::BlueButtonSprite);

    // Missing rows show the string table's error line.
    window->InitOK(9999, "NoSuchMessage");
    EXPECT_NE(window->label_Title->Text().find("UI:9999"), std::string::npos);
    EXPECT_NE(window->label_Comment->Text().find("Message:NoSuchMessage"), std::string::npos);
    // InitOK has no such argument and uses the orange title.
    EXPECT_EQ(window->label_Title->color, UIData::SetColor(UIData::LabelColor::Orange));
}

TEST_F(PromptTest, AWindowMadeUnderAHiddenPanelStartsHiddenAndItsFirstWarningShowsTheRedYes) {
    engine::Object* panel = uiRoot->CreateChild("Panel");
    // The panel is off before the copy is made, so the window's parts are not created until the
    // panel is switched on.
    panel->SetActive(false);
    auto* late = engine::Templates::Instantiate(CommonTemplates::PopMessageWindow, panel)
                     ->GetComponent<UI_PopMessageWindow>();
    panel->SetActive(true);
    EXPECT_FALSE(late->OBJ_MyObject->ActiveSelf());
    late->InitYesNo(true, 1004, "WarningNewGame", [] {});
    EXPECT_TRUE(late->OBJ_MyObject->ActiveSelf());
    // Red must survive the first showing: whatever the button sets up when it is created may not
    // overwrite the colour and text given by InitYesNo.
    EXPECT_EQ(late->ButtonYes->label_Comment->color, UIData::SetColor(UIData::LabelColor::Button_Red));
    EXPECT_EQ(late->ButtonYes->label_Comment->Text(), "Yes");
}

TEST_F(PromptTest, ThePopInRunsOnGameTimeAndTheButtonsBounceInAfterIt) {
    window->InitYesNo(true, 1004, "WarningNewGame", [] {});
    engine::Transform& frame = window->sprite_Window->GetTransform();
    EXPECT_FLOAT_EQ(frame.localScale.x, 0.5f);
    EXPECT_EQ(window->widget_YesNo->Alpha(), 0.0f);

    // With game time stopped, 30 frames leave the frame at its starting scale of 0.5. The scale is
    // global, so it is set back to 1 before the timed part.
    engine::Time::SetScale(0);
    driver.Step(30);
    EXPECT_FLOAT_EQ(frame.localScale.x, 0.5f);
    engine::Time::SetScale(1);

    // Read while the buttons are still invisible and at rest, before the bounce lifts them.
    float restY = window->widget_YesNo->GetTransform().localPosition.y;
    driver.RunFor(0.35); // the pop-in is over; the buttons wait 0.15 s more
    EXPECT_NEAR(frame.localScale.x, 1.0f, 1e-4f);
    EXPECT_EQ(window->widget_YesNo->Alpha(), 0.0f);
    // Now 0.5 s in all: 0.35 for the pop-in and 0.15 of waiting. The buttons have just become
    // visible and start above their resting place; another 0.3 s brings them down to it.
    driver.RunFor(0.15); // the bounce is under way
    EXPECT_EQ(window->widget_YesNo->Alpha(), 1.0f);
    EXPECT_GT(window->widget_YesNo->GetTransform().localPosition.y, restY);
    // The OK group stays invisible in a Yes/No prompt.
    EXPECT_EQ(window->widget_OK->Alpha(), 0.0f);
    driver.RunFor(0.3);
    EXPECT_NEAR(window->widget_YesNo->GetTransform().localPosition.y, restY, 1e-3f);

    window->ClickNo();
    EXPECT_EQ(window->widget_YesNo->Alpha(), 0.0f);
}

TEST_F(PromptTest, ClosingMidBounceLeavesTheButtonsWhereTheyBelong) {
    // Taken before any prompt opens, as the true resting height.
    float restY = window->widget_YesNo->GetTransform().localPosition.y;
    window->InitYesNo(true, 1004, "WarningNewGame", [] {});
    driver.RunFor(0.5); // the bounce is under way
    // Makes sure the close really falls in the middle of the bounce; with the buttons already at
    // rest, the test would prove nothing.
    ASSERT_GT(window->widget_YesNo->GetTransform().localPosition.y, restY + 1);
    window->ClickNo();
    // If closing left the buttons lifted, this opening would take the lifted height as their
    // resting place, and they would end too high.
    window->InitYesNo(true, 1004, "WarningNewGame", [] {});
    driver.RunFor(1.0);
    EXPECT_NEAR(window->widget_YesNo->GetTransform().localPosition.y, restY, 1e-3f);
}

TEST_F(PromptTest, TappingYesRunsTheCallbackAfterThePress) {
    int runs = 0;
    window->InitYesNo(true, 1004, "WarningNewGame", [&] { ++runs; });
    // The buttons become visible at about 0.5 s, so the tap waits until they are there.
    driver.RunFor(0.6);
    ASSERT_TRUE(engine::InputSimulator::TapOn("ButtonYes"));
    // Gives the press time to finish, as the callback runs after it and not at the moment of the
    // tap.
    driver.RunFor(0.5);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(Shown().ActiveSelf());
}

TEST_F(PromptTest, TheCommonManagerHidesItsWindowAndServesTheRunStatePrompt) {
    // Installed before the scene loads, so that a change of the flag during the manager's creation
    // would be noticed.
    FakeWorld(true);
    engine::SceneManager::Register("CommonManagerTest", [](engine::Scene& scene) {
        engine::Object* root = scene.CreateObject("UI Root");
        root->AddComponent<engine::UIRoot>();
        engine::Object* w = engine::Templates::Instantiate(CommonTemplates::PopMessageWindow, root);
        auto* manager = root->AddComponent<UI_Common_Manager>();
        manager->PopMessageWindow = w->GetComponent<UI_PopMessageWindow>();
        // Shown, as a scene may leave it, until the manager hides it.
        w->GetComponent<UI_PopMessageWindow>()->OBJ_MyObject->SetActive(true);
    });
    engine::SceneManager::LoadAdditive("CommonManagerTest");
    // The scene's builder shows the window after adding the manager, so the hiding checked below
    // can only have happened after the builder ran.
    driver.Step();
    UI_Common_Manager* manager = UI_Common_Manager::instance.Get();
    ASSERT_NE(manager, nullptr);
    UI_PopMessageWindow* shared = manager->PopMessageWindow.Get();
    EXPECT_FALSE(shared->OBJ_MyObject->ActiveSelf());
    // Hiding at creation is no close: the world's flag stays as it was.
    EXPECT_TRUE(world.Open());

    // The manager fills this hook, through which other code can open the shared window without
    // knowing it. The test stops if it is empty, because calling an empty function would throw.
    ASSERT_TRUE(RunStateHooks::popMessageYesNoInt);
    int worn = -1;
    RunStateHooks::popMessageYesNoInt(
        false, 1006, "GetEquipAble", [&](int i) { worn = i; }, 4);
    EXPECT_TRUE(shared->OBJ_MyObject->ActiveSelf());
    EXPECT_FALSE(world.Open());
    // Yes hands 4 to the callback, replacing the -1 that stands for not called, and gives the flag
    // back as true.
    shared->ClickYes();
    EXPECT_EQ(worn, 4);
    EXPECT_TRUE(world.Open());
}

} // namespace
