// The action runner's timing and the armour, HP, mana, money, power, phase and presence actions.
#include "tests/game/battle_fixture.h"

namespace battle_test {
namespace {

using KelmDefine::ActionType;
using KelmDefine::TargetType;

class ActionsTest : public BattleTest {
protected:
    // The base fixture is set up first, as the helpers that add fighters rely on it. The short run
    // afterwards lets the new fighters settle before a test reads the clock or their state.
    void SetUp() override {
        BattleTest::SetUp();
        hero = AddHero();
        enemy = AddEnemy(0, 10);
        driver.RunFor(0.2);
    }
    // A row of the given type aimed at the given target, with values v.
    std::shared_ptr<ActionData> Kind(ActionType type, TargetType target, int v0, int v1 = 0) {
        // The row is shared and still open to change, so a test can adjust further fields, as
        // EffectDelays does with the delays, before wrapping it for the runner.
        auto row = Row(2);
        row->actionType = type;
        row->targetType = target;
        row->value = {v0, v1, 0};
        return row;
    }
    BattleCharacter* hero = nullptr;
    BattleCharacter* enemy = nullptr;
};

TEST_F(ActionsTest, EffectDelays) {
    struct Case {
        const char* name;
        bool animation;
        const char* activeFX;
        float active, action, target;
        double expected;
    };
    // Without animation only the target delay counts, 0.5. With it the delays add up, 0.2 + 0.3 +
    // 0.5 = 1.0, and an active effect of "0" drops the first one: 0.3 + 0.5 = 0.8.
    const Case cases[] = {
        {"no animation", false, "0", 0.2f, 0.3f, 0.5f, 0.5},
        {"animation with active effect", true, "FX_CardMove", 0.2f, 0.3f, 0.5f, 1.0},
        {"animation without active effect", true, "0", 0.2f, 0.3f, 0.5f, 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = Kind(ActionType::GetArmorByPower, TargetType::Self, 1);
        row->isAnimation = c.animation;
        row->activeFX = c.activeFX;
        row->activeFxDelay = c.active;
        row->actionFxDelay = c.action;
        row->targetFxDelay = c.target;
        // The armour gain marks the moment the action takes effect, after its delays. It is
        // compared with the value before, because the same hero gathers armour from row to row.
        int before = hero->battleStatus.armor;
        double start = engine::Time::Now();
        runner->StartRoutine(runner->DoAction(With(row, hero, hero)));
        ASSERT_TRUE(driver.RunUntil([&] { return hero->battleStatus.armor > before; }, 3));
        // Each wait takes at least one frame.
        EXPECT_NEAR(engine::Time::Now() - start, c.expected, 4.0 / 60);
        // The check above allows four frames either way; this one forbids finishing early, apart
        // from rounding.
        EXPECT_GE(engine::Time::Now() - start, c.expected - 1e-6);
    }
}

TEST_F(ActionsTest, ArmourActions) {
    // The two powers together turn 5 into (5 + 2) x 1.5.
    hero->AddPower(118, 2);
    hero->AddPower(6, 1);
    Run(With(Kind(ActionType::GetArmor, TargetType::Self, 5), hero, hero));
    EXPECT_EQ(hero->battleStatus.armor, 10); // (5 + 2) x 1.5 = 10.5
    // This type takes its value as it is: 10 + 5 = 15, with neither of the hero's powers applied.
    Run(With(Kind(ActionType::GetArmorByPower, TargetType::Self, 5), hero, hero));
    EXPECT_EQ(hero->battleStatus.armor, 15);

    enemy->battleStatus.armor = 7;
    Run(With(Kind(ActionType::ProductArmor, TargetType::SelectCharacter, 2), hero, enemy));
    EXPECT_EQ(enemy->battleStatus.armor, 14);
    BattleCharacter* bare = AddEnemy(1, 10);
    Run(With(Kind(ActionType::ProductArmor, TargetType::SelectCharacter, 2), hero, bare));
    EXPECT_EQ(bare->battleStatus.armor, 0);
    // Doubling no armour gives none, yet the action still counts as an armour gain for the turn.
    EXPECT_EQ(bare->turnStatus.armorCount, 1);
}

TEST_F(ActionsTest, HPActions) {
    struct Case {
        const char* name;
        ActionType type;
        int value, maxHP, hp, armor;
        int hpAfter, armorAfter;
    };
    // In the first row HP falls by 15 and the 5 armour stays, so the loss bypasses armour. The two
    // rate rows show that halves go to the even number: 15.5 and 16.5 both become 16.
    const Case cases[] = {
        {"set HP deals pure damage", ActionType::SetHP, 10, 50, 25, 5, 10, 5},
        {"set HP heals up to it", ActionType::SetHP, 40, 50, 25, 0, 40, 0},
        {"rate 50 of 31 rounds 15.5 up", ActionType::SetHPRate, 50, 31, 31, 0, 16, 0},
        {"rate 50 of 33 rounds 16.5 down", ActionType::SetHPRate, 50, 33, 33, 0, 16, 0},
        {"heal is capped", ActionType::Heal, 10, 50, 47, 0, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same enemy serves all rows, so each row sets maximum, HP and armour afresh.
        enemy->haveCharacter->maxHP = c.maxHP;
        enemy->haveCharacter->currentHP = c.hp;
        enemy->battleStatus.armor = c.armor;
        Run(With(Kind(c.type, TargetType::SelectCharacter, c.value), hero, enemy));
        EXPECT_EQ(enemy->CurrentHP(), c.hpAfter);
        EXPECT_EQ(enemy->battleStatus.armor, c.armorAfter);
    }
    // The hero's HP lives in the player's run record, so the change made through the fighter is
    // read back from the list there.
    int runMax = DataManager::playerData.HaveCharacterList[0].maxHP;
    hero->haveCharacter->currentHP = runMax - 10;
    Run(With(Kind(ActionType::MaxHP, TargetType::Self, 5), hero, hero));
    EXPECT_EQ(DataManager::playerData.HaveCharacterList[0].maxHP, runMax + 5);
    // Raising the maximum by 5 also heals by 5: runMax - 10 becomes runMax - 5.
    EXPECT_EQ(DataManager::playerData.HaveCharacterList[0].currentHP, runMax - 5);
    // A loss larger than the maximum stops at 0 and takes the current HP down with it.
    Run(With(Kind(ActionType::MaxHP, TargetType::Self, -1000), hero, hero));
    EXPECT_EQ(hero->MaxHP(), 0);
    EXPECT_EQ(hero->CurrentHP(), 0);
}

TEST_F(ActionsTest, ManaAndMoney) {
    battle->current_Mana = 2;
    Run(With(Kind(ActionType::GetMana, TargetType::Self, -3), hero, hero));
    // 2 - 3 would be -1; mana stops at 0. The same floor holds below for MinusMana, 4 - 9, and for
    // the maximum, 4 - 10.
    EXPECT_EQ(battle->current_Mana, 0);
    Run(With(Kind(ActionType::GetMana, TargetType::Self, 4), hero, hero));
    EXPECT_EQ(battle->current_Mana, 4);
    Run(With(Kind(ActionType::MinusMana, TargetType::Self, 9), hero, hero));
    EXPECT_EQ(battle->current_Mana, 0);
    battle->max_Mana = 3;
    Run(With(Kind(ActionType::MinusManaMax, TargetType::Self, 1), hero, hero));
    EXPECT_EQ(battle->max_Mana, 4); // a decrease is a negative value in its row
    Run(With(Kind(ActionType::AddManaMax, TargetType::Self, -10), hero, hero));
    EXPECT_EQ(battle->max_Mana, 0);
    int money = DataManager::playerData.Money;
    Run(With(Kind(ActionType::GetMoney, TargetType::Self, 30), hero, hero));
    // The enemy is the one acting here, and the money leaves the player: 30 gained less 10 stolen
    // is 20.
    Run(With(Kind(ActionType::StealMoney, TargetType::Self, 10), enemy, hero));
    EXPECT_EQ(DataManager::playerData.Money, money + 20);
}

TEST_F(ActionsTest, GivingPowersAndPower111) {
    struct Case {
        const char* name;
        int powerIndex, life, guardLife;
        bool given;
        int guardAfter;
    };
    // Power 111 spends one life for each debuff it stops, 2 to 1 in the first row. With no life
    // left it lets the debuff through. The sign of the value decides for power 41: -1 is stopped
    // and 1 passes.
    const Case cases[] = {
        {"debuff eaten", 21, 2, 2, false, 1},
        {"debuff given when the guard has no life", 21, 2, 0, true, 0},
        {"negative stat counts as a debuff", 41, -1, 1, false, 0},
        {"positive stat does not", 41, 1, 1, true, 1},
        {"buff passes", 30, 1, 1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fighter per row keeps powers from one case out of the next.
        BattleCharacter* t = AddEnemy(1, 10);
        t->AddPower(111, c.guardLife);
        Run(With(Kind(ActionType::Power, TargetType::SelectCharacter, c.powerIndex, c.life), hero, t));
        EXPECT_EQ(t->HasPower(c.powerIndex), c.given);
        // The guard must stay on its holder even with 0 lives, or this lookup would have nothing
        // to read.
        EXPECT_EQ(t->FindPower(111)->lifeCount, c.guardAfter);
        // The fighter is removed and the engine gets a step to process that before the next row
        // adds another at the same place.
        engine::Object::Destroy(&t->GetObject());
        driver.Step();
    }
    // Power 54 arms its holder by 1 whenever it gives a power to another fighter: a power given
    // to itself raises no GivePower event, one given to an enemy does.
    hero->AddPower(54, 1);
    // Armour is cleared so that what is read below comes from power 54 alone.
    hero->battleStatus.armor = 0;
    Run(With(Kind(ActionType::Power, TargetType::Self, 30, 1), hero, hero));
    EXPECT_TRUE(hero->HasPower(30));
    // Time has to pass before the check, since a reaction to the event might arrive some frames
    // later and would otherwise be missed.
    driver.RunFor(0.2);
    EXPECT_EQ(hero->battleStatus.armor, 0);
    Run(With(Kind(ActionType::Power, TargetType::SelectCharacter, 30, 1), hero, enemy));
    EXPECT_TRUE(enemy->HasPower(30));
    driver.RunFor(0.2);
    EXPECT_EQ(hero->battleStatus.armor, 1);
    // A power the table lacks gives nothing.
    Run(With(Kind(ActionType::Power, TargetType::Self, 9999, 1), hero, hero));
    EXPECT_FALSE(hero->HasPower(9999));
}

TEST_F(ActionsTest, MultiplyingAndClearingPowers) {
    enemy->AddPower(21, 3);
    Run(With(Kind(ActionType::ProductBuffLife, TargetType::SelectCharacter, 21, 2), hero, enemy));
    // The life is multiplied by the second value: 3 x 2 = 6. A factor of 1 then leaves it at 6.
    EXPECT_EQ(enemy->FindPower(21)->lifeCount, 6);
    Run(With(Kind(ActionType::ProductBuffLife, TargetType::SelectCharacter, 21, 1), hero, enemy));
    EXPECT_EQ(enemy->FindPower(21)->lifeCount, 6);

    BattleCharacter* t = AddEnemy(1, 10);
    // Power 41 with a negative value counts as a debuff and power 30 as a buff. Both are present
    // for the first clearing, which shows that it leaves the buff alone.
    t->AddPower(41, -2);
    t->AddPower(30, 1);
    Run(With(Kind(ActionType::AllDeBuffClear, TargetType::SelectCharacter, 0), hero, t));
    EXPECT_FALSE(t->HasPower(41));
    EXPECT_TRUE(t->HasPower(30));
    Run(With(Kind(ActionType::AllBuffClear, TargetType::SelectCharacter, 0), hero, t));
    EXPECT_FALSE(t->HasPower(30));

    hero->AddPower(30, 1);
    // The row aims at all enemies and no target is passed, yet it is the acting hero who loses the
    // power.
    Run(With(Kind(ActionType::RemovePower, TargetType::AllEnemy, 30), hero, nullptr));
    EXPECT_FALSE(hero->HasPower(30));
}

TEST_F(ActionsTest, SpawnFillsEmptySlotsInOrder) {
    // The first enemy holds slot 0, so the two arrivals go to slots 1 and 2.
    Run(With(Kind(ActionType::Spawn, TargetType::Self, 3, 2), enemy, enemy));
    ASSERT_TRUE(sides->EnemyCharacterList[1]);
    ASSERT_TRUE(sides->EnemyCharacterList[2]);
    EXPECT_TRUE(sides->EnemyCharacterList[1]->HasPower(119));
    // With true the count includes the spawned pawns, 1 + 2 = 3; with false it leaves them out.
    EXPECT_EQ(sides->CheckLiveEnemyCount(true), 3);
    EXPECT_EQ(sides->CheckLiveEnemyCount(false), 1);
    // Every slot taken: nothing more, still 1.5 s.
    double start = engine::Time::Now();
    Run(With(Kind(ActionType::Spawn, TargetType::Self, 3, 2), enemy, enemy));
    EXPECT_GE(engine::Time::Now() - start, 1.5);
    // Only pawns left: the battle is won.
    enemy->Damaged(9999, "0", false);
    driver.RunFor(0.2);
    // The two pawns are still standing here, so they do not keep the enemy side alive.
    EXPECT_TRUE(sides->CheckEnemyAllDead());
}

TEST_F(ActionsTest, SelfDestructHitsThroughArmourFirstAndDies) {
    hero->battleStatus.armor = 4;
    int hp = hero->CurrentHP();
    auto row = Kind(ActionType::SelfDestruct, TargetType::SelectCharacter, 10);
    Run(With(row, enemy, hero));
    // Of the 10 damage, 4 is taken by the armour and 6 reaches the HP. The one who acts dies, not
    // the target.
    EXPECT_EQ(hero->CurrentHP(), hp - 6);
    EXPECT_TRUE(enemy->isDead);
}

TEST_F(ActionsTest, PhaseChangeAndResetAndTurnEnd) {
    Run(With(Kind(ActionType::PhaseChange, TargetType::Self, 1), enemy, enemy));
    EXPECT_EQ(enemy->BattleCharacter_Enemy.enemyPhaseIndex, 2);
    EXPECT_EQ(enemy->BattleCharacter_Enemy.useCardIndex, 4); // the new phase's first card
    Run(With(Kind(ActionType::PhaseChange, TargetType::Self, 9), enemy, enemy));
    // A phase the enemy does not have changes nothing: it stays in phase 2.
    EXPECT_EQ(enemy->BattleCharacter_Enemy.enemyPhaseIndex, 2);
    Run(With(Kind(ActionType::ResetAction, TargetType::Self, 0), enemy, enemy));
    EXPECT_EQ(enemy->BattleCharacter_Enemy.useCardIndex, 3);
    // The state is set by hand so that there is a player turn for the action to end.
    battle->battleState = Battle_Manager::BattleState::MyTurn;
    Run(With(Kind(ActionType::TurnEnd, TargetType::Self, 0), hero, hero));
    EXPECT_EQ(battle->battleState, Battle_Manager::BattleState::MyTurnEnd);
}

TEST_F(ActionsTest, RunAndDisappearTakeFightersOut) {
    BattleCharacter* other = AddEnemy(1, 10);
    Run(With(Kind(ActionType::Run, TargetType::SelectCharacter, 0), hero, enemy));
    Run(With(Kind(ActionType::Disappear, TargetType::SelectCharacter, 0), hero, other));
    // Leaving takes time, so the checks wait for both fighters to be gone.
    driver.RunFor(0.6);
    // Fighters who leave count as dead although no damage was dealt.
    EXPECT_TRUE(enemy->isDead);
    EXPECT_TRUE(other->isDead);
    // Neither departure adds to the gold reward, but with no enemy left the battle still moves on
    // to its result.
    EXPECT_EQ(battle->battleStatus.rewardGold, 0);
    EXPECT_EQ(battle->battleState, Battle_Manager::BattleState::Result);
}

} // namespace
} // namespace battle_test
