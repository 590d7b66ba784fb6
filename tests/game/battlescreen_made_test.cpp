// What a play makes in the middle of a battle: copies of a played card. The battle's start counts
// them from its cards and keeps their records ready, so a play takes a kept record rather than
// making one.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "game/data/ActionData_Manager.h"
#include "tests/game/battlescreen_fixture.h"

namespace {

constexpr int kBruteGroup = 1222;     // the brute alone
constexpr int kStrike = 1004000;      // one hit on one enemy
constexpr int kRisingBlade = 1012003; // a hit, then a copy of itself into the used pile
constexpr int kCopySelfToUsed = 1227; // the blade's copy

class BattleScreenMadeTest : public kelm::test::BattleScreenTest {
protected:
    // The card rows of the battle's deck: the piles and the hand.
    static std::vector<int> DeckRows() {
        std::vector<int> deck;
        for (const auto& card : Cards().DeckDummyList)
            deck.push_back(card->cardDataIndex);
        for (const auto& view : Cards().HandCardList)
            deck.push_back(view->battleCard->cardDataIndex);
        return deck;
    }
    static engine::RoutineHandle Run(Action action) {
        return Action_Manager::instance->StartRoutine(Action_Manager::instance->DoActionList({action}));
    }
};

TEST_F(BattleScreenMadeTest, ACopyTakesARecordKeptAtTheStartAndCopiesTheCardAsItStands) {
    StartMain();
    OwnOnly({{kRisingBlade, 2}, {kStrike, 4}});
    StartBattle(kBruteGroup);
    driver.RunFor(3.0); // the start's warm-ups have run

    // Four plays' worth of copies for each blade, beside the records kept for the brute's cards.
    const std::vector<int> deck = DeckRows();
    EXPECT_EQ(UI_Battle_Card_Manager::CopyRecords(deck, {}), 8u);
    const size_t spares = Cards().SpareRecordCount();
    ASSERT_GE(spares, 8u);

    // A blade as the battle has changed it: its cost, marks and counters differ from its row's.
    std::shared_ptr<BattleCard> blade;
    for (const auto& card : Cards().DeckDummyList)
        if (card->cardDataIndex == kRisingBlade) blade = card;
    for (const auto& view : Cards().HandCardList)
        if (view->battleCard->cardDataIndex == kRisingBlade) blade = view->battleCard;
    ASSERT_NE(blade, nullptr);
    blade->mana = 0;
    blade->turnMana = 3;
    blade->isVolatileze = true;
    blade->UseCount = 2;
    blade->turnDamage = 7;
    blade->battleDamage = 9;
    BattleCard expected;
    expected.cardDataIndex = kRisingBlade;
    expected.turnMana = 3;
    expected.isVolatileze = true;

    Action copy;
    copy.actionData = Action::TableRow(DataManager::ActionData_Manager().GetActionData(kCopySelfToUsed));
    copy.battleCard = blade;
    copy.actionCharacter = BattleCharacter_Manager::instance->FirstPlayer();
    copy.actorSet = true;
    const size_t frames = engine::Routine::FrameAllocations();
    engine::RoutineHandle h = Run(copy);
    ASSERT_TRUE(driver.RunUntil([&] { return h.IsDone(); }, 10));
    ASSERT_TRUE(driver.RunUntil([] { return !Cards().UsedDummyList.empty(); }, 5));
    ASSERT_EQ(Cards().UsedDummyList.size(), 1u);
    const std::shared_ptr<BattleCard> made = Cards().UsedDummyList.front();
    EXPECT_NE(made, blade);
    EXPECT_EQ(*made, expected) << "the copy keeps the card's row, cost and marks, and nothing of its use";
    EXPECT_EQ(*made, *UI_Battle_Card_Manager::CopyBattleCard(*blade));
    EXPECT_EQ(Cards().SpareRecordCount(), spares - 1) << "its record was one kept at the start";
    EXPECT_EQ(engine::Routine::FrameAllocations(), frames) << "its routines ran on kept frames";
}

} // namespace
