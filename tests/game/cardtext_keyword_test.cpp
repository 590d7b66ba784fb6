// The pop-up registry: what a text registers, in which order, and what each entry says.
#include <gtest/gtest.h>

#include <vector>

#include "game/data/EnemyCardData_Manager.h"
#include "game/data/PowerData_Manager.h"
#include "tests/game/cardtext_fixture.h"

namespace kelm::test {
namespace {

using KelmDefine::StringType;

// Builds card, enemy and power texts from the fixture tables and checks the list of pop-up entries
// each one leaves in the keyword manager. The tests drive ActionDesc, which adds entries to the
// manager's keywordInfoList while it composes a text, and then read that list back. Order and
// count matter as much as wording. The list lives on between calls in a test, so whether a call
// clears it or adds to it decides which index an entry has.
struct Entry {
    StringType type;
    std::string keyword;
};

class KeywordTest : public CardTextTest {
protected:
    std::vector<Entry> Entries() const {
        std::vector<Entry> out;
        for (const auto& e : manager->keywordInfoList)
            out.push_back({e.stringType, e.keyword});
        return out;
    }
    // The size check leaves this helper before the loop could index past the shorter list. It does
    // not end the calling test, which goes on to its next line.
    void ExpectEntries(const std::vector<Entry>& expected) const {
        auto got = Entries();
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].type, expected[i].type) << i;
            EXPECT_EQ(got[i].keyword, expected[i].keyword) << i;
        }
    }
    // Uses at(), so a missing entry throws and fails the test instead of reading past the end.
    const UI_KeywordDesc_Manager::KeywordInfo& At(size_t i) const { return manager->keywordInfoList.at(i); }
};

// A held power, as the battle keeps it.
struct FakePower {
    // AddPowerDesc and SetPowerDesc accept this local type, so they must reach its fields by name.
    // The tests fill it with braces, which makes the field order matter too.
    int powerIndex = 0;
    std::vector<ActionData> actionDataList;
    int startLifeCount = 0;
    const BattleCharacter* battleCharacter = nullptr;
};

// The texts form a loop: Volatileze, shown as Fleeting, names Seal, and Seal names Fleeting again.
// The second mention must add no fourth entry, or registering would never end.
TEST_F(KeywordTest, KeywordsThatNameEachOtherAddOneEntryEach) {
    Text(4001);
    ExpectEntries(
        {{StringType::Keyword, "Unuse"}, {StringType::Keyword, "Volatileze"}, {StringType::Keyword, "Seal"}});
    EXPECT_EQ(At(0).name, "Unplayable");
    EXPECT_EQ(At(0).desc, "This card cannot be played.");
    EXPECT_EQ(At(1).desc, "Fades at turn end; see " + Y("Seal") + ".");
    EXPECT_EQ(At(2).desc, "Sealed cards leave the battle; see " + Y("Fleeting") + ".");
    EXPECT_TRUE(At(2).iconName.empty());
}

TEST_F(KeywordTest, ACardThatNamesItselfDescribesItselfOnce) {
    std::string text = Text(4010);
    ExpectEntries({{StringType::CardName, "4010"}});
    EXPECT_EQ(At(0).name, "Spark: Attack");
    EXPECT_EQ(At(0).desc, text);
}

TEST_F(KeywordTest, KeepAddsAfterTheEntriesAlreadyThere) {
    Text(4001);
    // With true the three entries of card 4001 stay, so the new one lands at index 3. The later
    // Text call passes false and starts from an empty list.
    desc.Init(NewCard(4010), true);
    ASSERT_EQ(manager->keywordInfoList.size(), 4u);
    EXPECT_EQ(At(3).keyword, "4010");
    Text(4010);
    ExpectEntries({{StringType::CardName, "4010"}});
}

TEST_F(KeywordTest, IntentEntryStandsFirst) {
    manager->actionDesc = &desc;
    manager->Init(false);
    EnemyCardData card = DataManager::EnemyCardData_Manager().GetEnemyCardData(7003);
    card.battleCard.cardDataIndex = 7003;
    card.battleCard.faction = KelmDefine::Faction::Enemy;
    manager->AddEnemeyCard(nullptr, card, "ignored");
    ExpectEntries({{StringType::EnemyCardName, ""}, {StringType::PowerName, "1"}});
    EXPECT_EQ(At(0).name, "Next move");
    EXPECT_EQ(At(0).desc, desc.InitEnemy(nullptr, manager, card, false));
    EXPECT_NE(At(0).desc.find(Y("Poison")), std::string::npos);
}

TEST_F(KeywordTest, PowerEntries) {
    const auto* attack = DataManager::ActionData_Manager().GetActionData(401);
    // For a held power the condition is wrapped in the line colour as well. An entry registered by
    // a text leaves the condition bare, as the first expectation on power 1 shows.
    const std::string poisonDesc =
        D("At turn start: ") + D("Deal " + I("3") + " pure damage to " + I("yourself"));

    // Registered by a text: condition and actions; a LifeEnd power shows its lives only beside a
    // fighter that holds it.
    desc.Row(StringType::PowerName, 1, true);
    desc.Row(StringType::PowerName, 3, true);
    EXPECT_EQ(At(0).iconName, "Buff_Poison");
    EXPECT_EQ(At(0).desc, "At turn start: " + D("Deal " + I("3") + " pure damage to " + I("yourself")));
    EXPECT_EQ(At(1).desc, D("Heal " + I("4")));

    int holder = 0;
    BattleUIHooks::dropZoneCharacter = [&](const engine::Object&) {
        return std::optional<const BattleCharacter*>(reinterpret_cast<const BattleCharacter*>(&holder));
    };
    // Only power 3 counts as held. Of its two numbers, 1 and 2, the expected text shows the
    // second: "For 2 turns".
    BattleUIHooks::findPower = [](const BattleCharacter&, int index) {
        return index == 3 ? std::optional<BattleUIHooks::PowerLives>({1, 2}) : std::nullopt;
    };
    desc.Init(NewCard(1005), false);
    desc.Row(StringType::PowerName, 3, true);
    EXPECT_EQ(At(0).desc, "For " + I("2") + " turns: " + D("Heal " + I("4")));

    // Held powers: one entry per power, even when a keyword of the same text exists.
    desc.Init(NewCard(1005), false);
    // This keyword has the same text, "1", as the index of the Poison power. Duplicates must
    // therefore be matched on type and keyword together, or the power would be dropped.
    manager->keywordInfoList.push_back({StringType::Keyword, "1", "one", "", ""});
    FakePower poison{1, {*attack}, 3, nullptr};
    desc.AddPowerDesc(poison);
    desc.AddPowerDesc(poison);
    ExpectEntries({{StringType::Keyword, "1"}, {StringType::PowerName, "1"}});
    EXPECT_EQ(At(1).name, "Poison");
    EXPECT_EQ(At(1).desc, poisonDesc);

    const auto* heal = DataManager::ActionData_Manager().GetActionData(403);
    EXPECT_EQ(desc.SetPowerDesc(DataManager::PowerData_Manager().GetPowerData(3),
                                FakePower{3, {*heal}, 2, nullptr}),
              "For " + I("2") + " turns: " + D("Heal " + I("4")));
    // The {0} stays in the expected text: this path leaves the placeholder unfilled.
    const auto* draw = DataManager::ActionData_Manager().GetActionData(402);
    EXPECT_EQ(desc.SetPowerDesc(DataManager::PowerData_Manager().GetPowerData(2),
                                FakePower{2, {*draw}, 1, nullptr}),
              "This turn: " + D("Draw {0} more cards"));
}

} // namespace
} // namespace kelm::test
