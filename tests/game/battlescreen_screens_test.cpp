// The battle screen drawn in each language (kept as PNGs when KELM_SCREENSHOT_DIR is set): the
// player's turn, and a card lifted over an enemy's zone. Every shown label has a font and a text
// from the tables, and a caption fits the button it sits on.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "game/battle/UI_Battle_CharacterInfo.h"
#include "game/battle/UI_Battle_HP.h"
#include "game/common/UI_PushButton.h"
#include "tests/game/battlescreen_fixture.h"

namespace {

constexpr const char* kLanguageCodes[] = {"ko", "en", "ja"};

class BattleScreenScreensTest : public kelm::test::BattleScreenTest {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        // The labels' default font is chosen once per process: choose it before the real faces
        // are on, so the tests after these keep the one they would have had.
        (void)engine::Label::DefaultFont();
        realFaces = engine::FontLibrary::RealFaces();
        engine::FontLibrary::SetRealFaces(true);
    }
    void TearDown() override {
        BattleScreenTest::TearDown();
        engine::FontLibrary::SetRealFaces(realFaces);
    }
    static void ExpectReadable(const std::string& screen) {
        engine::Object* root = engine::Object::Find("UI Root");
        ASSERT_NE(root, nullptr);
        for (engine::Label* label : root->GetComponentsInChildren<engine::Label>()) {
            if (label->EffectiveAlpha() < engine::Widget::kMinVisibleAlpha || label->Text().empty()) continue;
            const std::string& name = label->GetObject().Name();
            EXPECT_EQ(label->Text().find("Error"), std::string::npos) << screen << " " << name;
            EXPECT_NE(label->GetFont(), nullptr) << screen << " " << name;
            engine::Object* parent = label->GetObject().Parent();
            if (!parent || !parent->GetComponent<UI_PushButton>()) continue;
            auto* back = parent->GetComponent<engine::SpriteWidget>();
            EXPECT_LE(label->MeasuredSize().x, back->width - 16)
                << screen << " " << parent->Name() << ": \"" << label->Text() << "\"";
        }
    }
    static void Shot(const std::string& screen, int language) {
        SCOPED_TRACE(screen);
        ExpectReadable(screen);
        engine::Renderer::ScreenshotIfEnabled("battle_" + screen + "_" + kLanguageCodes[language]);
    }
    bool realFaces = false;
};

TEST_F(BattleScreenScreensTest, ThePlayersTurnAndALiftedCardInEveryLanguage) {
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(kLanguageCodes[language]);
        SetLanguage(language);
        StartMain();
        StartBattle(1113);  // three zombies
        driver.RunFor(1.5); // the banner has faded
        Shot("turn", language);

        // An enemy's pop-ups: its intent and its powers.
        ASSERT_TRUE(
            engine::InputSimulator::TapOn(Enemy(1)->UI_Battle_HP->ui_Battle_CharacterInfo->GetObject()));
        driver.Step(3);
        Shot("fighter_popups", language);
        driver.Tap({1600, 800}); // beside the pop-ups: closes them
        driver.Step(2);

        PickCard(HandIndexOf(1004000));
        Shot("picked", language);
        Lift();
        engine::Vec2 aim = ZonePoint(*Zones().Zone(KelmDefine::Faction::Enemy, 1));
        aim.y -= 120;
        DragTo(aim);
        EXPECT_NE(Zones().select_dropZone.Get(), nullptr);
        Shot("lifted", language);
        Release();

        engine::Runtime::Reset();
        ResetGlobals();
        WorldScenes::Register();
        BattleScenes::Register();
        ResultScenes::Register();
    }
}

} // namespace
