// Which state each routine of a battle leaves, and the battle ending at every point where it can
// end: mid-list, during the enemy turn, while cards fly at the start of a turn. Nothing takes a
// battle out of Result but a new battle.
#include <algorithm>

#include "tests/game/battle_fixture.h"

namespace battle_test {
namespace {

using State = Battle_Manager::BattleState;

class BattleStatesTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        BattleHooks::viewResult = [this](bool isWin) {
            ++results;
            won = isWin;
        };
    }
    // One rat that attacks for 4 every turn.
    void StartRatBattle() {
        BattleInit_Manager::InitBattleCharacter(3);
        battle->BattleStart();
    }
    bool WaitFor(State state, double timeout = 15) {
        return driver.RunUntil([&] { return battle->battleState == state; }, timeout);
    }
    BattleCharacter* Rat() const { return sides->EnemyCharacterList[0].Get(); }
    static std::shared_ptr<ActionData> Kill() {
        auto kill = Row(1);
        kill->value[0] = 99;
        return kill;
    }
    static std::shared_ptr<ActionData> TurnEnd() {
        auto row = Row(1);
        row->actionType = KelmDefine::ActionType::TurnEnd;
        return row;
    }
    // Stays in Result for a while and reports the end once.
    void ExpectEndedOnce(bool isWin) {
        driver.RunFor(3);
        EXPECT_EQ(battle->battleState, State::Result);
        EXPECT_EQ(results, 1);
        EXPECT_EQ(won, isWin);
    }

    int results = 0;
    bool won = false;
};

TEST_F(BattleStatesTest, EachRoutineLeavesItsState) {
    StartRatBattle();
    EXPECT_EQ(battle->battleState, State::BattleStart);
    ASSERT_TRUE(WaitFor(State::EnemyTurnInit));
    ASSERT_TRUE(WaitFor(State::MyTurn));
    EXPECT_EQ(battle->turnCount, 1);
    battle->MyTurnEnd();
    // The enemy turn runs in MyTurnEnd and hands over to the next player turn.
    EXPECT_EQ(battle->battleState, State::MyTurnEnd);
    driver.RunFor(2);
    EXPECT_EQ(battle->battleState, State::MyTurnEnd);
    ASSERT_TRUE(WaitFor(State::MyTurn));
    EXPECT_EQ(battle->turnCount, 2);
}

TEST_F(BattleStatesTest, ABattleEndingMidListKeepsItsResultThroughATurnEnd) {
    StartRatBattle();
    ASSERT_TRUE(WaitFor(State::MyTurn));
    BattleCharacter* hero = sides->FirstPlayer();
    RunList({With(Kill(), hero, Rat()), With(TurnEnd(), hero, hero)});
    EXPECT_EQ(battle->battleState, State::Result);
    battle->MyTurnEnd();
    ExpectEndedOnce(true);
}

TEST_F(BattleStatesTest, AHeroFallingInTheEnemyTurnEndsItThere) {
    StartRatBattle();
    ASSERT_TRUE(WaitFor(State::MyTurn));
    sides->FirstPlayer()->haveCharacter->currentHP = 1;
    battle->MyTurnEnd();
    ASSERT_TRUE(WaitFor(State::Result));
    // The next player turn never starts.
    ExpectEndedOnce(false);
    EXPECT_EQ(battle->turnCount, 1);
}

TEST_F(BattleStatesTest, ABattleEndingWhileTheHandIsDrawnNeverReachesMyTurn) {
    StartRatBattle();
    ASSERT_TRUE(WaitFor(State::MyTurn));
    battle->MyTurnEnd();
    // The next turn's cards are flying into the hand.
    ASSERT_TRUE(driver.RunUntil(
        [&] {
            return battle->turnCount == 2 &&
                   std::any_of(cards->HandCardList.begin(), cards->HandCardList.end(),
                               [](const auto& view) { return view && view->tweenMove.IsActive(); });
        },
        15));
    ASSERT_NE(battle->battleState, State::MyTurn);
    Run(With(Kill(), sides->FirstPlayer(), Rat()));
    ExpectEndedOnce(true);
}

TEST_F(BattleStatesTest, ANewBattleLeavesTheLastOnesResult) {
    StartRatBattle();
    ASSERT_TRUE(WaitFor(State::MyTurn));
    Run(With(Kill(), sides->FirstPlayer(), Rat()));
    ExpectEndedOnce(true);
    battle->ClearBattleManager();
    driver.RunFor(1);
    StartRatBattle();
    EXPECT_EQ(battle->battleState, State::BattleStart);
    ASSERT_TRUE(WaitFor(State::MyTurn));
}

TEST_F(BattleStatesTest, ATurnEndFromAPowerOutsideTheCardLoopEndsTheTurn) {
    StartRatBattle();
    ASSERT_TRUE(WaitFor(State::MyTurn));
    BattleCharacter* hero = sides->FirstPlayer();
    int hp = hero->CurrentHP();
    // As a power fires it: its own list, under its holder, with no card being played.
    Action_Manager::StartList(*hero, {With(TurnEnd(), hero, hero)});
    ASSERT_TRUE(WaitFor(State::MyTurnEnd, 2));
    ASSERT_TRUE(WaitFor(State::MyTurn));
    EXPECT_EQ(battle->turnCount, 2);
    EXPECT_EQ(hero->CurrentHP(), hp - 4); // the enemy turn ran
}

} // namespace
} // namespace battle_test
