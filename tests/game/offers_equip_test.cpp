// Equipment offers: items the hero does not own, a second one-handed item, and the filling.
#include <algorithm>
#include <map>

#include "game/data/EquipData_Manager.h"
#include "tests/game/runstate_tables.h"

using namespace runstate_test;

namespace {

// Equip rows in use: 1 helmet, 2 body, 3 cape, 4 and 5 one-handed, 6 two-handed, 8 right hand;
// 7 is not in use.
std::map<int, int> Counts(const std::vector<int>& v) {
    std::map<int, int> m;
    for (int i : v)
        m[i] += 1;
    return m;
}

} // namespace

TEST_F(RunStateTest, EquipOffersFollowOwnershipAndFillFromTheTable) {
    struct Case {
        const char* name;
        std::vector<int> owned;
        int count;
        std::map<int, int> expected; // every draw gives exactly these (order aside)
    } cases[] = {
        {"nothing owned, all in use", {}, 7, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {8, 1}}},
        {"one sword owned: a second may come",
         {4},
         7,
         {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {8, 1}}},
        {"two swords owned: not again", {4, 4}, 6, {{1, 1}, {2, 1}, {3, 1}, {5, 1}, {6, 1}, {8, 1}}},
        {"two swords owned, filling brings row 1 twice",
         {4, 4},
         7,
         {{1, 2}, {2, 1}, {3, 1}, {5, 1}, {6, 1}, {8, 1}}},
        {"helmet and right-hand item owned once", {1, 8}, 5, {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}},
        {"more than the table holds: what there is",
         {},
         20,
         {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {8, 2}}},
        {"count 0", {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataManager::playerData = PlayerData();
        for (int e : c.owned)
            DataManager::playerData.HaveEquipItemList.push_back({0, e});
        for (int seed = 0; seed < 40; ++seed) {
            engine::Random::Seed(seed);
            EXPECT_EQ(Counts(DataManager::EquipData_Manager().GetRewardAndShopEquipDatas(c.count)),
                      c.expected);
        }
    }
}

TEST_F(RunStateTest, EquipOfferOfFiveIsADistinctRandomPickAmongNewItems) {
    std::map<int, int> seen;
    for (int seed = 0; seed < 200; ++seed) {
        engine::Random::Seed(seed);
        auto offer = DataManager::EquipData_Manager().GetRewardAndShopEquipDatas(5);
        ASSERT_EQ(offer.size(), 5u);
        auto counts = Counts(offer);
        EXPECT_EQ(counts.size(), 5u);
        for (int i : offer)
            seen[i] += 1;
    }
    EXPECT_EQ(seen.count(7), 0u);
    EXPECT_EQ(seen.size(), 7u); // every item in use comes up sometimes
}
