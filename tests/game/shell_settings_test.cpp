// The settings window and the tutorial, by taps on the title and over a loaded main scene.
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SurfaceBackend.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Widget.h"
#include "game/common/UI_PopMessageWindow.h"
#include "game/scenes/CommonTemplates.h"
#include "game/shell/Title_Manager.h"
#include "game/shell/TutorialManager.h"
#include "game/shell/UI_SettingWindow.h"
#include "tests/game/shell_fixture.h"
#include "tests/support/FakeWorldMap.h"

namespace {

using kelm::test::ShellTest;

// Taps named buttons through the fixture's driver, then checks the effect where it lands: mixer
// levels, save files, label texts and the set of loaded scenes. Each test starts with the title
// open and the settings window already popped in. The helpers look everything up anew on each
// call, because a language change can replace the title while a test runs. Language indices run
// through the tests: 0 is Korean, 1 is English (the starting one) and 2 is Japanese.
class SettingsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Open(ShellScenes::Title);
        Press("ClickSetting");
        driver.RunFor(0.4); // pop-in
    }
    // Don't keep this reference across a language change that rebuilds the title, since it would
    // still name the old title's window.
    UI_SettingWindow& Window() { return *Title_Manager::instance->settingWindow; }
    // A missing button gives an empty text, but a button that exists must have a "Label" child
    // with a label on it.
    static std::string Caption(std::string_view button) {
        engine::Object* o = engine::Object::Find(button);
        return o ? o->FindChild("Label")->GetComponent<engine::Label>()->Text() : "";
    }
    static float Decibels(const char* parameter) {
        // Starts at a value no test expects, so a failed read cannot pass for a real level.
        float db = 1;
        EXPECT_TRUE(engine::AudioMixer::GetFloat(parameter, db));
        return db;
    }
    // Reads the file back instead of DataManager::settingData, so it shows what was written and
    // not just what is in memory.
    static SettingData SavedSettings() {
        SettingData saved;
        engine::SaveStore::Load(DataManager::SettingFile, saved, SettingData{});
        return saved;
    }
    // The two frames at the end let the choice take effect: a new title, or the question when the
    // main scene is loaded.
    void ChooseLanguage(int i) {
        Press("ClickLangaugeChange");
        Press("ClickLangauge_" + std::to_string(i));
        driver.Step(2);
    }
    // Null while the tutorial scene is not loaded; the manager is expected on the scene's first
    // root object.
    TutorialManager* Tutorial() {
        engine::Scene* scene = engine::SceneManager::Get(ShellScenes::Tutorial);
        return scene ? scene->Root(0)->GetComponent<TutorialManager>() : nullptr;
    }
};

TEST_F(SettingsTest, SlidersSetTheMixerAtOnceAndCloseSavesBothVolumes) {
    ASSERT_TRUE(Window().IsShown());
    EXPECT_EQ(Window().slider_BGM->Value(), 1.0f);
    Press("SliderBGM"); // the middle of the track
    EXPECT_NEAR(DataManager::settingData.value_BGM, 0.5f, 0.01f);
    // Half the track is -20 dB, not the roughly -6 dB that 20*log10(0.5) would give. The bottom of
    // the slider is -80 dB.
    EXPECT_NEAR(Decibels("BGM_Volume"), -20.0f, 0.5f);
    Window().slider_SFX->SetValue(0);
    EXPECT_EQ(Decibels("SFX_Volume"), -80.0f);
    EXPECT_FALSE(engine::SaveStore::Exists(DataManager::SettingFile)); // moved, not yet saved

    Press("Close");
    EXPECT_FALSE(Window().IsShown());
    SettingData saved = SavedSettings();
    EXPECT_NEAR(saved.value_BGM, 0.5f, 0.01f);
    EXPECT_EQ(saved.value_SFX, 0.0f);

    // The title applies the saved volumes when it opens again.
    engine::AudioMixer::Reset();
    Open(ShellScenes::Title);
    // The reset cleared what the slider had set, so this level must have been applied again while
    // the title opened.
    EXPECT_EQ(Decibels("SFX_Volume"), -80.0f);
}

TEST_F(SettingsTest, ALanguageChosenOnTheTitleAppliesAtOnceAndIsSaved) {
    EXPECT_EQ(Window().label_langauge->Text(), "English");
    EXPECT_EQ(Caption("ClickNewGame"), "New Game");
    ChooseLanguage(2);
    EXPECT_EQ(SavedSettings().LanguageIndex, 2);
    // Stops the test here if no title came back, as Window() dereferences the instance unchecked.
    ASSERT_TRUE(Title_Manager::instance);
    EXPECT_FALSE(Window().IsShown()); // a fresh title
    EXPECT_EQ(Caption("ClickNewGame"), "ニューゲーム");
    EXPECT_EQ(Window().label_langauge->Text(), "日本語");
    // Every screen's labels and every view made from a template from now on take the language's font.
    const engine::Font* japanese = FontManager::LanguageFonts()[2];
    engine::Object* caption = engine::Object::Find("ClickNewGame")->FindChild("Label");
    EXPECT_EQ(caption->GetComponent<engine::Label>()->GetFont(), japanese);
    engine::Object* made =
        engine::Templates::Instantiate(CommonTemplates::PushButton, engine::Object::Find("UI Root"));
    EXPECT_EQ(made->FindChild("Label")->GetComponent<engine::Label>()->GetFont(), japanese);
}

TEST_F(SettingsTest, TheLanguageChooserIsAPanelOverTheWindowNotAHole) {
    Press("ClickLangaugeChange");
    driver.RunFor(0.4);
    // The screen size is shared state, so it is kept here and put back once the 1920 by 1080
    // picture is drawn.
    engine::Vec2 before = engine::Screen::Size();
    engine::SurfaceBackend surface(1920, 1080);
    engine::DrawList list;
    engine::Renderer::Collect(list, surface.ScreenSize());
    surface.Present(list, engine::Renderer::kBackground);
    engine::Screen::SetSize(before);
    // Beside the language buttons, inside the chooser's frame: its backdrop, not black.
    engine::Color back = surface.PixelAt(705, 540);
    // Black sums to 0; passing needs the three channels to average above 0.1.
    EXPECT_GT(back.r + back.g + back.b, 0.3f) << back.r << "," << back.g << "," << back.b;
}

TEST_F(SettingsTest, OverTheMainSceneTheLanguageChangeAsksFirst) {
    // Loaded beside the title, so the settings window stays up and can still be tapped.
    engine::SceneManager::LoadAdditive(ShellScenes::Main);
    driver.Step(1);
    ChooseLanguage(0);
    UI_PopMessageWindow& prompt = *Window().messageWindow;
    ASSERT_TRUE(prompt.IsShown());
    driver.RunFor(0.5);
    Press("ButtonNo");
    // No leaves the language at English, index 1.
    EXPECT_EQ(DataManager::LanguageIndex(), 1);
    EXPECT_TRUE(Loaded(ShellScenes::Main));

    // The world looked at during a battle stops game time; the change brings it back.
    ChooseLanguage(0);
    driver.RunFor(0.5);
    // Stopped only after the wait, so the prompt has popped in while game time still ran.
    engine::Time::SetScale(0);
    Press("ButtonYes");
    driver.Step(1);
    EXPECT_EQ(DataManager::LanguageIndex(), 0);
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_FALSE(Loaded(ShellScenes::Main));
    EXPECT_TRUE(Loaded(ShellScenes::Title));
    EXPECT_EQ(Caption("ClickNewGame"), "새 게임");
}

TEST_F(SettingsTest, TutorialPagesLoopAndClosingMarksItSeen) {
    // Installed before the tutorial opens, so it sees both changes: closed while the tutorial is
    // up, open again after it.
    kelm::test::FakeWorldMap world;
    world.Install();
    Press("ClickTutorial");
    driver.Step(2);
    ASSERT_TRUE(Loaded(ShellScenes::Tutorial));
    EXPECT_TRUE(Loaded(ShellScenes::Title)); // over it, not instead
    TutorialManager* tutorial = Tutorial();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(world.Open());
    auto page = [&] { return tutorial->label_Index->Text(); };
    EXPECT_EQ(page(), "1/3");
    EXPECT_EQ(tutorial->label_Tutorial->Text(), "Guard the castle and beat the boss.");
    // Each row goes on from the page the last one left: back from 1/3 wraps to 3/3, and next from
    // 3/3 wraps to 1/3.
    struct Step {
        const char* button;
        const char* expected;
    } steps[] = {{"ClickPrev", "3/3"},
                 {"ClickNext", "1/3"},
                 {"ClickNext", "2/3"},
                 {"ClickNext", "3/3"},
                 {"ClickNext", "1/3"}};
    for (const Step& s : steps) {
        Press(s.button);
        EXPECT_EQ(page(), s.expected) << s.button;
    }
    // The page number is right straight after a tap, but the text needs this time to reach full
    // scale.
    driver.RunFor(0.2);
    EXPECT_EQ(tutorial->label_Tutorial->GetTransform().localScale.x, 1.0f); // grown back in

    Press("ClickBack");
    // The scene goes away within this frame, so the tutorial pointer must not be used from here
    // on.
    driver.Step(1);
    EXPECT_FALSE(Loaded(ShellScenes::Tutorial));
    EXPECT_TRUE(world.Open());
    CommonData saved;
    // The flag is checked in the file and in memory, as either could be set without the other.
    engine::SaveStore::Load(DataManager::CommonFile, saved, CommonData{});
    EXPECT_TRUE(saved.isViewTutorial);
    EXPECT_TRUE(DataManager::commonData.isViewTutorial);
}

} // namespace
