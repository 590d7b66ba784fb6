// Content lint: the world map's deal, the rewards, the groups, and enough of each for a whole run.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/data/EnemyData_Manager.h"
#include "game/data/EnemyGroupData_Manager.h"
#include "game/data/EquipData_Manager.h"
#include "game/data/RewardData_Manager.h"
#include "game/data/SystemConst.h"
#include "game/data/TileEventData_Manager.h"
#include "game/world/World_Manager.h"
#include "tests/game/content_lint_fixture.h"

using namespace KelmDefine;

TEST_F(ContentLint, TheWorldDealsFromCompleteRows) {
    Faults f;
    auto& tiles = DataManager::TileEventData_Manager();
    for (int t = 0; t < static_cast<int>(MemberNames(TileEventType{}).size()); ++t) {
        auto type = static_cast<TileEventType>(t);
        if (!tiles.Dic_TileEventDataIndex.count(type))
            f.Add("TileEvent", 0, ToString(type), "INDEX", "every tile event has its row");
    }
    for (size_t i = 0; i < tiles.tileEventDataList.size(); ++i) {
        const TileEventData& e = tiles.tileEventDataList[i];
        int row = static_cast<int>(i) + 1;
        std::string key = ToString(e.tileEventType);
        // The boss tile is placed by the map, never dealt; the castle stands in its own slot.
        if ((TileEventData_Manager::IsEnemyBoss(e.tileEventType) ||
             e.tileEventType == TileEventType::Castle) &&
            e.isUse && e.rate != 0)
            f.Add("TileEvent", row, key, "RATE", "this tile is never dealt");
        if (e.tileEventType == TileEventType::GetMoney && e.value <= 0)
            f.Add("TileEvent", row, key, "VALUE", "the gold tile gives gold");
        if ((e.tileEventType == TileEventType::Recovery || e.tileEventType == TileEventType::Castle) &&
            (e.value <= 0 || e.value > 100))
            f.Add("TileEvent", row, key, "VALUE", "a heal percent from 1 to 100");
        if (e.tileSprite.empty()) f.Add("TileEvent", row, key, "TILESPRITE", "every tile has a sprite");
    }
    // A deal fills six tiles: after the guaranteed enemies it draws the rest without repeating a
    // non-enemy row, and once the enemy count is full only non-enemy rows remain. The rows that are
    // always there (not enemies, not the stat tiles the run can use up) must fill what is left.
    int steady = 0;
    for (const TileEventData& e : tiles.tileEventDataList) {
        bool stat = e.tileEventType == TileEventType::GetStr || e.tileEventType == TileEventType::GetDex ||
                    e.tileEventType == TileEventType::GetInt;
        if (e.isUse && e.rate != 0 && !TileEventData_Manager::IsEnemyEventType(e.tileEventType) && !stat)
            ++steady;
    }
    int draws = World_Manager::DealCount - DataManager::systemConst().GetConst("EnemyTileMinCount");
    if (steady < draws)
        f.Add("TileEvent", 0, "-", "RATE",
              std::to_string(steady) + " rows that every deal can use, " + std::to_string(draws) +
                  " draws to fill");
    // The deal stops offering a stat tile once the run owns enough copies of the stat card its row
    // names: each tile must name its own one, and it must be a stat card.
    std::vector<int> statCards;
    for (TileEventType type : {TileEventType::GetStr, TileEventType::GetDex, TileEventType::GetInt}) {
        auto it = tiles.Dic_TileEventDataIndex.find(type);
        if (it == tiles.Dic_TileEventDataIndex.end()) continue;
        int row = static_cast<int>(it->second) + 1;
        int card = tiles.tileEventDataList[it->second].value;
        if (std::find(statCards.begin(), statCards.end(), card) != statCards.end())
            f.Add("TileEvent", row, ToString(type), "VALUE", "another stat tile counts the same card");
        statCards.push_back(card);
        const auto& cards = DataManager::CardData_Manager();
        auto c = cards.Dic_CardDataIndex.find(card);
        if (c == cards.Dic_CardDataIndex.end())
            f.Add("TileEvent", row, ToString(type), "VALUE", "the stat card the deal counts is missing");
        else if (cards.cardDataList[c->second].cardType != CardType::Stat)
            f.Add("Card", static_cast<int>(c->second) + 1, std::to_string(card), "CARDTYPE",
                  "the deal counts this index as a stat card");
    }
    // Reward row 7 is the second card choice after an elite or a boss.
    if (!DataManager::RewardData_Manager().Dic_RewardDataIndex.count(7))
        f.Add("Reward", 0, "7", "INDEX", "the second card choice after an elite or boss");
    for (const RewardData& r : DataManager::RewardData_Manager().rewardDataList) {
        int sum = 0;
        for (const auto* w : {&r.card_Attack, &r.card_Skill, &r.card_Power}) {
            for (int v : *w)
                sum += v;
        }
        if (sum <= 0) f.Add("Reward", 0, std::to_string(r.index), "CARD_ATTACK_0", "offers no card");
    }
    // Groups: a boss group shows an enemy that exists, and every group has one.
    const auto& groups = DataManager::EnemyGroupData_Manager().enemyGroupDataList;
    for (size_t i = 0; i < groups.size(); ++i) {
        const EnemyGroupData& g = groups[i];
        int row = static_cast<int>(i) + 1;
        std::string key = std::to_string(g.index);
        if (g.act < 1 || g.act > 3) f.Add("EnemyGroup", row, key, "ACT", "acts are 1 to 3");
        if (g.showEnemy < 0 || g.showEnemy > 2 || g.enemyList[static_cast<size_t>(g.showEnemy)] <= 0)
            f.Add("EnemyGroup", row, key, "SHOWENEMY", "names an empty slot");
        if (g.isUse && g.rate <= 0) f.Add("EnemyGroup", row, key, "RATE", "a usable group is never chosen");
        const EnemyData* shown = DataManager::EnemyData_Manager().GetEnemyData(
            g.enemyList[static_cast<size_t>(std::clamp(g.showEnemy, 0, 2))]);
        if (shown && shown->enemyType != g.enemyType)
            f.Add("EnemyGroup", row, key, "ENEMYTYPE", "the tile shows another kind than the group's enemy");
        for (int k = 0; k < 3; ++k) {
            int e = g.enemyList[static_cast<size_t>(k)];
            const EnemyData* d = DataManager::EnemyData_Manager().GetEnemyData(e);
            if (e > 0 && !d) f.Add("EnemyGroup", row, key, "ENEMY_" + std::to_string(k), "names no enemy");
            bool boss = g.enemyGroupType == EnemyGroupType::Boss;
            bool elite = g.enemyGroupType == EnemyGroupType::Elite;
            if (d && k == g.showEnemy &&
                (boss != (d->enemyGrade == EnemyGrade::Boss) ||
                 elite != (d->enemyGrade == EnemyGrade::Elite)))
                f.Add("EnemyGroup", row, key, "ENEMY_" + std::to_string(k),
                      "the shown enemy is of another grade");
        }
    }
    EXPECT_TRUE(f.Empty()) << f.Text();
}

// Enough rows that a run never runs short: the deal, the rewards and the shops draw from these.
TEST_F(ContentLint, ThereIsEnoughForAWholeRun) {
    // Rewards and the card shop draw from separate marks; the shop's grade swaps need every grade.
    std::map<std::pair<CardType, int>, int> offered, sold;
    int abnormal = 0;
    for (const CardData& c : DataManager::CardData_Manager().cardDataList) {
        if (c.VALIDCARD && c.isRewardAble && c.job == Job::Red) offered[{c.cardType, c.cardGrade}] += 1;
        if (c.VALIDCARD && c.isStroeAble && c.job == Job::Red) sold[{c.cardType, c.cardGrade}] += 1;
        abnormal += c.cardType == CardType::Abnormal ? 1 : 0;
    }
    for (CardType t : {CardType::Attack, CardType::Skill, CardType::Power}) {
        for (int g = 0; g < 3; ++g) {
            EXPECT_GE((offered[{t, g}]), 3) << ToString(t) << " reward cards of grade " << g;
            EXPECT_GE((sold[{t, g}]), 3) << ToString(t) << " shop cards of grade " << g;
        }
    }
    EXPECT_GE(abnormal, 1) << "status cards for the enemies to hand out";
    std::set<int> positions;
    int usable = 0;
    for (const EquipData& e : DataManager::EquipData_Manager().equipDataList) {
        for (int p : EquipData_Manager::GetSlotIndex(e.equipSlot))
            positions.insert(p);
        usable += e.isUse ? 1 : 0;
    }
    EXPECT_GE(DataManager::EquipData_Manager().equipDataList.size(), 8u);
    EXPECT_EQ(positions.size(), 5u) << "equipment for every position";
    EXPECT_GE(usable, 5);

    for (int act = 1; act <= 3; ++act) {
        std::map<EnemyGroupType, std::set<int>> groups;
        std::map<EnemyGrade, std::set<int>> enemies;
        for (const EnemyGroupData& g : DataManager::EnemyGroupData_Manager().enemyGroupDataList) {
            if (g.act != act || !g.isUse) continue;
            groups[g.enemyGroupType].insert(g.group);
            for (int e : g.enemyList) {
                if (const EnemyData* d = DataManager::EnemyData_Manager().GetEnemyData(e))
                    enemies[d->enemyGrade].insert(e);
            }
        }
        // Up to four normal tiles are dealt at once, each from a group of its own.
        EXPECT_GE(groups[EnemyGroupType::First].size(), 4u) << "act " << act;
        EXPECT_GE(groups[EnemyGroupType::Other].size(), 4u) << "act " << act;
        EXPECT_GE(groups[EnemyGroupType::Elite].size(), 1u) << "act " << act;
        EXPECT_GE(groups[EnemyGroupType::Boss].size(), 1u) << "act " << act;
        EXPECT_GE(enemies[EnemyGrade::Normal].size(), 4u) << "act " << act;
        EXPECT_GE(enemies[EnemyGrade::Elite].size(), 2u) << "act " << act;
        EXPECT_GE(enemies[EnemyGrade::Boss].size(), 1u) << "act " << act;
    }

    // The boss is the hardest fight of its act: it starts with more hit points than any elite
    // group of the act can have (a boss's pawns come on top).
    for (int act = 1; act <= 3; ++act) {
        int eliteMax = 0, bossMin = std::numeric_limits<int>::max();
        for (const EnemyGroupData& g : DataManager::EnemyGroupData_Manager().enemyGroupDataList) {
            if (g.act != act || !g.isUse) continue;
            int low = 0, high = 0;
            for (int e : g.enemyList) {
                if (const EnemyData* d = DataManager::EnemyData_Manager().GetEnemyData(e)) {
                    low += d->HP_Min;
                    high += d->HP_Max;
                }
            }
            if (g.enemyGroupType == EnemyGroupType::Elite) eliteMax = std::max(eliteMax, high);
            if (g.enemyGroupType == EnemyGroupType::Boss) bossMin = std::min(bossMin, low);
        }
        EXPECT_GT(bossMin, eliteMax) << "act " << act << ": the boss's HP against its elites'";
    }
}
