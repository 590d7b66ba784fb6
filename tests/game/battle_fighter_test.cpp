// Fighters: armour, the damage pipeline, healing, death and leaving the field.
#include <set>
#include <string>
#include <vector>

#include "game/battle_ui/UI_DamageHUD.h"
#include "tests/game/battle_fixture.h"

namespace battle_test {
namespace {

// Adds nothing to the shared battle scene. Each test puts its own fighters on the field and runs
// the driver itself when something needs time to pass.
class FighterTest : public BattleTest {};

TEST_F(FighterTest, DamageGoesThroughArmourFirst) {
    struct Case {
        const char* name;
        int armor, hit;
        bool pure;
        int powerIndex;
        // What is expected after the hit: the armour left, the HP lost, the value Damaged returns
        // and the entries in realDamageList. With armour 5 and a hit of 8, armour takes 5 and the
        // other 3 reach HP, so 3 is returned and one entry is recorded. A hit that costs no HP
        // returns 0 and records nothing.
        int armorAfter, hpLoss, returned, recorded;
    };
    const Case cases[] = {
        {"armour 5, hit 8", 5, 8, false, 0, 0, 3, 3, 1},
        {"armour 8, hit 5", 8, 5, false, 0, 3, 0, 0, 0},
        {"pure 5 through armour 8", 8, 5, true, 0, 8, 5, 5, 1},
        {"no armour, hit 6", 0, 6, false, 0, 0, 6, 6, 1},
        {"negative hit is a guard", 0, -4, false, 0, 0, 0, 0, 0},
        {"power 124 eats an unarmoured hit", 0, 6, false, 124, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleCharacter* e = AddEnemy(0, 10);
        // Index 0 stands for no power in this table.
        if (c.powerIndex) e->AddPower(c.powerIndex, 2);
        e->battleStatus.armor = c.armor;
        int hp = e->CurrentHP();
        EXPECT_EQ(e->Damaged(c.hit, "0", c.pure), c.returned);
        EXPECT_EQ(e->battleStatus.armor, c.armorAfter);
        EXPECT_EQ(hp - e->CurrentHP(), c.hpLoss);
        EXPECT_EQ(static_cast<int>(e->battleStatus.realDamageList.size()), c.recorded);
        // The power came with 2 lives and the hit it swallowed cost one, so 1 is left.
        if (c.powerIndex == 124) {
            EXPECT_EQ(e->FindPower(124)->lifeCount, 1);
        }
        // The next case puts its enemy in slot 0 again, so this one is destroyed and a frame run
        // first.
        engine::Object::Destroy(&e->GetObject());
        driver.Step();
    }
}

TEST_F(FighterTest, ArmourThatTakesTheWholeHitCostsPower124NoLife) {
    BattleCharacter* e = AddEnemy(0, 10);
    e->AddPower(124, 2);
    e->battleStatus.armor = 10;
    // Armour 10 takes all 4, so nothing is left for the power to stop and both its lives remain.
    EXPECT_EQ(e->Damaged(4, "0", false), 0);
    EXPECT_EQ(e->FindPower(124)->lifeCount, 2);
}

TEST_F(FighterTest, TurnStartArmourLoss) {
    struct Case {
        const char* name;
        std::vector<int> powers;
        int armorAfter;
    };
    // Every case starts from 7 armour. Halving rounds down, so power 125 leaves 3; with power 5
    // added ahead of it, all 7 stay.
    const Case cases[] = {
        {"plain", {}, 0},
        {"power 5 keeps it", {5}, 7},
        {"power 125 halves it", {125}, 3},
        {"power 5 before 125", {5, 125}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleCharacter* e = AddEnemy(0, 10);
        for (int p : c.powers)
            e->AddPower(p, 1);
        e->battleStatus.armor = 7;
        // RemoveArmor is a routine, so the armour is checked only once the driver has run it to
        // its end.
        auto h = e->StartRoutine(e->RemoveArmor());
        ASSERT_TRUE(driver.RunUntil([&] { return h.IsDone(); }, 2));
        EXPECT_EQ(e->battleStatus.armor, c.armorAfter);
        engine::Object::Destroy(&e->GetObject());
        driver.Step();
    }
}

TEST_F(FighterTest, EnemyHPIsDrawnWithinItsRange) {
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        BattleCharacter* e = AddEnemy(0, 1);
        seen.insert(e->MaxHP());
        EXPECT_EQ(e->CurrentHP(), e->MaxHP());
        engine::Object::Destroy(&e->GetObject());
        driver.Step();
    }
    // Comparing whole sets checks two things: no draw falls outside 10 to 12, and each of the
    // three values turns up within 40 draws. The fixture's fixed seed keeps the draws repeatable.
    EXPECT_EQ(seen, (std::set<int>{10, 11, 12}));
}

TEST_F(FighterTest, HealIsCappedAndShowsTheAmountAsked) {
    BattleCharacter* hero = AddHero();
    // The heal numbers on show, in the order they were taken from the pool.
    auto shownHeals = [] {
        std::vector<std::string> out;
        // The search takes in inactive children too, so idle pool entries have to be filtered out
        // by their active flag.
        for (auto* h :
             UI_DamageHUD_Manager::instance->GetObject().GetComponentsInChildren<UI_DamageHUD>(true))
            if (h->GetObject().ActiveSelf() && h->hudType == UI_DamageHUD::HudType::Heal)
                out.push_back(h->text);
        return out;
    };
    hero->haveCharacter->currentHP = hero->MaxHP() - 3;
    hero->Heal(10, "0");
    EXPECT_EQ(hero->CurrentHP(), hero->MaxHP());
    EXPECT_EQ(shownHeals(), std::vector<std::string>{"10"}); // asked 10, though only 3 were missing
    // No time has run since the first heal, so its number is still showing and a second one would
    // appear beside it.
    hero->Heal(-5, "0");
    EXPECT_EQ(hero->CurrentHP(), hero->MaxHP());
    EXPECT_EQ(shownHeals(), std::vector<std::string>{"10"}); // no number for a negative heal
}

TEST_F(FighterTest, AnEnemyDiesOnceAndLeavesItsSlot) {
    BattleCharacter* e = AddEnemy(1, 10);
    engine::Ref<BattleCharacter> ref(e);
    // The return value is the whole hit, while HP stops at 0.
    EXPECT_EQ(e->Damaged(500, "0", false), 500);
    EXPECT_TRUE(e->isDead);
    EXPECT_EQ(e->CurrentHP(), 0);
    EXPECT_EQ(battle->battleStatus.rewardGold, 5);
    // A second lethal hit and a second death change nothing.
    EXPECT_EQ(e->Damaged(500, "0", false), 0);
    e->Dead();
    EXPECT_EQ(battle->battleStatus.rewardGold, 5);
    driver.RunFor(0.35);
    // The slot outlasts the death for a while: still held after 0.35 s, empty by 0.45 s. The
    // object itself is gone by 1.45 s, which the Ref shows without touching the raw pointer.
    EXPECT_TRUE(sides->EnemyCharacterList[1]);
    driver.RunFor(0.1);
    EXPECT_FALSE(sides->EnemyCharacterList[1]);
    driver.RunFor(1.0);
    EXPECT_FALSE(ref);
}

// The killing hit's effect still plays when the fallen enemy goes: it goes back to its pool rather
// than with the enemy, and the next effect is that copy, not a new one.
TEST_F(FighterTest, AnEffectOnAFallenEnemyGoesBackToItsPool) {
    BattleCharacter* e = AddEnemy(1, 10);
    engine::Ref<BattleCharacter> ref(e);
    BattleFX_Manager& fxs = *BattleFX_Manager::instance;
    const std::string name = PoolObjectManager::TemplateName(BattleTemplates::FXCardMove);
    const int slot = fxs.Dic_Index.at(name);
    e->Damaged(500, name, false);
    // Counted after the hit, so the copy the hit took is already included and any later rise means
    // a new one was made.
    const int made = fxs.MadeCount(slot);
    driver.RunFor(1.5); // the enemy is gone after 1.2 s, its effect lasts 2 s
    ASSERT_FALSE(ref);
    EXPECT_NE(fxs.Take(name), nullptr);
    EXPECT_EQ(fxs.MadeCount(slot), made);
}

TEST_F(FighterTest, PawnsAndFightersThatLeaveGiveNoGold) {
    BattleCharacter* pawn = AddEnemy(0, 10);
    pawn->AddPower(119, 0);
    pawn->Damaged(999, "0", false);
    BattleCharacter* runner = AddEnemy(1, 10);
    runner->Run();
    BattleCharacter* ghost = AddEnemy(2, 10);
    ghost->Disappear();
    driver.RunFor(1.0);
    EXPECT_EQ(battle->battleStatus.rewardGold, 0);
    EXPECT_TRUE(runner->isDead);
    EXPECT_EQ(runner->CurrentHP(), 0);
    // One second is well past the time a killed enemy's slot empties, so these two still hold
    // theirs because they left without being killed.
    EXPECT_TRUE(sides->EnemyCharacterList[1]);
    EXPECT_TRUE(sides->EnemyCharacterList[2]);
}

TEST_F(FighterTest, ADeadHeroKeepsItsSlotAndAHeroWithNoHPStartsDead) {
    // Set before the hero is added, because the fighter is found dead as soon as it is made, with
    // no hit taken.
    DataManager::playerData.HaveCharacterList[0].currentHP = 0;
    BattleCharacter* hero = AddHero();
    EXPECT_TRUE(hero->isDead);
    EXPECT_TRUE(sides->CheckPlayerAllDead());
}

} // namespace
} // namespace battle_test
