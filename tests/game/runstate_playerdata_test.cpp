// The run state: a new run, money, the deck, heroes, equipment and the castle.
#include <climits>

#include "engine/core/Log.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataError.h"
#include "tests/game/runstate_tables.h"

using namespace runstate_test;
using Strings = std::vector<std::string>;

// UpdateMoney adds its argument and holds the result between 0 and 99999, so 50 - 80 gives 0 and
// 99999 + 1 stays at 99999. The extreme rows test the width of the sum: 99990 + INT_MAX does not
// fit in an int, yet the answer has to be 99999 and not a wrapped negative. The 120000 row shows
// that an amount already past the cap is pulled down even by a change of 0.
TEST_F(RunStateTest, UpdateMoneyClampsAndRefreshesBothLabels) {
    struct Case {
        int start, value, expected;
    } cases[] = {
        {50, -80, 0},    {99999, 1, 99999},       {0, 30, 30},
        {5, INT_MIN, 0}, {99990, INT_MAX, 99999}, {120000, 0, 99999},
    };
    for (const Case& c : cases) {
        PlayerData run;
        run.Money = c.start;
        // The recorder is shared by the cases, so it is emptied before each one.
        calls.clear();
        run.UpdateMoney(c.value);
        EXPECT_EQ(run.Money, c.expected) << c.start << " + " << c.value;
        // Both labels are told once, the world's first, even when the amount stays the same, as
        // with 99999 + 1.
        EXPECT_EQ(calls, (Strings{"world.money", "top.money"}));
    }
    RunStateHooks::Reset();
    PlayerData run;
    run.UpdateMoney(10); // no screens: nothing to tell
    EXPECT_EQ(run.Money, 10);
}

// Having exactly the price is enough: 50 passes against 50, and 51 fails. A pass leaves calls
// empty, so it shows no notice and refreshes no money label.
TEST_F(RunStateTest, CheckMoneyShowsTheNoticeOnlyWhenShort) {
    PlayerData run;
    run.Money = 50;
    EXPECT_TRUE(run.CheckMoney(50));
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(run.CheckMoney(51));
    EXPECT_EQ(calls, (Strings{"notice.NotEnoughMoney"}));
    RunStateHooks::Reset();
    EXPECT_FALSE(run.CheckMoney(51)); // outside a battle the notice has nowhere to go
}

TEST_F(RunStateTest, InitStartsHeroTwoWithItsDeckAndResetsTheOldRun) {
    PlayerData run;
    // What a finished run leaves behind.
    run.Money = 500;
    // These values differ from what a new run holds, so a field that Init left alone would show up
    // in the checks below.
    run.act = 3;
    run.turnCount = 4;
    run.totalTurnCount = 9;
    run.actionCount = 2;
    run.castleHP = 45;
    run.equipCount = 7;
    run.EnemyNormalGroupList = {1, 2};
    run.EnemyEliteGroupList = {3};
    run.HaveEquipItemList = {{3, 4}};
    run.HaveCharacterList.resize(2);
    run.HaveCardList.resize(5);

    run.Init();

    EXPECT_TRUE(run.isNewGame);
    // The old 500 is dropped before the hero's money is added, or this would be 599.
    EXPECT_EQ(run.Money, 99); // the hero's start money
    EXPECT_EQ(run.act, 1);
    EXPECT_EQ(run.turnCount + run.totalTurnCount + run.actionCount, 0);
    // Equipment numbers start at 1 because a 0 in equipHaveIndex means that nothing is worn there.
    EXPECT_EQ(run.equipCount, 1);
    // Init leaves the castle at 0; InitCastleHP is the step that raises it to its default of 30.
    EXPECT_EQ(run.castleHP, 0);
    EXPECT_TRUE(run.EnemyNormalGroupList.empty());
    EXPECT_TRUE(run.EnemyEliteGroupList.empty());
    EXPECT_TRUE(run.HaveEquipItemList.empty());

    ASSERT_EQ(run.HaveCharacterList.size(), 1u);
    const auto& hero = run.HaveCharacterList[0];
    EXPECT_EQ(hero.haveIndex, 0);
    EXPECT_EQ(hero.characterDataIndex, 2);
    EXPECT_EQ(hero.currentHP, 80);
    EXPECT_EQ(hero.maxHP, 80);
    EXPECT_EQ(hero.equipHaveIndex, (std::array<int, 5>{}));
    EXPECT_EQ(hero.skillTurn, 0);

    // StartCard rows of hero 2 only (hero 4's deck is not owned), in table order.
    std::vector<int> deck, haveIndexes;
    for (const auto& have : run.HaveCardList) {
        deck.push_back(have.battleCard.cardDataIndex);
        haveIndexes.push_back(have.haveIndex);
    }
    EXPECT_EQ(deck, (std::vector<int>{1000, 1000, 2000}));
    // Each number is the deck size at the moment the card was added.
    EXPECT_EQ(haveIndexes, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(run.HaveCardList[0].battleCard.mana, 1);
    EXPECT_EQ(run.HaveCardList[0].battleCard.turnMana, 1);
}

// A row's start money is paid whether or not the row joins the list: row 3 gives 5 and no hero,
// then row 4 brings its hero and 10 more, which makes 15. A row the tables lack throws DataError.
TEST_F(RunStateTest, AddHaveCharacterAddsOnlyPlayerRowsButAlwaysTheirMoney) {
    PlayerData run;
    run.AddHaveCharacter(3); // an enemy-side row
    EXPECT_EQ(run.Money, 5);
    EXPECT_TRUE(run.HaveCharacterList.empty());
    run.AddHaveCharacter(4);
    ASSERT_EQ(run.HaveCharacterList.size(), 1u);
    EXPECT_EQ(run.HaveCharacterList[0].maxHP, 60);
    EXPECT_EQ(run.Money, 15);
    EXPECT_THROW(run.AddHaveCharacter(99), DataError);
}

TEST_F(RunStateTest, HaveIndexIsTheDeckSizeAndRemovalGoesByInstance) {
    PlayerData run;
    for (int index : {1000, 1001, 1002})
        run.AddHaveCard(DataManager::CardData_Manager().GetBattleCard(index));
    // Three cards, each telling the world and then the top bar.
    EXPECT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0], "world.deck");
    EXPECT_EQ(calls[1], "top.deck");

    // A copy with the same content is not the owned card.
    BattleCard copy = run.HaveCardList[1].battleCard;
    run.RemoveHaveCard(copy);
    EXPECT_EQ(run.HaveCardList.size(), 3u);

    calls.clear();
    // The argument has to be the element inside HaveCardList itself, since that is what marks it
    // as the owned card.
    run.RemoveHaveCard(run.HaveCardList[1].battleCard);
    EXPECT_EQ(calls, (Strings{"world.deck", "top.deck"}));
    ASSERT_EQ(run.HaveCardList.size(), 2u);
    EXPECT_EQ(run.HaveCardList[0].haveIndex, 0);
    // Cards that stay keep their numbers, so this one is still 2 although it now sits at index 1.
    EXPECT_EQ(run.HaveCardList[1].haveIndex, 2);
    EXPECT_EQ(run.HaveCardList[1].battleCard.cardDataIndex, 1002);

    run.AddHaveCard(DataManager::CardData_Manager().GetBattleCard(1003));
    // The deck held two cards, so the new one is numbered 2, which the 1002 card already has.
    // After a removal haveIndex may repeat, so it cannot pick out one card; the instance can.
    EXPECT_EQ(run.HaveCardList.back().haveIndex, 2);
}

// A castle under 30 is raised to 30 and a stronger one keeps its HP: 29 becomes 30, 45 stays 45.
// The castle hook is called with false in each case, changed or not.
TEST_F(RunStateTest, InitCastleHPRaisesToTheDefaultOnly) {
    for (auto [start, expected] : {std::pair{0, 30}, {29, 30}, {45, 45}}) {
        PlayerData run;
        run.castleHP = start;
        calls.clear();
        run.InitCastleHP();
        EXPECT_EQ(run.castleHP, expected);
        EXPECT_EQ(calls, (Strings{"castle.false"}));
    }
}

TEST_F(RunStateTest, AddHaveEquipNumbersFromOneAndAsksOnlyWithAFreePosition) {
    // Equip rows: 1 helmet, 2 body, 4 one-handed sword, 6 two-handed.
    struct Case {
        const char* name;
        // By position: 0 is the helmet, 1 the body, 3 and 4 the hands. A 0 means free, and 9 is
        // the haveIndex of the item put into the run below.
        std::array<int, 5> worn;
        int equipIndex;
        int askedPosition; // -1: no question
    } cases[] = {
        {"helmet, nothing worn", {}, 1, 0},
        {"helmet over a helmet", {9, 0, 0, 0, 0}, 1, -1},
        {"two-hander, both hands worn", {0, 0, 0, 9, 9}, 6, -1},
        {"two-hander, left hand free", {0, 0, 0, 9, 0}, 6, 4},
        {"sword, both hands free", {}, 4, 3},
        {"body with hands worn", {0, 0, 0, 9, 9}, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData& run = Run();
        run = PlayerData();
        run.Init();
        run.HaveEquipItemList.push_back({9, 5}); // what the occupied positions wear
        // One past the 9 above, so the new item is numbered 10 and the counter moves on to 11.
        run.equipCount = 10;
        run.HaveCharacterList[0].equipHaveIndex = c.worn;
        prompts.clear();
        calls.clear();

        run.AddHaveEquip(c.equipIndex);
        ASSERT_EQ(run.HaveEquipItemList.back().haveIndex, 10);
        EXPECT_EQ(run.HaveEquipItemList.back().equipDataIndex, c.equipIndex);
        EXPECT_EQ(run.equipCount, 11);
        // With no free position the item is still owned, as checked above, but nothing is asked.
        if (c.askedPosition < 0) {
            EXPECT_TRUE(prompts.empty());
            continue;
        }
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_FALSE(prompts[0].isWarning);
        EXPECT_EQ(prompts[0].titleIndex, 1006);
        EXPECT_EQ(prompts[0].messageIndex, "GetEquipAble");
        EXPECT_EQ(prompts[0].value, 10);
        // The question carries the new item's haveIndex, and its callback puts that number into
        // the free position. For the two-hander with one hand taken, {0, 0, 0, 9, 0} becomes {0,
        // 0, 0, 9, 10}: the item already worn stays.
        prompts[0].dele(prompts[0].value); // Yes
        std::array<int, 5> expected = c.worn;
        expected[static_cast<size_t>(c.askedPosition)] = 10;
        EXPECT_EQ(run.HaveCharacterList[0].equipHaveIndex, expected);
        // Adding the item and answering the question refresh the shop just once between them.
        EXPECT_EQ(calls, (Strings{"shop.equip"}));
    }
}

TEST_F(RunStateTest, FirstEquipmentAfterInitGetsHaveIndexOne) {
    Run().Init();
    Run().AddHaveEquip(2);
    EXPECT_EQ(Run().HaveEquipItemList.at(0).haveIndex, 1);
    EXPECT_EQ(Run().equipCount, 2);
    // An absent row fails before the run changes.
    EXPECT_THROW(Run().AddHaveEquip(99), DataError);
    // Still as after the first item: the failed call added no entry and used up no number.
    EXPECT_EQ(Run().HaveEquipItemList.size(), 1u);
    EXPECT_EQ(Run().equipCount, 2);
}

TEST_F(RunStateTest, EquipOfAnUnownedItemOrWithNoFreePositionLogsAndChangesNothing) {
    Run().Init();
    // The questions these two calls ask go unanswered, so both helmets are owned and neither is
    // worn until Equip(1).
    Run().AddHaveEquip(1); // helmet, haveIndex 1
    Run().AddHaveEquip(1); // second helmet, haveIndex 2
    Run().Equip(1);
    ASSERT_EQ(Run().HaveCharacterList[0].equipHaveIndex[0], 1);
    calls.clear();

    // The errors below are expected, so they are not echoed; the capture still counts them.
    engine::Log::SetEcho(false);
    engine::LogCapture log;
    Run().Equip(2);  // the helmet position was taken before the answer came
    Run().Equip(42); // not owned
    engine::Log::SetEcho(true);
    EXPECT_EQ(Run().HaveCharacterList[0].equipHaveIndex, (std::array<int, 5>{1, 0, 0, 0, 0}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(calls.empty());
}
