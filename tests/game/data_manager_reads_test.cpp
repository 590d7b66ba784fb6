// Each table manager over a small fixture: the special cells, the grouped tables, the column
// discovery and the lookups.
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/CharacterData_Manager.h"
#include "game/data/DataError.h"
#include "game/data/DialogData_Manager.h"
#include "game/data/EnemyCardData_Manager.h"
#include "game/data/EnemyData_Manager.h"
#include "game/data/EnemyGroupData_Manager.h"
#include "game/data/EnemyPhaseData_Manager.h"
#include "game/data/EquipData_Manager.h"
#include "game/data/PowerData_Manager.h"
#include "game/data/RewardData_Manager.h"
#include "game/data/StartCardData_Manager.h"
#include "game/data/TileEventData_Manager.h"

using namespace KelmDefine;

namespace {

// These tests create the table managers directly and not through the holder. A manager reads its
// table in its constructor, so the root must be set before any of them is made.
class ReadsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetRoot(std::string(KELM_FIXTURE_DIR) + "/reads"); }
    void TearDown() override { engine::Resources::ResetRoot(); }
};

} // namespace

// GetCardData takes the number in the INDEX column, not the position in the list, and throws for
// an absent one.
TEST_F(ReadsTest, CardRowsAndBattleCard) {
    CardData_Manager m;
    ASSERT_EQ(m.cardDataList.size(), 3u);
    const CardData& c = m.GetCardData(1);
    EXPECT_EQ(c.conditionType, ConditionType::None);
    EXPECT_EQ(c.conditionValue, "x");
    EXPECT_EQ(c.targetFaction, Faction::Enemy);
    EXPECT_TRUE(c.isSplash);
    EXPECT_EQ(c.mainAction, 1);
    EXPECT_EQ(c.action, (std::array<int, 3>{10, 11, 12}));
    // MAINACTION is a position in the action array: 1 picks the second of 10, 11 and 12.
    EXPECT_EQ(c.GetMainAction(), 11);
    EXPECT_EQ(c.cardType, CardType::Attack);
    EXPECT_TRUE(c.isSeal);
    EXPECT_EQ(c.sealAction, 13);
    EXPECT_EQ(c.discardAction, 14);
    EXPECT_EQ(c.drawAction, 15);
    EXPECT_TRUE(c.isVolatileze);
    EXPECT_EQ(c.image, "Img");
    EXPECT_EQ(c.cardGrade, 2);
    EXPECT_EQ(c.manaType, ManaType::Unlimited);
    EXPECT_EQ(c.mana, 2);
    EXPECT_EQ(c.job, Job::Blue);
    EXPECT_EQ(c.enchantCount, 4);
    EXPECT_TRUE(c.VALIDCARD);
    EXPECT_FALSE(c.isRewardAble);
    EXPECT_TRUE(c.isStroeAble);
    EXPECT_EQ(c.beforeDialog, 0);

    EXPECT_EQ(m.GetCardData(2).conditionType, ConditionType::TurnCount);
    // The card table knows Green as a job of its own, whereas the character table turns the same
    // word into Black.
    EXPECT_EQ(m.GetCardData(2).job, Job::Green);
    // " 0" is not the special "0"; it still parses to member 0.
    EXPECT_EQ(m.GetCardData(3).conditionType, ConditionType::None);
    // MAINACTION 7 points at no action: read through the checked accessor.
    EXPECT_EQ(m.GetCardData(3).GetMainAction(), 0);
    // A number without a member is kept as it is, so code that switches on the job has to cope
    // with values outside the enumeration.
    EXPECT_EQ(static_cast<int>(m.GetCardData(3).job), 99);

    // A battle card copies the seal and volatile flags and the cost out of its row. The cost fills
    // both mana and turnMana, and a new card starts with no uses on the Player side.
    BattleCard b = m.GetBattleCard(1);
    EXPECT_EQ(b.cardDataIndex, 1);
    EXPECT_TRUE(b.isSeal);
    EXPECT_TRUE(b.isVolatileze);
    EXPECT_EQ(b.mana, 2);
    EXPECT_EQ(b.turnMana, 2);
    EXPECT_EQ(b.UseCount, 0);
    EXPECT_FALSE(b.isDummy);
    EXPECT_EQ(b.faction, Faction::Player);

    EXPECT_THROW(m.GetCardData(99), DataError);
    // The same check as for GetCardData: an unknown index gives no battle card at all.
    EXPECT_THROW(m.GetBattleCard(99), DataError);
}

TEST_F(ReadsTest, ActionMethodZeroAndDelays) {
    ActionData_Manager m;
    const ActionData* a = m.GetActionData(1);
    ASSERT_NE(a, nullptr);
    // A METHODTYPE cell of exactly "0" means None, although member 0 is Armor. The cases below
    // show how narrow this is: " 0" and the name "Armor" both give Armor.
    EXPECT_EQ(a->methodType, MethodType::None);
    EXPECT_EQ(a->value, (std::array<int, 3>{6, 2, 0}));
    // Delays are fractions and must not be cut to whole numbers: 0.0001 and 0.9999 would both
    // become 0.
    EXPECT_FLOAT_EQ(a->activeFxDelay, 0.25f);
    EXPECT_FLOAT_EQ(a->actionFxDelay, 0.0001f);
    EXPECT_FLOAT_EQ(a->worldFxDelay, 0.5f);
    EXPECT_FLOAT_EQ(a->targetFxDelay, 0.9999f);
    // Effect names are plain text, so "0" stays "0" here and is not turned into an empty name.
    EXPECT_EQ(a->activeFX, "0");

    // Number cells outside an enumeration stay numbers (99), while a misspelled name falls back to
    // member 0, as "Atack" does to Attack.
    struct Case {
        int index;
        MethodType method;
        ActionType action;
        TargetType target;
    } cases[] = {
        {2, MethodType::Armor, ActionType::Attack, TargetType::Self},          // "Armor"; misspelled "Atack"
        {3, MethodType::Armor, ActionType::Heal, static_cast<TargetType>(99)}, // " 0" is not "0"
        {4, static_cast<MethodType>(99), ActionType::Jako, TargetType::None},
    };
    for (const auto& c : cases) {
        const ActionData* row = m.GetActionData(c.index);
        // GetActionData gives a pointer that may be null, so it is checked before the row is read.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->methodType, c.method) << c.index;
        EXPECT_EQ(row->actionType, c.action) << c.index;
        EXPECT_EQ(row->targetType, c.target) << c.index;
    }
    // Unlike the card lookup, a missing action is a null pointer and no exception, since 0 in an
    // action cell is the usual way to say none. Callers have to test the result.
    EXPECT_EQ(m.GetActionData(0), nullptr);
    EXPECT_EQ(m.GetActionData(99), nullptr);
}

TEST_F(ReadsTest, PowerConditionValueZero) {
    PowerData_Manager m;
    // A cell of exactly "0" becomes the empty text. The comparison is with the raw cell, so "00"
    // and " 0" do not count as zero and stay as written.
    EXPECT_EQ(m.GetPowerData(1).conditionValue, "");
    EXPECT_EQ(m.GetPowerData(2).conditionValue, "00");
    EXPECT_EQ(m.GetPowerData(3).conditionValue, " 0");
    const PowerData& p = m.GetPowerData(1);
    EXPECT_EQ(p.image, "Icon");
    EXPECT_TRUE(p.isStack);
    EXPECT_EQ(p.conditionType, ConditionType::GetAttack);
    EXPECT_EQ(p.BuffLifeType, BuffLifeType::TurnEnd);
    EXPECT_EQ(p.uiBuffLifeType, UIBuffLifeType::Green_Life);
    EXPECT_EQ(p.powerType, PowerType::DeBuff);
    EXPECT_TRUE(p.isBuffLifeRemove);
    // The main action is looked up by position as for cards and gives the action's index, 22.
    EXPECT_EQ(p.GetMainAction(), 22);
    EXPECT_EQ(m.GetPowerData(2).GetMainAction(), 0);
    EXPECT_THROW(m.GetPowerData(4), DataError);
}

// This table does not read its faction and job through the trimming, name-matching parser. Only
// the exact word "enemy" gives Enemy and everything else gives Player; a job cell that is not
// matched exactly, "Red " or "blue" for instance, gives Black.
TEST_F(ReadsTest, CharacterFactionAndJobRules) {
    CharacterData_Manager m;
    struct Case {
        int index;
        Faction faction;
        Job job;
    } cases[] = {
        {1, Faction::Enemy, Job::Black},   // "enemy", "Green"
        {2, Faction::Player, Job::Yellow}, // "player", "Yellow"
        {3, Faction::Player, Job::Red},    // "Enemy" is not "enemy"
        {4, Faction::Player, Job::Black},  // "Player"; "Red " with a space
        {5, Faction::Player, Job::White},  // " enemy" is not trimmed
        {6, Faction::Player, Job::Black},  // "blue"
    };
    for (const auto& c : cases) {
        const CharacterData& d = m.GetCharacterData(c.index);
        EXPECT_EQ(d.faction, c.faction) << c.index;
        EXPECT_EQ(d.job, c.job) << c.index;
    }
    const CharacterData& knight = m.GetCharacterData(1);
    // Folder and model are held as one path joined by a slash, while equipment keeps its folder in
    // a field of its own.
    EXPECT_EQ(knight.model, "Heroes/Knight");
    EXPECT_EQ(knight.hp, 50);
    EXPECT_EQ(knight.startMoney, 10);
    EXPECT_EQ(knight.skillCardIndex, 100);
    EXPECT_EQ(knight.skillTurn, 2);
    EXPECT_THROW(m.GetCharacterData(7), DataError);
}

// The phase columns are found by counting up from PHASE_0 until a number is missing, so a column
// behind the gap is not read. Each enemy therefore has as many entries as columns were found.
TEST_F(ReadsTest, EnemyHitPointsAndPhaseColumnsStopAtTheGap) {
    EnemyData_Manager m;
    const EnemyData* ghoul = m.GetEnemyData(1);
    // Enemies are looked up like actions: a null pointer stands for no such enemy.
    ASSERT_NE(ghoul, nullptr);
    EXPECT_EQ(ghoul->model, "Undead/Ghoul");
    EXPECT_EQ(ghoul->faction, Faction::Enemy);
    EXPECT_EQ(ghoul->enemyType, EnemyType::Zombie);
    EXPECT_EQ(ghoul->enemyGrade, EnemyGrade::Elite);
    EXPECT_TRUE(ghoul->isTakeOnArmor);
    EXPECT_EQ(ghoul->HP_Min, 10);
    EXPECT_EQ(ghoul->HP_Max, 10);
    EXPECT_EQ(ghoul->reward_Gold, 15);
    EXPECT_EQ(ghoul->phaseList, (std::vector<int>{11, 12}));

    const EnemyData* bones = m.GetEnemyData(2);
    ASSERT_NE(bones, nullptr);
    EXPECT_EQ(bones->HP_Max, 9);
    EXPECT_EQ(bones->enemyType, EnemyType::Mummy);
    // Cells of 0 are kept, so the list's length says nothing about how many phases an enemy really
    // has; users must skip the zeros.
    EXPECT_EQ(bones->phaseList, (std::vector<int>{0, 0}));
    EXPECT_EQ(m.GetEnemyData(0), nullptr);
}

// Several rows make up one phase. A row whose INDEX is new starts a record; a row whose INDEX is
// known adds to the record started last, which need not be its own. Rows of one phase must
// therefore stand together in the table.
TEST_F(ReadsTest, EnemyPhaseRowsGoToTheLastRecord) {
    EnemyPhaseData_Manager m;
    // The records are 5, 7 and 8; the later row with INDEX 5 does not add a fourth.
    ASSERT_EQ(m.enemyPhaseDataList.size(), 3u);

    const EnemyPhaseData& five = m.GetEnemyPhaseData(5);
    ASSERT_EQ(five.enemyCardIndexList.size(), 1u);
    EXPECT_EQ(five.enemyCardIndexList[0].enemyCardIndex, 300);
    EXPECT_EQ(five.enemyCardIndexList[0].useRate, 50);
    EXPECT_EQ(five.enemyCardIndexList[0].repeatMax, 2);
    EXPECT_TRUE(five.enemyCardIndexList[0].isOnce);
    // Each row goes into one list according to its type, so this phase has a card and a condition
    // but no start action.
    ASSERT_EQ(five.phaseConditionList.size(), 1u);
    EXPECT_EQ(five.phaseConditionList[0].ConditionType, ConditionType::HPRate);
    EXPECT_EQ(five.phaseConditionList[0].targetPhase, 1);
    EXPECT_EQ(five.phaseConditionList[0].conditionValue_0, 30);
    EXPECT_EQ(five.phaseConditionList[0].conditionValue_1, 40);
    EXPECT_TRUE(five.phaseConditionList[0].isKeepPhaseTurn);
    // The type of a row decides what its values mean; lists no row fills stay empty.
    EXPECT_TRUE(five.startActionList.empty());

    // The fourth row has INDEX 5 but follows a row of 7: it extends 7.
    const EnemyPhaseData& seven = m.GetEnemyPhaseData(7);
    ASSERT_EQ(seven.turnUseCardList.size(), 1u);
    EXPECT_EQ(seven.turnUseCardList[0].turn, 3);
    EXPECT_EQ(seven.turnUseCardList[0].enemyCardIndex, 301);
    // A start action is stored as a bare action index.
    EXPECT_EQ(seven.startActionList, (std::vector<int>{900}));

    const EnemyPhaseData& eight = m.GetEnemyPhaseData(8);
    EXPECT_TRUE(eight.isUseOrder);
    // The first card is a single field and no list.
    EXPECT_EQ(eight.firstCardIndex, 302);
    // "PriorityEnemyCard" and "6" name the same kind; "EnemyCrad" and "99" read as EnemyCard.
    ASSERT_EQ(eight.priorityEnemyCardIndexList.size(), 2u);
    EXPECT_EQ(eight.priorityEnemyCardIndexList[0].enemyCardIndex, 303);
    EXPECT_EQ(eight.priorityEnemyCardIndexList[1].enemyCardIndex, 305);
    // An unreadable type does not drop its row: it falls back to member 0, EnemyCard, and its card
    // joins the ordinary ones in table order.
    ASSERT_EQ(eight.enemyCardIndexList.size(), 2u);
    EXPECT_EQ(eight.enemyCardIndexList[0].enemyCardIndex, 304);
    EXPECT_EQ(eight.enemyCardIndexList[1].enemyCardIndex, 306);
    EXPECT_THROW(m.GetEnemyPhaseData(6), DataError);
}

// Rows are grouped as for enemy phases: a known INDEX adds to the last record.
TEST_F(ReadsTest, StartCardRowsRepeatCardsByCount) {
    StartCardData_Manager m;
    ASSERT_EQ(m.startCardDataList.size(), 2u);
    EXPECT_EQ(m.startCardDataList[0].characterIndex, 2);
    // COUNT is spelled out as repeated entries: 3 of card 100 and 2 of card 101 give five entries,
    // so the list's size is the deck's size.
    EXPECT_EQ(m.startCardDataList[0].cardIndexList, (std::vector<int>{100, 100, 100, 101, 101}));
    // COUNT 0 adds nothing; the last row (INDEX 2) extends the last record, 4.
    EXPECT_EQ(m.startCardDataList[1].characterIndex, 4);
    EXPECT_EQ(m.startCardDataList[1].cardIndexList, (std::vector<int>{103}));
}

// The card columns are found by counting up from 0 for each kind, so one reward can have lists of
// different lengths.
TEST_F(ReadsTest, RewardColumnsAreFoundByNumber) {
    RewardData_Manager m;
    const RewardData& r = m.GetRewardData(1);
    EXPECT_EQ(r.gold, 50);
    EXPECT_EQ(r.card_Attack, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(r.card_Skill, (std::vector<int>{40}));
    EXPECT_TRUE(r.card_Power.empty()); // CARD_POWER_1 without CARD_POWER_0
    // A reward that is absent throws, like most lookups here.
    EXPECT_THROW(m.GetRewardData(2), DataError);
}

// The key is the event and not the row's position; the INDEX cell may give it by name or by
// number.
TEST_F(ReadsTest, TileEventsAreKeyedByEventName) {
    TileEventData_Manager m;
    EXPECT_EQ(m.GetTileEventData(TileEventType::GetMoney).tileSprite, "TileGold");
    EXPECT_EQ(m.GetTileEventData(TileEventType::GetMoney).value, 100);
    // The number 17 is read as the member with that value, EquipShop.
    EXPECT_EQ(m.GetTileEventData(TileEventType::EquipShop).rate, 3); // INDEX "17"
    EXPECT_FALSE(m.GetTileEventData(TileEventType::EquipShop).isUse);
    // An event the table leaves out throws; there is no default row.
    EXPECT_THROW(m.GetTileEventData(TileEventType::Recovery), DataError);

    // The root can change in mid-test because m has finished reading. The second set of tables
    // must make the constructor itself throw, so no half-filled manager comes into being.
    engine::Resources::SetRoot(std::string(KELM_FIXTURE_DIR) + "/tile_collision");
    EXPECT_THROW(TileEventData_Manager{}, DataError);
}

// The enemy events take the values 1 to 12 in groups of three: normal, elite, boss. The remainder
// by 3 tells them apart, so 4 is normal, 5 elite and 6 boss. Inserting or reordering members below
// 13 would break these tests.
TEST(TileEventKinds, TestsLookAtTheValueAlone) {
    using M = TileEventData_Manager;
    // The range takes in a value on either side of the 23 members, -1 and 23; neither may pass for
    // an enemy.
    for (int v = -1; v <= 23; ++v) {
        auto e = static_cast<TileEventType>(v);
        bool enemy = v >= 1 && v <= 12;
        EXPECT_EQ(M::IsEnemyEventType(e), enemy) << v;
        EXPECT_EQ(M::IsEnemyNormal(e), enemy && v % 3 == 1) << v;
        EXPECT_EQ(M::IsEnemyElite(e), enemy && v % 3 == 2) << v;
        // The range check has to come first: 0 is also divisible by 3 but is no boss.
        EXPECT_EQ(M::IsEnemyBoss(e), enemy && v % 3 == 0) << v;
    }
    EXPECT_TRUE(M::IsEnemyElite(TileEventType::Enemy_Elite_Skeleton));
    EXPECT_FALSE(M::IsEnemyNormal(TileEventType::Enemy_Elite_Zombie));
    EXPECT_TRUE(M::IsEnemyBoss(TileEventType::Enemy_Boss_Mummy));
    EXPECT_FALSE(M::IsEnemyEventType(TileEventType::Castle));
    EXPECT_FALSE(M::IsEnemyEventType(TileEventType::GetMoney));
}

TEST_F(ReadsTest, SmallTables) {
    EnemyCardData_Manager cards;
    const EnemyCardData& e = cards.GetEnemyCardData(1);
    EXPECT_EQ(e.targetFaction, Faction::Player);
    EXPECT_TRUE(e.isSplash);
    EXPECT_EQ(e.conditionType, ConditionType::None);
    EXPECT_EQ(e.beforeDialog, 4);
    EXPECT_EQ(e.afterDialog, 5);
    // GetMainAction gives an action's index, not the position named in the row.
    EXPECT_EQ(e.GetMainAction(), 9);
    EXPECT_EQ(e.actionIcon, ActionIcon::AttackDeBuff);
    // All is member 0, which is also what an unreadable card type gives.
    EXPECT_EQ(e.cardType, CardType::All);
    EXPECT_THROW(cards.GetEnemyCardData(2), DataError);

    EnemyGroupData_Manager groups;
    const EnemyGroupData& g = groups.GetEnemyGroupData(1);
    EXPECT_EQ(g.act, 2);
    EXPECT_EQ(g.enemyGroupType, EnemyGroupType::Elite);
    EXPECT_EQ(g.enemyType, EnemyType::Demon);
    // The three enemy slots have fixed places: an empty one stays as 0 in the middle and the later
    // one does not move up.
    EXPECT_EQ(g.enemyList, (std::array<int, 3>{10, 0, 11}));
    EXPECT_EQ(g.showEnemy, 2);
    EXPECT_TRUE(g.isUse);

    EquipData_Manager equips;
    const EquipData& q = equips.GetEquipData(1);
    // The folder stays apart from the model name here.
    EXPECT_EQ(q.folder, "Weapons");
    EXPECT_EQ(q.equipPart, EquipPart::Weapon);
    EXPECT_EQ(q.equipSlot, EquipSlot::OneHand);
    // An index into the card table; this manager alone does not check that the card exists, and no
    // card table is loaded in this test.
    EXPECT_EQ(q.cardDataIndex, 100);

    DialogData_Manager dialogs;
    // ASSERT, so that the element below is read only if the one row is there.
    ASSERT_EQ(dialogs.dialogDataList.size(), 1u);
    EXPECT_EQ(dialogs.dialogDataList[0].spriteName, "Portrait_King");
}
