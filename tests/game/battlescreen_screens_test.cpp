// The battle screen drawn in each language (kept as PNGs when KELM_SCREENSHOT_DIR is set): the
// player's turn, and a card lifted over an enemy's zone. Every shown label has a font and a text
// from the tables, and a caption fits the button it sits on.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "game/battle_ui/UI_Battle_CharacterInfo.h"
#include "game/battle_ui/UI_Battle_HP.h"
#include "tests/game/battlescreen_fixture.h"
#include "tests/game/screens_fixture.h"

namespace {

using kelm::test::kLanguageCodes;

class BattleScreenScreensTest : public kelm::test::ScreensTest<kelm::test::BattleScreenTest> {
protected:
    BattleScreenScreensTest() : ScreensTest("battle_") {}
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
        Restore(language);
        RegisterGameScenes();
    }
}

} // namespace
