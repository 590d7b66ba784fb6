// The attack value, the attack actions and the value methods and conditions they read.
#include "game/battle/Condition.h"
#include "game/battle/Method.h"
#include "tests/game/battle_fixture.h"

namespace battle_test {
namespace {

using KelmDefine::ActionType;
using KelmDefine::MethodType;

// Works out damage numbers and checks how the records built from an action row change health and
// armour. The tests take row 1, which hits for 6, change the fields a case needs, then ask
// ActionUtil, Method or Condition for the answer or run the records through the fixture. Hero and
// enemy are made anew for each test, but the cases of one table share them, so the armour cases
// read health before acting and compare the difference.
class AttackTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        hero = AddHero();
        enemy = AddEnemy(0, 10);
        driver.RunFor(0.2);
    }
    BattleCharacter* hero = nullptr;
    BattleCharacter* enemy = nullptr;
};

TEST_F(AttackTest, AttackValueWithPowers) {
    struct Case {
        const char* name;
        int base;
        std::vector<int> attackerPowers, targetPowers;
        int expected;
    };
    // The two rates multiply and the result is cut down to a whole number: (5 + 2) * 1.5 * 0.75 =
    // 7.875 gives 7, while adding them to +25 would give 8. In the third row 10 * 0.3 lands just
    // under 3 in floating point, hence 2.
    const Case cases[] = {
        {"plain", 5, {}, {}, 5},
        {"add 2, rate +50, target rate -25", 5, {30, 31}, {32}, 7},
        {"rate -70 of 10 is just below 3", 10, {35}, {}, 2},
        {"floor 3 lifts 1", 1, {33}, {}, 3},
        {"a cap below the floor wins", 1, {33}, {34}, 2},
        {"negative gives 0", -4, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleCharacter* a = AddEnemy(1, 10);
        BattleCharacter* t = AddEnemy(2, 10);
        for (int p : c.attackerPowers)
            a->AddPower(p, 1);
        for (int p : c.targetPowers)
            t->AddPower(p, 1);
        // A copy of the row, so the base value set below does not leak into the table that other
        // tests read.
        ActionData row = *DataManager::ActionData_Manager().GetActionData(1);
        row.value[0] = c.base;
        EXPECT_EQ(ActionUtil::GetAttackValue(row, a, t, nullptr), c.expected);
        // Both fighters go before the next case adds its own at the same places, so powers do not
        // pile up from case to case.
        engine::Object::Destroy(&a->GetObject());
        engine::Object::Destroy(&t->GetObject());
        driver.Step();
    }
}

TEST_F(AttackTest, Power117LowersItsOwnBuffLifeMethod) {
    hero->AddPower(117, 2);
    ActionData row = *DataManager::ActionData_Manager().GetActionData(1);
    row.methodType = MethodType::BuffLife;
    row.methodCondition = "117";
    row.methodValue = 3;
    // The row's own 6, plus 3 for each of the 2 life of power 117, less 2 for the power itself:
    // 10.
    EXPECT_EQ(ActionUtil::GetAttackValue(row, hero, nullptr, nullptr), 6 + 3 * 2 - 2);
}

TEST_F(AttackTest, HitsAreSeparateRecords) {
    struct Case {
        const char* name;
        ActionType type;
        int hits;
        MethodType method;
        int methodTarget;
        size_t records;
    };
    // For an attack value[1] is the number of records, with 0 still giving one. In the fourth row
    // the count comes from the method instead: PlayerPowerCount yields -1, which is below 1, so
    // the list is empty.
    const Case cases[] = {
        {"attack without hits", ActionType::Attack, 0, MethodType::None, 0, 1},
        {"attack with 3 hits", ActionType::Attack, 3, MethodType::None, 0, 3},
        {"fixed attack ignores hits", ActionType::AttackFix, 3, MethodType::None, 0, 1},
        {"method count below 1 gives none", ActionType::AttackFix, 0, MethodType::PlayerPowerCount, 1, 0},
        {"armour attack is one record", ActionType::AttackByArmor, 4, MethodType::None, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = Row(1);
        row->actionType = c.type;
        row->value[1] = c.hits;
        row->methodType = c.method;
        row->methodTarget = c.methodTarget;
        EXPECT_EQ(ActionUtil::AddAction(row, hero, enemy, nullptr).size(), c.records);
    }
}

TEST_F(AttackTest, AttackActionsAgainstArmour) {
    struct Case {
        const char* name;
        ActionType type;
        int armor, hpLoss, armorAfter;
    };
    // Each hit is 6. Armour 2 takes 2 of it and 4 reach health; the fixed attack spends 6 of 10
    // armour and leaves 4; the pure one touches health alone.
    const Case cases[] = {
        {"attack", ActionType::Attack, 2, 4, 0},
        {"pure ignores armour", ActionType::AttackPure, 10, 6, 10},
        {"fixed is absorbed", ActionType::AttackFix, 10, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = Row(1);
        row->actionType = c.type;
        enemy->battleStatus.armor = c.armor;
        int hp = enemy->CurrentHP();
        Run(With(row, hero, enemy));
        EXPECT_EQ(hp - enemy->CurrentHP(), c.hpLoss);
        EXPECT_EQ(enemy->battleStatus.armor, c.armorAfter);
    }
}

TEST_F(AttackTest, ARandomEnemyIsDrawnForEveryHit) {
    AddEnemy(1, 10);
    AddEnemy(2, 10);
    auto row = Row(1);
    row->targetType = KelmDefine::TargetType::RandomEnemy;
    row->value[0] = 1;
    // With 30 even draws over three enemies, one of them is missed about once in 64,000 runs. A
    // single draw shared by all hits would leave just one enemy hurt.
    row->value[1] = 30;
    RunList(ActionUtil::AddAction(row, hero, nullptr, nullptr));
    int hit = 0;
    for (auto& ref : sides->EnemyCharacterList) {
        if (ref && ref->CurrentHP() < ref->MaxHP()) ++hit;
    }
    EXPECT_EQ(hit, 3);
}

TEST_F(AttackTest, AListSkipsTheRecordsOfADeadActor) {
    enemy->haveCharacter->currentHP = 1;
    auto selfHit = Row(1);
    selfHit->value[0] = 5;
    // The first record kills its own actor, 5 damage against 1 health, so the second has a dead
    // actor by the time its turn comes and the hero must stay unhurt.
    std::vector<Action> list{With(selfHit, enemy, enemy), Make1(1, enemy, hero)};
    int heroHP = hero->CurrentHP();
    RunList(list);
    EXPECT_TRUE(enemy->isDead);
    EXPECT_EQ(hero->CurrentHP(), heroHP);
}

TEST_F(AttackTest, AListFiredByADeathRunsWhole) {
    enemy->AddPower(48, 1);
    int heroHP = hero->CurrentHP();
    // The enemy is already dead when the list of power 48 runs, yet the hero still loses 6. The
    // rule that skips a dead actor's records must not reach a list that the death itself fired.
    enemy->Damaged(999, "0", false);
    driver.RunFor(0.5);
    EXPECT_EQ(hero->CurrentHP(), heroHP - 6);
}

TEST_F(AttackTest, Methods) {
    hero->battleStatus.armor = 4;
    hero->AddPower(117, 3);
    // GetRealDamage takes the first entry: 7 * 2 = 14 in the table below, where the sum of both
    // entries would give 18.
    hero->turnStatus.realDamageList = {7, 2};
    BattleCard card;
    card.UseCount = 2;
    card.turnDamage = 5;
    runner->useMana = 3;
    runner->SealCardCount = 2;
    runner->stealCardIndex = 6;
    struct Case {
        MethodType type;
        const char* condition;
        int v;
        int expected;
    };
    // Most rows multiply a counter by v, as armour 4 * 2 = 8. StealCardIndex ignores v and returns
    // the slot, a power number that does not parse gives 0, and an unknown type gives -1.
    const Case cases[] = {
        {MethodType::Armor, "", 2, 8},
        {MethodType::Strength, "", 5, 0},
        {MethodType::ThisUseCount, "", 3, 6},
        {MethodType::ThisCardUseMana, "", 2, 6},
        {MethodType::ThisCardSealedCardCount, "", 2, 4},
        {MethodType::ThisCardRealDamage, "", 2, 10},
        {MethodType::UseAttackCardCount, "", 2, 0},
        {MethodType::TurnUseCardCount, "", 2, 0},
        {MethodType::None, "", 9, 0},
        {MethodType::BuffLife, "117", 2, 6},
        {MethodType::BuffLife, "x", 2, 0},
        {MethodType::GetRealDamage, "", 2, 14},
        {MethodType::PlayerPowerCount, "", 2, -1},
        {MethodType::StealCardIndex, "", 9, 6},
        {static_cast<MethodType>(99), "", 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KelmDefine::ToString(c.type));
        EXPECT_EQ(Method::CheckMethod(c.type, c.condition, c.v, hero, nullptr, &card), c.expected);
    }
    // Without an actor or a card the methods that read them give 0.
    EXPECT_EQ(Method::CheckMethod(MethodType::Armor, "", 2, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(Method::CheckMethod(MethodType::ThisUseCount, "", 2, hero, nullptr, nullptr), 0);
    // The enemy has no entry in its damage list here, so there is no first value to read and the
    // result is 0.
    EXPECT_EQ(Method::CheckMethod(MethodType::GetRealDamage, "", 2, enemy, nullptr, nullptr), 0);
    for (int i = 0; i < 50; ++i) {
        int r = Method::CheckMethod(MethodType::AddRandom, "", 3, hero, nullptr, nullptr);
        // The bound v is exclusive: 3 yields 0, 1 or 2.
        EXPECT_TRUE(r >= 0 && r < 3);
    }
}

TEST_F(AttackTest, ActionConditions) {
    struct Case {
        KelmDefine::ConditionType type;
        const char* value;
        bool expected;
    };
    enemy->AddPower(21, 1);
    // TargetAction asks whether the target has a planned action, so the enemy needs one in its
    // list.
    enemy->BattleCharacter_Enemy.actionList = {Make1(1, enemy, hero)};
    const Case cases[] = {
        {KelmDefine::ConditionType::None, "", true},
        {KelmDefine::ConditionType::FirstTurn, "", true},
        {KelmDefine::ConditionType::HaveBuffType, "21", true},
        {KelmDefine::ConditionType::HaveBuffType, "22", false},
        {KelmDefine::ConditionType::HaveBuffType, "abc", false},
        {KelmDefine::ConditionType::TargetAction, "", true},
        {KelmDefine::ConditionType::TargetDead, "", false},
        {KelmDefine::ConditionType::HPRate, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KelmDefine::ToString(c.type));
        auto row = Row(1);
        row->conditionType = c.type;
        row->conditionValue = c.value;
        EXPECT_EQ(Condition::CheckActionCondition(With(row, hero, enemy)), c.expected);
    }
    auto row = Row(1);
    row->conditionType = KelmDefine::ConditionType::TargetAction;
    // With the roles swapped the target is the hero, who has no planned action, so the same
    // condition fails.
    EXPECT_FALSE(Condition::CheckActionCondition(With(row, enemy, hero)));
}

} // namespace
} // namespace battle_test
