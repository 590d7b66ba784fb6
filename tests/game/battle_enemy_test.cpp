// Enemy behaviour: phases, the choice of the intent (first card, turn cards, weights, repeats,
// one-time uses, order) and the phase changes, with a seeded generator.
#include <map>

#include "game/battle_ui/UI_Battle_Action.h"
#include "tests/game/battle_fixture.h"

namespace battle_test {
namespace {

class EnemyTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        hero = AddHero();
        driver.RunFor(0.2);
    }
    // The cards an enemy of that row chooses over n intents, in order.
    std::vector<int> Choices(int enemyIndex, int n) {
        BattleCharacter* e = AddEnemy(1, enemyIndex);
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            e->BattleCharacter_Enemy.SetMyAction();
            out.push_back(e->BattleCharacter_Enemy.useCardIndex);
            // Carried out, as the enemy turn does: a one-time card spends its use.
            e->BattleCharacter_Enemy.SpendCardUse(out.back());
        }
        engine::Object::Destroy(&e->GetObject());
        driver.Step();
        return out;
    }
    BattleCharacter* hero = nullptr;
};

TEST_F(EnemyTest, TheFirstCardThenTheTurnCards) {
    // Phase 10: first card 2, turn card 3 every 3rd intent, otherwise card 1.
    EXPECT_EQ(Choices(10, 10), (std::vector<int>{2, 1, 1, 3, 1, 1, 3, 1, 1, 3}));
    // Phase 11: a one-time turn card at intent 3 only.
    EXPECT_EQ(Choices(11, 8), (std::vector<int>{1, 1, 1, 3, 1, 1, 1, 1}));
}

TEST_F(EnemyTest, APhaseChangeWhileIntentsHoldItsCardsTakesCopiesMadeWithTheEnemy) {
    // Phase 10 holds cards 1, 2 and 3; entering it again twice over, each time while an intent
    // still holds the copies of the time before, makes no copy in the fight.
    BattleCharacter* e = AddEnemy(1, 10);
    BattleCharacter_Enemy& enemy = e->BattleCharacter_Enemy;
    enemy.InitPhase(10, false);
    const size_t made = enemy.CardCopiesMade();
    std::vector<std::shared_ptr<EnemyCardData>> held = enemy.enemyCardList;
    enemy.InitPhase(10, false);
    for (const auto& copy : enemy.enemyCardList)
        EXPECT_EQ(std::count(held.begin(), held.end(), copy), 0) << "card " << copy->index;
    held.clear(); // the intents let the first copies go
    enemy.InitPhase(10, false);
    EXPECT_EQ(enemy.enemyCardList.size(), 3u);
    EXPECT_EQ(enemy.CardCopiesMade(), made);
}

TEST_F(EnemyTest, RepeatLimitsAndOneTimeUses) {
    std::vector<int> run = Choices(12, 200);
    int inRow = 0;
    for (size_t i = 0; i < run.size(); ++i) {
        inRow = i > 0 && run[i] == run[i - 1] ? inRow + 1 : 1;
        if (run[i] == 1) {
            EXPECT_LE(inRow, 2) << "at " << i;
        }
    }
    std::vector<int> once = Choices(13, 200);
    EXPECT_EQ(std::count(once.begin(), once.end(), 1), 2);
}

// The enemy turn itself spends the use of the card it carries out (the choices above spend it the
// same way).
TEST_F(EnemyTest, TheEnemyTurnSpendsTheUseOfTheCardItPlays) {
    BattleCharacter* e = AddEnemy(1, 11);
    BattleCharacter_Enemy& enemy = e->BattleCharacter_Enemy;
    for (int i = 0; i < 4; ++i)
        enemy.SetMyAction();
    ASSERT_EQ(enemy.useCardIndex, 3); // the one-time card
    auto usesOf3 = [&] {
        for (const auto& ban : enemy.enemyBanCardList)
            if (ban.enemyCardIndex == 3) return ban.useCount;
        return -1;
    };
    ASSERT_EQ(usesOf3(), 1);
    auto turn = sides->StartRoutine(sides->DoEnemyAction());
    ASSERT_TRUE(driver.RunUntil([&] { return turn.IsDone(); }, 20));
    EXPECT_EQ(usesOf3(), 0);
}

TEST_F(EnemyTest, APriorityCardIsTakenAtItsRate) {
    std::vector<int> run = Choices(14, 2000);
    double share = static_cast<double>(std::count(run.begin(), run.end(), 3)) / run.size();
    EXPECT_NEAR(share, 0.30, 0.04);
}

// The walk over the rates: each usable entry is taken at its share of the rates, an entry of rate
// 0 among others never, the last entry too; a lone entry of a list that may choose nothing is
// taken at its rate in a hundred, of one that must choose always.
TEST_F(EnemyTest, TheWeightedChoiceTakesEachEntryAtItsShareOfTheRates) {
    using Entry = EnemyPhaseData::UseEnemyCard;
    struct Case {
        const char* name;
        std::vector<Entry> list;
        bool mustSelect;
        std::map<int, double> shares; // card: share of the draws (the rest chose nothing)
    };
    const Case cases[] = {
        {"rates 1, 1 and 2", {{1, 1}, {2, 1}, {3, 2}}, true, {{1, 0.25}, {2, 0.25}, {3, 0.5}}},
        {"a rate of 0 among others", {{1, 0}, {2, 1}, {3, 1}}, true, {{1, 0}, {2, 0.5}, {3, 0.5}}},
        {"an entry used up", {{1, 1}, {4, 3}, {3, 1}}, true, {{1, 0.5}, {4, 0}, {3, 0.5}}},
        {"a lone entry that may be passed over", {{1, 30}}, false, {{1, 0.3}}},
        {"a lone entry that must be taken", {{1, 30}}, true, {{1, 1}}},
    };
    BattleCharacter_Enemy& enemy = AddEnemy(1, 10)->BattleCharacter_Enemy;
    enemy.enemyBanCardList.push_back({4, 0}); // card 4 has no use left
    constexpr int kDraws = 4000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<int, int> counts;
        for (int i = 0; i < kDraws; ++i) {
            if (enemy.SetUseEnemyCardByList(c.list, c.mustSelect)) ++counts[enemy.useCardIndex];
        }
        for (auto [card, share] : c.shares)
            EXPECT_NEAR(counts[card] / static_cast<double>(kDraws), share, 0.03) << "card " << card;
    }
}

TEST_F(EnemyTest, InOrderPhasesCycle) {
    EXPECT_EQ(Choices(15, 7), (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
}

TEST_F(EnemyTest, BrokenPhaseDataNeverFails) {
    // Phase 18: in order with no card, and a turn card of turn 0.
    engine::LogCapture log;
    BattleCharacter* e = AddEnemy(1, 18);
    e->BattleCharacter_Enemy.SetMyAction();
    EXPECT_TRUE(e->BattleCharacter_Enemy.actionList.empty());
    EXPECT_TRUE(log.Contains("plays in order but lists no card"));
    EXPECT_TRUE(log.Contains("not among the phase's cards"));
    // A use limit below 0 allows no use.
    e->BattleCharacter_Enemy.enemyBanCardList.push_back({1, -1});
    EXPECT_FALSE(e->BattleCharacter_Enemy.CheckUseCardAble({1, 100, 0, true}));
    // A card whose main action lies past its actions gets no targets but an intent.
    BattleCharacter* boss = AddEnemy(2, 19);
    driver.RunFor(0.1);
    boss->BattleCharacter_Enemy.SetMyAction();
    EXPECT_EQ(boss->BattleCharacter_Enemy.useCardIndex, 6);
    EXPECT_EQ(boss->BattleCharacter_Enemy.actionList.size(), 1u);
}

TEST_F(EnemyTest, PhaseChecksBeforeTheIntent) {
    struct Case {
        const char* name;
        int hp;
        bool changes;
    };
    // Enemy 1 (10 to 12 HP) leaves phase 1 below half its HP.
    for (const Case& c : {Case{"at half", -1, false}, Case{"below half", 1, true}}) {
        SCOPED_TRACE(c.name);
        BattleCharacter* e = AddEnemy(1, 1);
        e->haveCharacter->maxHP = 200;
        e->haveCharacter->currentHP = c.hp < 0 ? 100 : 99;
        EXPECT_EQ(e->BattleCharacter_Enemy.CheckPhaseChange(), c.changes);
        EXPECT_EQ(e->BattleCharacter_Enemy.enemyPhaseIndex, c.changes ? 2 : 1);
        EXPECT_EQ(e->BattleCharacter_Enemy.phaseChangeCount, c.changes ? 1 : 0);
        engine::Object::Destroy(&e->GetObject());
        driver.Step();
    }
}

TEST_F(EnemyTest, RealDamageChangesThePhaseAtTheFirstHit) {
    BattleCharacter* quick = AddEnemy(0, 16);
    BattleCharacter* never = AddEnemy(2, 17);
    driver.RunFor(0.2);
    quick->Damaged(5, "0", false);
    never->Damaged(5, "0", false);
    EXPECT_EQ(quick->BattleCharacter_Enemy.enemyPhaseIndex, 2);
    EXPECT_EQ(never->BattleCharacter_Enemy.enemyPhaseIndex, 17);
    driver.RunFor(0.5);
    // The new phase's first card is card 4, chosen once its start actions ran.
    EXPECT_EQ(quick->BattleCharacter_Enemy.useCardIndex, 4);
}

TEST_F(EnemyTest, ALethalHitStartsNoPhaseChange) {
    BattleCharacter* e = AddEnemy(0, 16);
    driver.RunFor(0.2);
    e->Damaged(999, "0", false);
    EXPECT_EQ(e->BattleCharacter_Enemy.enemyPhaseIndex, 16);
    EXPECT_TRUE(e->BattleCharacter_Enemy.actionList.empty());
}

TEST_F(EnemyTest, PhaseChangesThatStartOneAnotherAreBounded) {
    engine::LogCapture log;
    BattleCharacter* e = AddEnemy(0, 21);
    auto h = e->StartRoutine(e->ActiveEnemyStartAction());
    ASSERT_TRUE(driver.RunUntil([&] { return h.IsDone(); }, 30));
    EXPECT_TRUE(log.Contains("this one is skipped"));
    EXPECT_EQ(e->phaseChangeDepth, 0);
}

TEST_F(EnemyTest, TheIntentShowsItsDamage) {
    struct Case {
        const char* name;
        int hits;
        KelmDefine::TargetType target;
        std::string label;
    };
    const Case cases[] = {
        {"single", 0, KelmDefine::TargetType::SelectCharacter, "6"},
        {"three hits", 3, KelmDefine::TargetType::SelectCharacter, "6x3"},
        {"random target", 3, KelmDefine::TargetType::RandomEnemy, "6x3?"},
    };
    engine::Object* o = Make("Intent");
    auto* intent = o->AddComponent<UI_Battle_Action>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionData row = *DataManager::ActionData_Manager().GetActionData(1);
        row.value[1] = c.hits;
        row.targetType = c.target;
        intent->SetLabelAction(row, nullptr, nullptr, nullptr);
        EXPECT_EQ(intent->labelText, c.label);
    }
    ActionData row = *DataManager::ActionData_Manager().GetActionData(1);
    row.methodType = KelmDefine::MethodType::ThisCardUseMana;
    battle->current_Mana = 4;
    intent->SetLabelAction(row, nullptr, nullptr, nullptr);
    EXPECT_EQ(intent->labelText, "6x4");
}

} // namespace
} // namespace battle_test
