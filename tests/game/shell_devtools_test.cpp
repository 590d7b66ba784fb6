// The developer windows: the strip's switch, all equipment in table order, the card test window's
// stepping and grant, and battle tests that name no row starting nothing.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/UIRoot.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle_ui/Card.h"
#include "game/scenes/DevTemplates.h"
#include "game/shell/BattleTestWindow.h"
#include "game/shell/CardTestWindow.h"
#include "game/shell/DevNumber.h"
#include "game/shell/World_Test.h"
#include "tests/game/shell_fixture.h"
#include "tests/support/FakeWorldMap.h"

namespace {

// Builds the developer strip from its template under a UI root, taps its buttons by name, and
// reads the outcome from the global player data and the windows' public fields. SetUp starts a
// fresh run and installs the fake world map before the strip exists, and the strip tests press
// ClickTest first because the other buttons sit behind that switch. The map's Open() tells whether
// a window still holds the world closed. The number parser has a plain test of its own, since it
// needs none of this set-up.
class DevToolsTest : public kelm::test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        DataManager::playerData.Init();
        world.Install();
        engine::Object* ui = Make("UI Root");
        ui->AddComponent<engine::UIRoot>();
        panel = engine::Templates::Instantiate(DevTemplates::TestPanel, ui)->GetComponent<World_Test>();
        driver.Step(1);
    }
    World_Test* panel = nullptr;
    kelm::test::FakeWorldMap world;
};

TEST_F(DevToolsTest, TheStripOpensByItsSwitchAndGrantsEveryUsableItemInTableOrder) {
    EXPECT_FALSE(panel->transform_Test->ActiveSelf());
    Press("ClickTest");
    ASSERT_TRUE(panel->transform_Test->ActiveSelf());
    Press("ClickButtonGetEquip");
    // Copied in list order and compared as a whole, so an extra, doubled or misplaced item fails
    // as surely as a missing one.
    std::vector<int> owned;
    for (const auto& have : DataManager::playerData.HaveEquipItemList)
        owned.push_back(have.equipDataIndex);
    EXPECT_EQ(owned, (std::vector<int>{1, 2, 3, 4, 5, 6, 8})); // 7 is not in use
}

TEST_F(DevToolsTest, TheCardTestWindowStepsShowsOnlyRealCardsAndGrantsThem) {
    Press("ClickTest");
    Press("ClickButtonGetCard");
    CardTestWindow* window = panel->transform_Test->GetComponentInChildren<CardTestWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(world.Open());
    EXPECT_EQ(window->cardIndex, 1000); // the table's first row
    EXPECT_EQ(window->label_CardIndex->Text(), "1000");
    Press("ClickPlus");
    EXPECT_EQ(window->cardIndex, 1001);
    EXPECT_EQ(window->card->ShownCard().cardDataIndex, 1001);
    EXPECT_EQ(window->card->sprite_Board->Alpha(), 1.0f);

    // 999 is one below the table's first row and "abc" is no number. Both must take the board to
    // alpha 0, or card 1001 from the step above would stay on view under a wrong index.
    for (const char* text : {"999", "abc"}) {
        window->label_CardIndex->SetText(text);
        window->UpdateCardIndex();
        EXPECT_EQ(window->card->sprite_Board->Alpha(), 0.0f) << text;
    }
    window->label_CardIndex->SetText("2003");
    window->UpdateCardIndex();
    // Counted after the index is set and before the tap, so before + 1 proves that one tap grants
    // exactly one card.
    size_t before = DataManager::playerData.HaveCardList.size();
    Press("ClickGetCard");
    ASSERT_EQ(DataManager::playerData.HaveCardList.size(), before + 1);
    EXPECT_EQ(DataManager::playerData.HaveCardList.back().battleCard.cardDataIndex, 2003);
    Press("ClickClose");
    driver.Step(1);
    EXPECT_TRUE(world.Open());
    EXPECT_EQ(panel->transform_Test->GetComponentInChildren<CardTestWindow>(), nullptr);
}

TEST_F(DevToolsTest, BattleTestsThatNameNoRowStartNothingAndTheNextBattleStaysOrdinary) {
    // Made before any tap, so that a battle started by mistake would have a manager to leave its
    // mark on.
    auto* battle = Make("Battle")->AddComponent<Battle_Manager>();
    Press("ClickTest");
    Press("ClickButtonTestBattle");
    BattleTestWindow* window = panel->transform_Test->GetComponentInChildren<BattleTestWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->label_Group->Text(), "10");
    Press("ClickPlus_Group");
    EXPECT_EQ(window->label_Group->Text(), "11");
    Press("ClickBattleStart");  // no group 11
    Press("ClickBattleSingle"); // the fixture has no enemy rows
    EXPECT_FALSE(battle->isTestBattle);
    EXPECT_TRUE(window->GetObject().ActiveSelf());
    Press("ClickClose");
    // The window is only switched off here, so the pointer stays usable and can be compared with
    // the one found after reopening.
    EXPECT_FALSE(window->GetObject().ActiveSelf());
    EXPECT_TRUE(world.Open());
    // Opened again, the same window comes back.
    Press("ClickButtonTestBattle");
    EXPECT_EQ(panel->transform_Test->GetComponentInChildren<BattleTestWindow>(), window);
}

// The whole text has to be a number: "12a" gives 0 and not 12, a leading space is refused, and
// 99999999999, too large for a 32-bit int, gives 0 instead of a wrapped value.
TEST(DevNumberTest, ReadsWholeDecimalNumbersOnly) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"42", 42}, {"-7", -7}, {"", 0}, {"12a", 0}, {"abc", 0}, {" 3", 0}, {"99999999999", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(DevNumber::Parse(c.text), c.value) << c.text;
}

} // namespace
