// The result screen, the two choice panels and the game-over screen drawn in each language with
// the real faces (kept as PNGs when KELM_SCREENSHOT_DIR is set): every shown label has a font and
// a text from the tables, and a caption fits the button it sits on.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "game/battle_ui/UI_Reward_Card.h"
#include "game/battle_ui/UI_Reward_Card_Manager.h"
#include "game/battle_ui/UI_Reward_EquipCard_Manager.h"
#include "tests/game/rewards_fixture.h"
#include "tests/game/screens_fixture.h"

namespace {

using kelm::test::kLanguageCodes;

class RewardsScreensTest : public kelm::test::ScreensTest<kelm::test::RewardsTest> {
protected:
    RewardsScreensTest() : ScreensTest("rewards_") {}
};

TEST_F(RewardsScreensTest, ResultPanelsAndGameOverInEveryLanguage) {
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(kLanguageCodes[language]);
        SetLanguage(language);
        StartMain();
        EndBattle(KelmDefine::TileEventType::Enemy_Boss_Demon, 45, true);
        driver.RunFor(0.5);
        Shot("result", language);

        Tap(Item(1).itemButton->GetObject());
        driver.RunFor(0.5);
        Shot("card_choice", language);
        TapNamed("ClickButtonBack");

        Tap(Item(3).itemButton->GetObject());
        driver.RunFor(0.5);
        Shot("equip_choice", language);
        TapNamed("ClickButtonBack");

        // One card taken, so the item shows its face.
        Tap(Item(2).itemButton->GetObject());
        Tap(UI_Reward_Card_Manager::instance->rewardCardList[0]->GetObject());
        TapNamed("Click_ButtonSelect");
        driver.RunFor(0.5);
        Shot("result_taken", language);

        engine::Runtime::Reset();
        Restore(language);
        WorldScenes::Register();
        ResultScenes::Register();
        StartMain();
        EndBattle(KelmDefine::TileEventType::Enemy_Normal_Skeleton, 0, false);
        driver.RunFor(3.5); // the battle's last second, the banner's drop, then the buttons
        Shot("game_over", language);

        engine::Runtime::Reset();
        Restore(language);
        WorldScenes::Register();
        ResultScenes::Register();
    }
}

} // namespace
