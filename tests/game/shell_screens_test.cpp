// The shell's screens in Korean, English and Japanese with the real faces: every shown text is a
// real text that fits its button or frame; with KELM_SCREENSHOT_DIR set each screen is kept as a PNG.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/UIRoot.h"
#include "engine/world/Camera.h"
#include "engine/world/FigureRig.h"
#include "game/shell/UI_Dialog_Manager.h"
#include "game/text/UI_Font.h"
#include "game/world/DicCard.h"
#include "game/world/GameDic_Manager.h"
#include "game/world/UI_Inventory_Manager.h"
#include "tests/game/shell_fixture.h"
#include "tests/support/KeptFigureTemplate.h"

namespace {

using kelm::test::ShellTest;

// Takes the shell's screens through three languages with the real font faces, checking the labels
// and keeping pictures when asked. Each test sets the language, brings up a screen, lets it settle
// and calls Shot, which reads the labels of the loaded scenes and then takes the screenshot. The
// position in this list is also the LanguageIndex and the index into the font list, so the order
// must stay the same in all three. The real faces are a global switch, which the fixture turns on
// and puts back.
const char* const kLanguageCodes[] = {"ko", "en", "ja"};

class ShellScreensTest : public ShellTest {
protected:
    void SetUp() override {
        // Remembered because the switch is global and would otherwise carry over into later tests.
        // It is turned on before the base set-up, so that whatever is built there already meets
        // the real faces.
        realFaces = engine::FontLibrary::RealFaces();
        engine::FontLibrary::SetRealFaces(true);
        ShellTest::SetUp();
    }
    void TearDown() override {
        ShellTest::TearDown();
        engine::FontLibrary::SetRealFaces(realFaces);
    }

    // Every label that shows: a text of the tables (no error line) in the language's face (the
    // language names in their own), and no wider than the sprite of the button or box it sits on.
    static void ExpectReadable(const std::string& screen) {
        // Taken from the language set at this moment, so a test must set the language and refresh
        // its labels before it calls Shot.
        const engine::Font* face =
            FontManager::LanguageFonts()[static_cast<size_t>(DataManager::LanguageIndex())];
        // Goes through every loaded scene and not just the newest, because the inventory is loaded
        // on top of the title.
        for (size_t s = 0; s < engine::SceneManager::LoadedCount(); ++s) {
            engine::Scene* scene = engine::SceneManager::LoadedAt(s);
            for (size_t r = 0; r < scene->RootCount(); ++r) {
                for (engine::Label* label : scene->Root(r)->GetComponentsInChildren<engine::Label>()) {
                    // Labels too faint to be seen are skipped before any check, so leftover text
                    // on hidden widgets cannot fail a screen.
                    if (label->EffectiveAlpha() < engine::Widget::kMinVisibleAlpha) continue;
                    const std::string& name = label->GetObject().Name();
                    EXPECT_EQ(label->Text().find("Error"), std::string::npos) << screen << " " << name;
                    if (!label->GetObject().GetComponent<UI_Font>()) {
                        EXPECT_EQ(label->GetFont(), face) << screen << " " << name;
                    }
                    engine::Object* parent = label->GetObject().Parent();
                    auto* back = parent ? parent->GetComponent<engine::SpriteWidget>() : nullptr;
                    // A label at the root of a scene, or under a parent without a sprite, has no
                    // box to fit, so its width goes unchecked.
                    if (!back) continue;
                    // The 16 units are a margin over both sides together: on a button 200 wide the
                    // text may measure up to 184. Only the width is compared, not the height.
                    EXPECT_LE(label->MeasuredSize().x, back->width - 16)
                        << screen << " " << parent->Name() << ": \"" << label->Text() << "\"";
                }
            }
        }
    }
    void Shot(const std::string& screen, int language) {
        SCOPED_TRACE(screen);
        // The checks do not stop the test, so a screen that fails them still gets its picture,
        // named for example "title_ko".
        ExpectReadable(screen);
        engine::Renderer::ScreenshotIfEnabled(screen + "_" + kLanguageCodes[language]);
    }

    // The dictionary's title, read between the two choosers and the OK button of the same row,
    // is covered by none of them.
    static void ExpectTitleClearOfTheTopRow() {
        engine::Object* panel = engine::Object::Find("PanelDic");
        ASSERT_TRUE(panel);
        engine::Object* title = panel->FindChild("Title");
        const engine::Label* label = title->GetComponent<engine::Label>();
        // Local x positions are compared directly, which holds only while the title and the three
        // widgets share one parent space and are centred on their positions.
        float x = title->transform.localPosition.x, half = label->MeasuredSize().x / 2;
        for (const char* name : {"PopupListCardJob", "PopupListEquip", "ClickOK"}) {
            engine::Object* o = panel->FindChild(name);
            ASSERT_TRUE(o) << name;
            float ox = o->transform.localPosition.x,
                  ohalf = o->GetComponent<engine::SpriteWidget>()->width / 2;
            // Clear means wholly to the left or wholly to the right; edges that just touch pass. A
            // title at 0 measuring 300 ends at 150, and a button at 400 with width 200 begins at
            // 300, so the first half holds.
            EXPECT_TRUE(x + half <= ox - ohalf || x - half >= ox + ohalf)
                << "\"" << label->Text() << "\" under " << name;
        }
    }

    bool realFaces = false;
};

TEST_F(ShellScreensTest, TitleSettingsTutorialAndLoadingInEveryLanguage) {
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(kLanguageCodes[language]);
        // Set before the scene is opened, so that its texts are built in this language.
        DataManager::settingData.LanguageIndex = language;
        SaveRun(); // Continue shows
        Open(ShellScenes::Title);
        driver.RunFor(0.5);
        Shot("title", language);

        Press("ClickSetting");
        driver.RunFor(0.4);
        Shot("settings", language);
        Press("ClickLangaugeChange");
        Shot("settings_language", language);
        // The language list is put away first, so that it does not end up in the tutorial's
        // picture.
        Press("ClickSelectLangaugeClose");

        Press("ClickTutorial");
        driver.RunFor(0.5);
        Shot("tutorial", language);

        Open(ShellScenes::Loading);
        driver.RunFor(0.4);
        Shot("loading", language);
    }
}

TEST_F(ShellScreensTest, TheDialogBubbleInEveryLanguage) {
    engine::Object* camObj = Make("World Camera");
    camObj->transform.localPosition = {0, 0, -100};
    auto* camera = camObj->AddComponent<engine::Camera>();
    RunStateHooks::worldCamera = [camera] { return camera; };
    engine::Object* ui = Make("UI Root");
    ui->AddComponent<engine::UIRoot>();
    auto* dialog =
        engine::Templates::Instantiate(ShellScenes::DialogPanel, ui)->GetComponent<UI_Dialog_Manager>();
    ui->AddComponent<FontManager>();
    driver.Step(1);
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(kLanguageCodes[language]);
        DataManager::settingData.LanguageIndex = language;
        // The panel is kept through all three languages instead of being loaded anew, so its
        // labels must be given the new face by hand. Without this they would keep the previous one
        // and fail the face check.
        ui->GetComponent<FontManager>()->ChangeFont(*ui);
        dialog->ShowDialog(1, {-3, 1, 0}, true);
        // Long enough for the bubble to be fully shown and far short of its hiding, so its label
        // is really checked and not skipped as invisible.
        driver.RunFor(0.3);
        Shot("dialog_hero", language);
        dialog->ShowDialog(2, {3, -1, 0}, false);
        driver.RunFor(0.3);
        Shot("dialog_enemy", language);
    }
}

TEST_F(ShellScreensTest, TheInventoryInEveryLanguage) {
    // Made before the template is registered anew below, while the name still stands for the
    // shipped figure.
    kelm::test::KeptFigureTemplate shippedHero("Hero/Knight");
    engine::FigureLook hero;
    hero.helmet = engine::Sprites::Load("Characters/Hero", "Hair_brown");
    hero.armour = {engine::Sprites::Load("Characters/Hero", "Shirt_blue"),
                   engine::Sprites::Load("Characters/Hero", "Sleeves_blue"),
                   engine::Sprites::Load("Characters/Hero", "Trousers_gray")};
    hero.primaryWeapon = engine::Sprites::Load("Characters/Hero", "Stick_brown");
    engine::FigureRig::RegisterTemplate("Hero/Knight", hero);
    for (const char* item : {"Cap", "Mail", "Cloak", "Sword", "Axe", "Dagger", "Greatsword"})
        engine::FigureRig::RegisterItemTemplate(std::string("Items/") + item);
    DataManager::playerData.Init();
    for (int equip : {1, 2, 3, 4, 5, 6, 8})
        DataManager::playerData.AddHaveEquip(equip);
    // These are have-indexes, counted from 1 in the order granted above, not table rows: row 8 has
    // have-index 7. The hero wears the cap and holds the sword in the right hand; 0 leaves a
    // position empty.
    DataManager::playerData.HaveCharacterList[0].equipHaveIndex = {1, 0, 0, 4, 0};
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(kLanguageCodes[language]);
        DataManager::settingData.LanguageIndex = language;
        Open(ShellScenes::Title); // something to lie over
        engine::SceneManager::LoadAdditive(UI_Inventory_Manager::SceneName);
        driver.Step(2);
        Shot("inventory", language);
        // The axe, which is not worn, so the tap brings up the card of the selected item for the
        // second picture.
        ASSERT_TRUE(driver.TapOn("EquipItem_5"));
        driver.Step(2);
        Shot("inventory_select", language);
    }
}

// With the shipped tables: the faces show the real card texts.
TEST_F(ShellScreensTest, TheDictionaryInEveryLanguage) {
    // The root goes back first and the data is reset after it, so that the tables are read again
    // from the shipped files and not kept from the fixture. The language is set later, in the
    // loop, as the reset comes before it.
    engine::Resources::ResetRoot();
    DataManager::Reset();
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(kLanguageCodes[language]);
        DataManager::settingData.LanguageIndex = language;
        Open(ShellScenes::Title);
        Press("ClickShowDic");
        driver.RunFor(0.5);
        Shot("dictionary", language);
        ExpectTitleClearOfTheTopRow();
        GameDic_Manager& dic = *GameDic_Manager::instance;
        // Stops the test here when the grid is empty, since front() on an empty list is undefined.
        ASSERT_FALSE(dic.dicCardList.empty());
        // Calls the entry's handler directly, so the picture does not depend on where the grid has
        // laid it out.
        dic.dicCardList.front()->ClickMe();
        driver.Step(3);
        Shot("dictionary_detail", language);
    }
}

} // namespace
