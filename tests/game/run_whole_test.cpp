// Whole runs played by taps and drags from the title: to the ending, and to a game over and back.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/ui/Widget.h"
#include "game/data/DataManager.h"
#include "game/world/Tile.h"
#include "game/world/UI_Shop_Card.h"
#include "game/world/UI_Shop_Manager.h"
#include "game/world/UI_World_Manager.h"
#include "tests/game/run_fixture.h"

namespace {

using kelm::test::RunPlayer;

class RunWholeTest : public kelm::test::RunTest {};

TEST_F(RunWholeTest, FromTheTitleToTheEndingByTaps) {
    engine::LogCapture log;
    // A seed on which the seeded player wins (the soak finds others).
    engine::Random::Seed(3);
    ASSERT_TRUE(Boot());
    RunPlayer player(driver, 3 * 7919u);
    player.fight = FightByTouch();
    ASSERT_TRUE(player.NewGame());
    EXPECT_EQ(DataManager::playerData.act, 1);
    RunPlayer::Outcome outcome = PlayChecked(player);
    ASSERT_EQ(outcome, RunPlayer::Outcome::Won) << kelm::test::ToString(outcome) << "\n" << player.Trail();
    const RunPlayer::Tally& t = player.Counts();
    EXPECT_EQ(DataManager::playerData.act, 3);
    EXPECT_GE(t.battles, 3);
    EXPECT_GE(t.cardsTaken + t.goldTaken, 3);
    EXPECT_GE(t.equipTaken, 1) << "every boss offers equipment";
    EXPECT_GT(cardsPlayed, 3 * t.battles) << "battles are won by cards";
    ExpectNoErrors(log);

    // The ending offers its own way back to the title, which closes the finished run.
    const engine::Object* ending = UI_World_Manager::instance->OBJ_Ending.Get();
    ASSERT_TRUE(WaitFor([&] { return ending->ActiveInHierarchy(); }, 10));
    const engine::Object* back = ending->FindChild("ClickEndingToTitle");
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(Tap(*back, 1));
    ASSERT_TRUE(WaitFor([] { return Shown("ClickNewGame"); }, 5));
    EXPECT_FALSE(Shown("ClickContinue"));
}

TEST_F(RunWholeTest, ALostBattleEndsAtTheGameOverAndTheTitleStillOffersContinue) {
    ASSERT_TRUE(Boot());
    RunPlayer player(driver, 2);
    player.fight = FightByTouch(/*passive=*/true);
    ASSERT_TRUE(player.NewGame());
    RunPlayer::Outcome outcome = player.Play();
    ASSERT_EQ(outcome, RunPlayer::Outcome::Lost) << kelm::test::ToString(outcome) << "\n" << player.Trail();
    driver.RunFor(1);
    ASSERT_TRUE(Tap("ClickButtonGoTitle", 1));
    ASSERT_TRUE(WaitFor([] { return Shown("ClickNewGame"); }, 5));
    EXPECT_TRUE(Shown("ClickContinue"));
    ASSERT_TRUE(Tap("ClickContinue"));
    ASSERT_TRUE(WaitForBoard());
}

} // namespace

// Equipment bought in the shop asks to be worn; the question shows over the shop, so it can be
// answered there (under the shop it covered the shop's back button too, and the run was stuck).
TEST_F(RunWholeTest, EquipmentBoughtInTheShopIsOfferedOverTheShop) {
    ASSERT_TRUE(Boot());
    RunPlayer player(driver, 3);
    ASSERT_TRUE(player.NewGame());
    DataManager::playerData.Money = 5000;
    Tile& tile = *World_Manager::instance->tileList_Down[1];
    tile.tileData.tileEventType = KelmDefine::TileEventType::EquipShop;
    ASSERT_TRUE(Tap(tile.GetObject(), 0.3));
    ASSERT_TRUE(Tap("ClickSelect"));
    ASSERT_TRUE(WaitFor(
        [] { return UI_Shop_Manager::instance && !UI_Shop_Manager::instance->shopCardList.empty(); }));
    driver.RunFor(0.5);
    UI_Shop_Card& offer = *UI_Shop_Manager::instance->shopCardList.front();
    const int item = offer.equipDataIndex;
    ASSERT_NE(item, 0);
    ASSERT_TRUE(Tap(offer.widget_ButtonBuy->GetObject(), 1.0));
    ASSERT_TRUE(Tap("ButtonYes", 1.0)) << "the question can be answered in the shop";
    const PlayerData& run = DataManager::playerData;
    ASSERT_FALSE(run.HaveEquipItemList.empty());
    const int bought = run.HaveEquipItemList.back().haveIndex;
    const auto& worn = run.HaveCharacterList.at(0).equipHaveIndex;
    EXPECT_NE(std::find(worn.begin(), worn.end(), bought), worn.end());
    EXPECT_EQ(run.HaveEquipItemList.back().equipDataIndex, item);
}
