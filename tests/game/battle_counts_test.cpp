// What the battle's start counts from the shipped content to size its pools: the effects, damage
// numbers, power icons and made cards of every shipped enemy group, with the start deck and with
// every card and a full set of equipment. The figures are those the pools were sized by when the
// counts last changed on purpose (tests/fixtures/battle_counts/shipped.txt).
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/battle/BattleActions.h"
#include "game/battle_ui/BattleFX_Manager.h"
#include "game/battle_ui/UI_DamageHUD.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyGroupData_Manager.h"
#include "game/data/EquipData_Manager.h"
#include "game/data/PlayerData.h"

namespace {

class BattleCountsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::ResetRoot();
        DataManager::Reset();
        DataManager::Build();
    }
    void TearDown() override { DataManager::Reset(); }

    // One line per group: every count the battle's start reads.
    static std::vector<std::string> Figures(const char* deckName, const std::vector<int>& deck) {
        std::vector<std::string> lines;
        for (const EnemyGroupData& group : DataManager::EnemyGroupData_Manager().enemyGroupDataList) {
            const std::array<int, 3> enemies{group.enemyList[0], group.enemyList[1], group.enemyList[2]};
            const BattleActions battle(deck, enemies);
            std::ostringstream line;
            line << deckName << ' ' << group.index << ": numbers "
                 << battle.Numbers(UI_DamageHUD::LifeSeconds) << ", icons " << battle.PowerIcons()
                 << ", made";
            for (const auto& [row, most] : battle.NewCards())
                line << ' ' << row << 'x' << most;
            line << ", effects";
            for (const auto& [name, copies] : BattleFX_Manager::BattleEffects(battle))
                line << ' ' << name << 'x' << copies;
            lines.push_back(line.str());
        }
        return lines;
    }

    static std::vector<int> OwnedRows() {
        std::vector<int> deck;
        for (const PlayerData::HaveCard& have : DataManager::playerData.HaveCardList)
            deck.push_back(have.battleCard.cardDataIndex);
        return deck;
    }
};

TEST_F(BattleCountsTest, EveryShippedGroupCountsWhatItsPoolsWereSizedBy) {
    PlayerData& run = DataManager::playerData;
    run.Init();
    std::vector<std::string> lines = Figures("start", OwnedRows());

    // Every card owned (the opening plays the stat and power cards among them) and equipment worn
    // in every place, each piece's card played at the opening too.
    run.HaveCardList.clear();
    for (const CardData& card : DataManager::CardData_Manager().cardDataList)
        run.AddHaveCard(DataManager::CardData_Manager().GetBattleCard(card.index));
    const auto& equips = DataManager::EquipData_Manager().equipDataList;
    for (size_t i = 0; i < PlayerData::EquipPositionCount && i < equips.size(); ++i) {
        run.AddHaveEquip(equips[i].index);
        run.HaveCharacterList[0].equipHaveIndex[i] = run.HaveEquipItemList.back().haveIndex;
    }
    for (std::string& line : Figures("all", OwnedRows()))
        lines.push_back(std::move(line));

    std::ifstream in(std::string(KELM_FIXTURE_DIR) + "/battle_counts/shipped.txt");
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) expected.push_back(line);
    if (const char* out = std::getenv("KELM_WRITE_COUNTS")) {
        std::ofstream file(out);
        for (const std::string& line : lines)
            file << line << '\n';
    }
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]);
}

} // namespace
