// Whole battles driven by the rules alone: set-up from an enemy group, intents, turns, the end.
#include <set>

#include "engine/core/RoutineScheduler.h"
#include "tests/game/battle_fixture.h"

namespace battle_test {
namespace {

using State = Battle_Manager::BattleState;

// Plays battles with no input or screen: the fixture's driver advances the routines while the
// tests act as the player and read state, mana, hand and piles. PlayBattle sets up a group, starts
// it, then alternates PlayOneCard and MyTurnEnd until Result or the turn limit, calling
// CheckInvariants after each card and each turn end. The single tests keep the same order:
// InitBattleCharacter fills the line-up, BattleStart builds from it, and a wait for MyTurn comes
// before a player's step. Results arrive through BattleHooks::viewResult, which a test sets before
// BattleStart.
class BattleFlowTest : public BattleTest {
protected:
    // The player's side of a turn, as the drag pad plays it: a playable hand card is dropped on a
    // live target (UseCard pays and puts it into the row) and the card-play loop resolves it.
    bool PlayOneCard() {
        // SetAble is asked again on each call, because the card played before may have changed the
        // mana, the hand or the powers.
        std::vector<UI_Battle_Card*> playable;
        for (auto& ref : cards->HandCardList) {
            if (ref && ref->SetAble()) playable.push_back(ref.Get());
        }
        // False tells PlayBattle's loop that nothing more can be played, so it ends the turn.
        if (playable.empty()) return false;
        // The upper bound must be exclusive here: with 3 playable cards the index may be 0, 1 or
        // 2.
        UI_Battle_Card* view =
            playable[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(playable.size())))];
        const CardData& row = *view->cardData;
        BattleCharacter* target = nullptr;
        // A card aimed at the enemy side needs a fighter that is still standing, as slots may be
        // empty or hold one at 0 HP. Every other card goes to the first player.
        if (row.targetFaction == KelmDefine::Faction::Enemy) {
            std::vector<BattleCharacter*> alive;
            for (auto& ref : sides->EnemyCharacterList) {
                if (ref && ref->CurrentHP() > 0) alive.push_back(ref.Get());
            }
            if (alive.empty()) return false;
            target = alive[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(alive.size())))];
        } else {
            target = sides->FirstPlayer();
        }
        // Mana and cost are read before UseCard, which pays at once: 3 mana and a cost of 1 must
        // leave 2.
        const int mana = battle->current_Mana;
        const int cost = view->battleCard->turnMana;
        view->UseCard(target);
        EXPECT_EQ(battle->current_Mana, mana - cost);
        runner->DoAction(view->battleCard.get());
        // The loop has to be running by now, or the wait below could be met before the card did
        // anything.
        EXPECT_TRUE(runner->isAction);
        // The battle's end clears isAction at once; the loop still sends the row to its piles.
        EXPECT_TRUE(driver.RunUntil([&] { return !runner->isAction && cards->UseCardList.empty(); }, 10))
            << "the loop never ended";
        return true;
    }

    // Adds up each place a card can be. A flying card is in no pile until it lands, so FlyingCount
    // has to be part of the sum.
    int CardsEverywhere() const {
        auto n = [](const auto& v) { return static_cast<int>(v.size()); };
        int stolen = 0;
        // A steal slot may be empty, so the filled ones are counted instead of taking the list's
        // size.
        for (const auto& c : cards->stealDummyList)
            stolen += c != nullptr;
        return n(cards->DeckDummyList) + n(cards->DeckTopList) + n(cards->UsedDummyList) +
               n(cards->SealDummyList) + n(cards->HandCardList) + n(cards->UseCardList) +
               cards->FlyingCount() + stolen;
    }

    // The sum alone would miss one card lost while another is doubled, so the piles are also
    // searched for a repeated object. Identity is the pointer: two copies of the same card row are
    // two cards.
    void CheckInvariants(int deckSize) {
        EXPECT_EQ(CardsEverywhere(), deckSize);
        std::set<const BattleCard*> seen;
        for (const auto* list :
             {&cards->DeckDummyList, &cards->DeckTopList, &cards->UsedDummyList, &cards->SealDummyList}) {
            for (const auto& c : *list)
                EXPECT_TRUE(seen.insert(c.get()).second) << "a card in two places";
        }
        for (const auto* slots : {&sides->PlayerCharacterList}) {
            for (const auto& ref : *slots) {
                if (!ref) continue;
                // A hit larger than the HP left must stop at 0, and healing must stop at MaxHP.
                EXPECT_GE(ref->CurrentHP(), 0);
                EXPECT_LE(ref->CurrentHP(), ref->MaxHP());
                EXPECT_GE(ref->battleStatus.armor, 0);
            }
        }
        for (const auto& ref : sides->EnemyCharacterList) {
            if (!ref) continue;
            EXPECT_GE(ref->CurrentHP(), 0);
            EXPECT_LE(ref->CurrentHP(), ref->MaxHP());
            EXPECT_GE(ref->battleStatus.armor, 0);
        }
    }

    // Plays a battle of the group to its end; returns the number of turns played.
    int PlayBattle(int groupIndex, int maxTurns = 40) {
        BattleInit_Manager::InitBattleCharacter(groupIndex);
        battle->BattleStart();
        // This total is the baseline for all later checks, wherever the cards have moved by then.
        int deckSize = CardsEverywhere();
        bool sawResult = false;
        int results = 0;
        BattleHooks::viewResult = [&](bool) { ++results; };
        // The limit stops a battle that neither side can win; the Result check after the loop then
        // fails.
        for (int turn = 0; turn < maxTurns; ++turn) {
            // Result is waited for as well, since the enemy turn may end the battle and MyTurn
            // would then never come.
            bool ok = driver.RunUntil(
                [&] { return battle->battleState == State::MyTurn || battle->battleState == State::Result; },
                30);
            EXPECT_TRUE(ok) << "stuck in " << Battle_Manager::StateName(battle->battleState);
            if (!ok || battle->battleState == State::Result) break;
            // The state is tested before each card, because the last one may have ended the
            // battle.
            while (battle->battleState == State::MyTurn && PlayOneCard()) {
                driver.RunFor(0.35); // flights land
                CheckInvariants(deckSize);
            }
            if (battle->battleState == State::Result) break;
            battle->MyTurnEnd();
            CheckInvariants(deckSize);
        }
        // The extra time lets the last flights land and would let a second result report show
        // itself.
        driver.RunFor(2.5);
        sawResult = battle->battleState == State::Result;
        EXPECT_TRUE(sawResult);
        EXPECT_EQ(results, 1);
        CheckInvariants(deckSize);
        return results;
    }
};

TEST_F(BattleFlowTest, AGroupIsSetUpSlotBySlot) {
    BattleInit_Manager::InitBattleCharacter(1);
    // Among the enemies 0 marks an empty slot, so {1, 0, 2} leaves the middle one free. On the
    // hero side 0 is an index in use and -1 fills the unused slots.
    EXPECT_EQ(BattleInit_Manager::EnemyCharacterIndex, (std::array<int, 3>{1, 0, 2}));
    EXPECT_EQ(BattleInit_Manager::PlayerCharacterHaveIndex, (std::array<int, 3>{0, -1, -1}));
    battle->BattleStart();
    ASSERT_TRUE(driver.RunUntil([&] { return battle->battleState == State::MyTurn; }, 10));
    EXPECT_TRUE(sides->EnemyCharacterList[0]);
    EXPECT_FALSE(sides->EnemyCharacterList[1]);
    EXPECT_TRUE(sides->EnemyCharacterList[2]);
    // Enemy 1's first phase starts with 3 armour; each enemy shows an intent.
    EXPECT_EQ(sides->EnemyCharacterList[0]->battleStatus.armor, 3);
    // Slot 1 is empty in this group, so only the outer two can be asked for intents.
    for (int slot : {0, 2})
        EXPECT_FALSE(
            sides->EnemyCharacterList[static_cast<size_t>(slot)]->BattleCharacter_Enemy.actionList.empty());
    EXPECT_EQ(cards->HandCardList.size(), 5u);
    EXPECT_EQ(battle->current_Mana, 3);
    EXPECT_EQ(battle->turnCount, 1);
    EXPECT_EQ(GameManager::gameState, KelmDefine::GameState::Battle);
}

TEST_F(BattleFlowTest, TheEnemyTurnCarriesOutTheIntents) {
    BattleInit_Manager::InitBattleCharacter(3); // one rat that always attacks for 4
    battle->BattleStart();
    ASSERT_TRUE(driver.RunUntil([&] { return battle->battleState == State::MyTurn; }, 10));
    BattleCharacter* hero = sides->FirstPlayer();
    int hp = hero->CurrentHP();
    battle->MyTurnEnd();
    // The state changes inside the call. Without that, the wait below would be met at once by the
    // turn that is just ending.
    EXPECT_EQ(battle->battleState, State::MyTurnEnd);
    ASSERT_TRUE(driver.RunUntil([&] { return battle->battleState == State::MyTurn; }, 15));
    EXPECT_EQ(hero->CurrentHP(), hp - 4);
    EXPECT_EQ(battle->turnCount, 2);
    EXPECT_EQ(cards->HandCardList.size(), 5u);
}

TEST_F(BattleFlowTest, KillingTheLastEnemyEndsTheBattleOnce) {
    BattleInit_Manager::InitBattleCharacter(3);
    int results = 0;
    bool won = false;
    BattleHooks::viewResult = [&](bool isWin) {
        ++results;
        won = isWin;
    };
    battle->BattleStart();
    ASSERT_TRUE(driver.RunUntil([&] { return battle->battleState == State::MyTurn; }, 10));
    BattleCharacter* rat = sides->EnemyCharacterList[0].Get();
    // The row's first value becomes the damage; 99 is meant to be far more than the rat has.
    auto kill = Row(1);
    kill->value[0] = 99;
    Run(With(kill, sides->FirstPlayer(), rat));
    EXPECT_EQ(battle->battleState, State::Result);
    EXPECT_TRUE(runner->CheckBattleEnd());
    // A turn end that comes after the end must neither leave Result nor report a second time.
    battle->MyTurnEnd();
    EXPECT_EQ(battle->battleState, State::Result);
    driver.RunFor(2);
    EXPECT_EQ(results, 1);
    EXPECT_TRUE(won);
    EXPECT_EQ(battle->battleStatus.rewardGold, 1);
    EXPECT_EQ(battle->battleState, State::Result);

    battle->ClearBattleManager();
    // The clean-up gets a second to finish before the scheduler is checked for routines left
    // running.
    driver.RunFor(1);
    EXPECT_EQ(engine::RoutineScheduler::ActiveCount(), 0u);
    EXPECT_EQ(GameManager::gameState, KelmDefine::GameState::World);
    EXPECT_TRUE(cards->DeckDummyList.empty());
    EXPECT_TRUE(cards->HandCardList.empty());
}

TEST_F(BattleFlowTest, APhaseChangeThatEndsTheBattleAtItsStartStartsNoPlayerTurn) {
    // Enemy 22 changes phase on its first intent, and the new phase's start action kills it.
    BattleInit_Manager::InitBattleCharacter(3);
    // The line-up is replaced between the two calls: InitBattleCharacter would overwrite it if it
    // came later, and BattleStart already builds the fighters from it.
    BattleInit_Manager::EnemyCharacterIndex = {22, 0, 0};
    int results = 0;
    BattleHooks::viewResult = [&](bool) { ++results; };
    battle->BattleStart();
    driver.RunFor(5);
    EXPECT_EQ(battle->battleState, State::Result);
    EXPECT_EQ(results, 1);
    // The count is still 0 and the hand empty, so no player turn was begun, not even briefly.
    EXPECT_EQ(battle->turnCount, 0);
    EXPECT_TRUE(cards->HandCardList.empty());
}

TEST_F(BattleFlowTest, NoHeroMeansALossAtTheFirstTest) {
    // The HP is taken away before the set-up, so the battle begins with no living hero.
    DataManager::playerData.HaveCharacterList[0].currentHP = 0;
    // Starts as true so that the test also fails if the hook is never called.
    bool won = true;
    BattleHooks::viewResult = [&](bool isWin) { won = isWin; };
    BattleInit_Manager::InitBattleCharacter(3);
    battle->BattleStart();
    driver.RunFor(4);
    EXPECT_EQ(battle->battleState, State::Result);
    EXPECT_FALSE(won);
}

TEST_F(BattleFlowTest, ManaCarriesOverOnlyWithItsPower) {
    BattleInit_Manager::InitBattleCharacter(3);
    battle->BattleStart();
    ASSERT_TRUE(driver.RunUntil([&] { return battle->battleState == State::MyTurn; }, 10));
    battle->current_Mana = 2;
    battle->InitMana();
    // turnCount is 1 here, so the 2 left over are kept and the turn's 3 are added.
    EXPECT_EQ(battle->current_Mana, 2 + 3); // the first turn keeps what its cards gave
    // Setting the count by hand stands for reaching a later turn, where the 2 left over are
    // dropped and 3 remain.
    battle->turnCount = 2;
    battle->current_Mana = 2;
    battle->InitMana();
    EXPECT_EQ(battle->current_Mana, 3);
    // With this power the leftover counts again on a later turn: 2 + 3 = 5.
    sides->playerCharacter->AddPower(1002208, 1);
    battle->current_Mana = 2;
    battle->InitMana();
    EXPECT_EQ(battle->current_Mana, 5);
}

class RandomBattles : public BattleFlowTest, public ::testing::WithParamInterface<uint32_t> {
protected:
    // The seed is set before the base SetUp, so that anything the set-up draws from it follows the
    // test's parameter.
    void SetUp() override {
        seed = GetParam();
        BattleFlowTest::SetUp();
    }
};

TEST_P(RandomBattles, EndInOneResultWithEveryCardInOnePlace) {
    PlayBattle(2);
    battle->ClearBattleManager();
    driver.RunFor(1);
    EXPECT_EQ(engine::RoutineScheduler::ActiveCount(), 0u);
}

// The end of Range is exclusive, which gives the seeds 1 to 12.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomBattles, ::testing::Range(1u, 13u));

} // namespace
} // namespace battle_test
