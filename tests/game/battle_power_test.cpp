// Powers: gaining and stacking, firing on events, life counting and the removal queue.
#include "engine/ui/Grid.h"
#include "game/battle_ui/UI_Battle_HP.h"
#include "tests/game/battle_fixture.h"
#include "tests/support/AllocationCount.h"

namespace battle_test {
namespace {

class PowerTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        hero = AddHero();
        enemy = AddEnemy(0, 10);
        driver.RunFor(0.2);
    }
    int Life(BattleCharacter* c, int index) {
        auto p = c->FindPower(index);
        return p ? p->lifeCount : -999;
    }
    BattleCharacter* hero = nullptr;
    BattleCharacter* enemy = nullptr;
};

TEST_F(PowerTest, GainingAgainTopsUpOrStacks) {
    hero->AddPower(21, 2);
    hero->AddPower(21, 3);
    EXPECT_EQ(Life(hero, 21), 5);
    EXPECT_EQ(hero->FindPower(21)->startLifeCount, 2);
    EXPECT_EQ(hero->PowerList.size(), 1u);

    hero->AddPower(45, 4);
    hero->AddPower(45, 9);
    auto stacked = hero->FindPower(45);
    EXPECT_EQ(stacked->lifeCount, 4);
    EXPECT_EQ(stacked->actionDataList[0]->value[0], 2);
    EXPECT_EQ(stacked->actionDataList[0]->value[1], 2);
    // The table row itself never changes.
    EXPECT_EQ(DataManager::ActionData_Manager().GetActionData(506)->value[0], 1);
}

TEST_F(PowerTest, APowerOfAGoneFighterIsGivenAgainAsNew) {
    // Powers of a destroyed fighter are kept and written over for the next power given; what
    // something else still holds (a queued action's row copy, the power itself) is left alone.
    BattleCharacter* e = AddEnemy(1, 10);
    e->AddPower(45, 4);
    e->AddPower(45, 9);
    std::shared_ptr<ActionData> heldRow = e->FindPower(45)->actionDataList[0];
    e->AddPower(21, 2);
    std::shared_ptr<BattlePower> heldPower = e->FindPower(21);
    engine::Object::Destroy(&e->GetObject());
    driver.Step();

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        BattleCharacter* next = AddEnemy(1, 10);
        next->AddPower(45, 3);
        next->AddPower(50, 1);
        auto power = next->FindPower(45);
        ASSERT_TRUE(power);
        EXPECT_EQ(power->lifeCount, 3);
        EXPECT_EQ(power->startLifeCount, 3);
        EXPECT_EQ(power->battleCharacter.Get(), next);
        EXPECT_FALSE(power->isActived);
        ASSERT_EQ(power->actionDataList.size(), 1u);
        EXPECT_NE(power->actionDataList[0], heldRow);
        EXPECT_EQ(power->actionDataList[0]->value[0], 1);
        EXPECT_NE(next->FindPower(50), heldPower);
        EXPECT_EQ(next->FindPower(50)->lifeCount, 1);
        engine::Object::Destroy(&next->GetObject());
        driver.Step();
    }
    EXPECT_EQ(heldRow->value[0], 2);
    EXPECT_EQ(heldPower->powerIndex, 21);
    EXPECT_EQ(heldPower->lifeCount, 2);
}

TEST_F(PowerTest, AKeptPowerWrittenOverForANarrowerRowKeepsItsSpareActionCopy) {
    const auto& rows = DataManager::PowerData_Manager();
    std::vector<std::shared_ptr<BattlePower>> inUse; // every power kept so far, taken
    for (int i = 0; i < 64; ++i)
        inUse.push_back(BattlePower::Make(rows.GetPowerData(48), nullptr));
    std::shared_ptr<BattlePower> wide = BattlePower::Make(rows.GetPowerData(48), nullptr);
    ASSERT_EQ(wide->actionDataList.size(), 2u);
    std::weak_ptr<ActionData> second = wide->actionDataList[1];
    BattlePower* kept = wide.get();
    BattlePower::Recycle(std::move(wide));
    std::shared_ptr<BattlePower> narrow = BattlePower::Make(rows.GetPowerData(45), nullptr);
    ASSERT_EQ(narrow.get(), kept);
    ASSERT_EQ(narrow->actionDataList.size(), 1u);
    EXPECT_EQ(narrow->actionDataList[0]->index, 506);
    EXPECT_FALSE(second.expired()); // kept for the next power that needs a copy
}

TEST_F(PowerTest, AnImmunePowerBlocksItsTarget) {
    hero->AddPower(44, 1);
    hero->AddPower(21, 2);
    EXPECT_FALSE(hero->HasPower(21));
}

TEST_F(PowerTest, LifeCounting) {
    struct Case {
        const char* name;
        int powerIndex, life, countDown, expected;
    };
    const Case cases[] = {
        {"buff stops at 0", 50, 1, 3, 0},
        {"stat goes negative", 41, 1, 3, -2},
        {"life plus counts up", 51, 1, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleCharacter* e = AddEnemy(1, 10);
        e->AddPower(c.powerIndex, c.life);
        e->UpdateBuffLife(e->FindPower(c.powerIndex), c.countDown);
        EXPECT_EQ(Life(e, c.powerIndex), c.expected);
        engine::Object::Destroy(&e->GetObject());
        driver.Step();
    }
}

TEST_F(PowerTest, ATurnEndPowerFiresCountsDownAndGoes) {
    hero->AddPower(40, 1);
    EXPECT_TRUE(hero->ActivePower(KelmDefine::ConditionType::TurnEnd, "", nullptr));
    EXPECT_EQ(Life(hero, 40), 0);
    EXPECT_TRUE(hero->HasPower(40)); // removal waits 0.1 s
    driver.RunFor(0.15);
    EXPECT_FALSE(hero->HasPower(40));
    driver.RunFor(0.3);
    EXPECT_EQ(hero->battleStatus.armor, 1); // its action ran
}

TEST_F(PowerTest, ConditionValuesAndLifeNames) {
    hero->AddPower(42, 1);
    struct Case {
        const char* value;
        bool fires;
    };
    for (const Case& c : {Case{"Skill", true}, Case{"Power", true}, Case{"Attack", false}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(hero->ActivePower(KelmDefine::ConditionType::UseCard, c.value, nullptr), c.fires);
    }
    // GetRealDamageCount counts the life down by the hit's size.
    hero->AddPower(43, 10);
    hero->ActivePower(KelmDefine::ConditionType::GetRealDamageCount, "4", nullptr);
    EXPECT_EQ(Life(hero, 43), 6);
    // A text that is no number counts 1.
    hero->ActivePower(KelmDefine::ConditionType::GetRealDamageCount, "x", nullptr);
    EXPECT_EQ(Life(hero, 43), 5);
}

TEST_F(PowerTest, TurnStartResetsAndRemoves) {
    hero->AddPower(49, 3);
    hero->FindPower(49)->lifeCount = 1;
    hero->ActivePower(KelmDefine::ConditionType::TurnStart, "", nullptr);
    // The TurnStart life rule counts one down first; then RESETLIFETURN gives back the start life.
    EXPECT_EQ(Life(hero, 49), 3);
    hero->AddPower(50, 1);
    hero->ActivePower(KelmDefine::ConditionType::TurnEnd, "", nullptr);
    driver.RunFor(0.15);
    EXPECT_FALSE(hero->HasPower(50));
}

TEST_F(PowerTest, OncePowersGoAfterTheirFirstFiring) {
    hero->AddPower(47, 1);
    hero->GetArmor(2, "0");
    EXPECT_TRUE(hero->HasPower(47));
    driver.RunFor(0.15);
    EXPECT_FALSE(hero->HasPower(47));
}

TEST_F(PowerTest, AResetAtLifeZeroDoesNotFireItselfWithoutEnd) {
    hero->AddPower(46, 0);
    // Reaching 0 from 0 is no life end; one real life end fires once and stays.
    hero->UpdateBuffLife(hero->FindPower(46), 0);
    hero->FindPower(46)->lifeCount = 1;
    hero->UpdateBuffLife(hero->FindPower(46), 1);
    driver.RunFor(0.5);
    EXPECT_EQ(hero->battleStatus.armor, 1);
    EXPECT_EQ(Life(hero, 46), 0);
}

TEST_F(PowerTest, TheRemovalQueueHoldsEachPowerOnce) {
    hero->AddPower(21, 1);
    auto p = hero->FindPower(21);
    hero->QueueRemovePower(p);
    hero->QueueRemovePower(p);
    EXPECT_EQ(hero->removeUIBuffList.size(), 1u);
    hero->StartRoutine(hero->RemoveUIBuff());
    hero->StartRoutine(hero->RemoveUIBuff());
    driver.RunFor(0.2);
    EXPECT_TRUE(hero->removeUIBuffList.empty());
    EXPECT_FALSE(hero->HasPower(21));
    EXPECT_TRUE(hero->ui_Battle_BuffList.empty());
}

TEST_F(PowerTest, ABurstOfPowerEventsFitsInTheFightersRoutineRoom) {
    // Each event starts its own icon clean-up; a dozen in one frame must not grow the list.
    const size_t room = enemy->RoutineRoom();
    for (int i = 0; i < 12; ++i)
        enemy->ActivePower(KelmDefine::ConditionType::GetRealDamage, "", hero);
    EXPECT_EQ(enemy->RoutineRoom(), room);
    driver.RunFor(0.2);
}

TEST_F(PowerTest, TheKeeperOfStolenCardsHoldsTheLastSlotOnly) {
    enemy->AddPower(139, 2);
    enemy->AddPower(139, 5);
    EXPECT_EQ(Life(enemy, 139), 5);
}

TEST_F(PowerTest, TheRealDamageDrainRunsOnceAndTakesEveryHit) {
    enemy->AddPower(52, 10);
    enemy->turnStatus.realDamageList = {3, 4};
    enemy->ActivePowerByRealDamage(hero);
    enemy->ActivePowerByRealDamage(hero);
    EXPECT_EQ(Life(enemy, 52), 9);
    driver.RunFor(0.25);
    EXPECT_EQ(Life(enemy, 52), 8);
    driver.RunFor(0.25);
    EXPECT_TRUE(enemy->turnStatus.realDamageList.empty());
    EXPECT_EQ(Life(enemy, 52), 8);
}

TEST_F(PowerTest, IconsFollowThePowers) {
    hero->AddPower(41, -2);
    ASSERT_EQ(hero->ui_Battle_BuffList.size(), 1u);
    UI_Battle_Buff* icon = hero->ui_Battle_BuffList[0].Get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->countText, "-2");
    ASSERT_FALSE(hero->addPowers.empty());
    EXPECT_TRUE(hero->addPowers.back()->isDebuffLook);
    EXPECT_EQ(hero->addPowers.back()->text.substr(hero->addPowers.back()->text.size() - 3), " -2");
}

TEST_F(PowerTest, SixteenPowersGivenAgainMidTurnAllocateNothing) {
    // Powers and their icons in the row under the HP bar come and go mid-turn: once a fighter has
    // held a busy turn's worth, holding them again takes nothing from the heap.
    const int powers[] = {3, 5, 8, 117, 118, 119, 125, 1002208, 1002304, 111, 124, 21, 41, 43, 50, 51};
    for (BattleCharacter* c : {hero, enemy}) {
        SCOPED_TRACE(c->IsEnemy() ? "enemy" : "hero");
        ASSERT_TRUE(c->UI_Battle_HP && c->UI_Battle_HP->grid_Buff);
        auto give = [&] {
            for (int power : powers)
                c->AddPower(power, 1);
        };
        give();
        for (int power : powers)
            c->QueueRemovePower(c->FindPower(power));
        c->StartRoutine(c->RemoveUIBuff());
        driver.RunFor(1.0); // the added-power pop-ups are back in their pool
        ASSERT_TRUE(c->PowerList.empty());
        EXPECT_EQ(kelm::test::AllocationsOf(give), 0);
        EXPECT_EQ(c->PowerList.size(), std::size(powers));
        EXPECT_EQ(c->UI_Battle_HP->grid_Buff->GetObject().ChildCount(), std::size(powers));
    }
}

} // namespace
} // namespace battle_test
