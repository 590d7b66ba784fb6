// Card rewards and the card shop, over many seeded draws.
#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "game/data/CardData_Manager.h"
#include "game/data/RewardData_Manager.h"
#include "tests/game/runstate_tables.h"

using namespace runstate_test;
using namespace KelmDefine;

namespace {

constexpr int kDraws = 300;

const CardData& Row(int index) {
    return DataManager::CardData_Manager().GetCardData(index);
}

void Own(std::initializer_list<int> cards) {
    for (int c : cards)
        DataManager::playerData.AddHaveCard(DataManager::CardData_Manager().GetBattleCard(c));
}

bool Distinct(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return std::adjacent_find(v.begin(), v.end()) == v.end();
}

int CountGrade(const std::vector<int>& v, int grade) {
    return static_cast<int>(
        std::count_if(v.begin(), v.end(), [&](int i) { return Row(i).cardGrade == grade; }));
}

} // namespace

TEST_F(RunStateTest, RewardCardsFollowTheWeightsAndAreDistinct) {
    const RewardData& attacksOnly = DataManager::RewardData_Manager().GetRewardData(1); // Attack 60/30/10
    const RewardData& nothing = DataManager::RewardData_Manager().GetRewardData(2);
    for (int seed = 0; seed < kDraws; ++seed) {
        engine::Random::Seed(seed);
        auto list = DataManager::CardData_Manager().GetRewardCardIndex(attacksOnly, 3);
        ASSERT_EQ(list.size(), 3u);
        EXPECT_TRUE(Distinct(list));
        for (int i : list) {
            EXPECT_EQ(Row(i).cardType, CardType::Attack);
            EXPECT_TRUE(Row(i).isRewardAble && Row(i).VALIDCARD) << i;
        }
        EXPECT_TRUE(DataManager::CardData_Manager().GetRewardCardIndex(nothing, 3).empty());
    }
    EXPECT_TRUE(DataManager::CardData_Manager().GetRewardCardIndex(attacksOnly, 0).empty());
}

TEST_F(RunStateTest, RewardNeverOffersAnOwnedPowerAndRunsDryQuietly) {
    Own({3000, 3002});
    const RewardData& powersOnly = DataManager::RewardData_Manager().GetRewardData(3);
    for (int seed = 0; seed < kDraws; ++seed) {
        engine::Random::Seed(seed);
        auto list = DataManager::CardData_Manager().GetRewardCardIndex(powersOnly, 3);
        // Only 3001 and 3003 are left: the third draw finds nothing and is skipped.
        std::set<int> got(list.begin(), list.end());
        EXPECT_EQ(got, (std::set<int>{3001, 3003}));
        EXPECT_EQ(list.size(), 2u);
    }
    // Drawing more attack cards than the table has gives every rewardable attack once.
    const RewardData& attacksOnly = DataManager::RewardData_Manager().GetRewardData(1);
    auto all = DataManager::CardData_Manager().GetRewardCardIndex(attacksOnly, 20);
    EXPECT_EQ(std::set<int>(all.begin(), all.end()),
              (std::set<int>{1000, 1001, 1002, 1003, 1004, 1005, 1008}));
    EXPECT_EQ(all.size(), 7u);
}

TEST_F(RunStateTest, RewardCardMovesUpAGradeWhenOneIsUsedUp) {
    // Rewardable valid attacks: grade 0: 1000-1002; grade 1: 1003, 1004; grade 2: 1005, 1008.
    struct Case {
        std::vector<int> list;
        int grade;
        std::set<int> expected; // empty: nothing left
    } cases[] = {
        {{}, 0, {1000, 1001, 1002}},
        {{1000, 1001, 1002}, 0, {1003, 1004}},
        {{1003, 1004}, 1, {1005, 1008}},
        {{1005, 1008}, 2, {1000, 1001, 1002, 1003, 1004}},
        {{1003, 1004, 1005, 1008}, 1, {1000, 1001, 1002}},
        {{1000, 1001, 1002, 1003, 1004, 1005, 1008}, 0, {}},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int seed = 0; seed < 60; ++seed) {
            engine::Random::Seed(seed);
            const CardData* card =
                DataManager::CardData_Manager().GetRewardCard(c.list, CardType::Attack, c.grade);
            if (card) seen.insert(card->index);
        }
        EXPECT_EQ(seen, c.expected) << "grade " << c.grade << ", " << c.list.size() << " in the list";
    }
}

TEST_F(RunStateTest, ShopLineUpHasOnePowerTwoAttacksTwoSkillsAndBothHighGrades) {
    Own({3001}); // an owned power never shows
    for (int seed = 0; seed < kDraws; ++seed) {
        engine::Random::Seed(seed);
        auto lineUp = DataManager::CardData_Manager().GetShopCardIndex();
        ASSERT_EQ(lineUp.size(), 5u) << "seed " << seed;
        EXPECT_TRUE(Distinct(lineUp));
        EXPECT_GE(CountGrade(lineUp, 2), 1) << "seed " << seed;
        EXPECT_GE(CountGrade(lineUp, 1), 1) << "seed " << seed;
        int types[6] = {};
        for (int i : lineUp) {
            EXPECT_TRUE(Row(i).isStroeAble && Row(i).VALIDCARD) << i;
            EXPECT_NE(i, 3001);
            types[static_cast<int>(Row(i).cardType)] += 1;
        }
        EXPECT_EQ(types[static_cast<int>(CardType::Power)], 1);
        EXPECT_EQ(types[static_cast<int>(CardType::Attack)] + types[static_cast<int>(CardType::Skill)], 4);
    }
}

TEST_F(RunStateTest, ShopKeepsAGradeZeroPowerWhenNoGradeTwoPowerCanReplaceIt) {
    // The only power is 3000, grade 0: when it is the card picked to make room for a missing
    // grade, it stays and the new card joins the line-up.
    UseTables("shop6");
    int six = 0;
    for (int seed = 0; seed < kDraws; ++seed) {
        engine::Random::Seed(seed);
        engine::LogCapture log;
        auto lineUp = DataManager::CardData_Manager().GetShopCardIndex();
        EXPECT_GE(CountGrade(lineUp, 2), 1);
        EXPECT_GE(CountGrade(lineUp, 1), 1);
        EXPECT_TRUE(Distinct(lineUp));
        ASSERT_GE(lineUp.size(), 5u);
        ASSERT_LE(lineUp.size(), 7u);
        EXPECT_NE(std::find(lineUp.begin(), lineUp.end(), 3000), lineUp.end());
        if (lineUp.size() == 5u) continue;
        six += lineUp.size() == 6u;
        EXPECT_TRUE(log.Contains("여기#1") || log.Contains("여기#2"));
        if (!log.Contains("여기#2")) {
            EXPECT_EQ(lineUp[4], 3000); // put back at the end, before the grade-2 card it made room for
            EXPECT_EQ(Row(lineUp[5]).cardGrade, 2);
        }
    }
    EXPECT_GT(six, 0);
}

TEST_F(RunStateTest, ShopKeepsTheGradeZeroPowerTwiceForSevenCards) {
    // Four grade-0 picks and the power chosen to make room both times: the power is put back at
    // the end each time, so the grade-2 card comes before it and the grade-1 card after it.
    UseTables("shop6");
    bool seven = false;
    for (int seed = 0; seed < 50000 && !seven; ++seed) {
        engine::Random::Seed(seed);
        engine::LogCapture log;
        auto lineUp = DataManager::CardData_Manager().GetShopCardIndex();
        if (lineUp.size() != 7u) continue;
        seven = true;
        SCOPED_TRACE(seed);
        EXPECT_TRUE(log.Contains("여기#1") && log.Contains("여기#2"));
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Row(lineUp[static_cast<size_t>(k)]).cardGrade, 0);
        EXPECT_EQ(Row(lineUp[4]).cardGrade, 2);
        EXPECT_EQ(lineUp[5], 3000);
        EXPECT_EQ(Row(lineUp[6]).cardGrade, 1);
        EXPECT_TRUE(Distinct(lineUp));
    }
    EXPECT_TRUE(seven);
}

TEST_F(RunStateTest, ShopWithoutAnUnownedPowerOrWithThinPoolsGivesAShorterLineUp) {
    Own({3000, 3001, 3002, 3003});
    for (int seed = 0; seed < 50; ++seed) {
        engine::Random::Seed(seed);
        auto lineUp = DataManager::CardData_Manager().GetShopCardIndex();
        EXPECT_EQ(lineUp.size(), 4u);
        for (int i : lineUp)
            EXPECT_NE(Row(i).cardType, CardType::Power);
    }
    // A table with a single grade-0 attack: nothing to swap, nothing to fail.
    UseTables("bare");
    EXPECT_EQ(DataManager::CardData_Manager().GetShopCardIndex(), (std::vector<int>{1000}));
    const RewardData& everything = DataManager::RewardData_Manager().GetRewardData(4);
    EXPECT_EQ(DataManager::CardData_Manager().GetRewardCardIndex(everything, 3), (std::vector<int>{1000}));
}
