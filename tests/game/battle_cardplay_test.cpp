// Playing cards: paying for them, the card-play loop that resolves the row, the draw queue, the
// cost colour, and the card actions against small piles.
#include "engine/core/RoutineScheduler.h"
#include "engine/ui/Label.h"
#include "engine/world/TrailRenderer.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_Battle_CardMoveTrail.h"
#include "game/battle_ui/UI_Battle_CardSelect_Manager.h"
#include "game/battle_ui/UI_Battle_Dummy_Manager.h"
#include "game/battle_ui/UI_Battle_TransformHandCard.h"
#include "game/text/UIData.h"
#include "tests/game/battle_fixture.h"
#include "tests/game/card_sounds.h"

namespace battle_test {
namespace {

using DummyType = UI_Battle_Dummy_Manager::DummyType;
using State = Battle_Manager::BattleState;
using Color = UIData::LabelColor;

// Drives the battle from the player's turn with 3 mana, one hero and one enemy. Hand builds card
// views and moves them into the hand, UseCard pays and puts a view into the row, and DoAction
// starts the loop that resolves the row and sends its cards to a pile. The tests read the results
// from shared state: the piles on cards, the mana and play counters on runner, and the turn state
// on battle. Flights and routines need driver time, so a pile is checked after the clock has run
// long enough for the cards to land.
class CardPlayTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        GameManager::gameState = KelmDefine::GameState::Battle;
        hero = AddHero();
        enemy = AddEnemy(0, 10);
        battle->battleState = State::MyTurn;
        battle->current_Mana = 3;
        driver.RunFor(0.2);
    }
    static UI_Battle_Card_Manager::CardRef Card(int index) {
        // Each call makes a separate record, so two cards with the same index can be told apart by
        // pointer and keep their own UseCount and turnMana.
        return std::make_shared<BattleCard>(DataManager::CardData_Manager().GetBattleCard(index));
    }
    // Cards put into the hand the way a draw puts them there.
    std::vector<UI_Battle_Card*> Hand(std::vector<int> indexes) {
        std::vector<UI_Battle_Card*> views;
        for (int index : indexes) {
            UI_Battle_Card* view = cards->MakeUIBattleCardfromBattleCard(Card(index));
            auto h = cards->StartRoutine(cards->MoveToHand(view, {}));
            // Waits for one card to arrive before starting the next, which keeps the hand in the
            // order of the indexes. EXPECT is used because ASSERT needs a function that returns
            // void.
            EXPECT_TRUE(driver.RunUntil([&] { return h.IsDone(); }, 5));
            views.push_back(view);
        }
        return views;
    }
    // Drops the cards on the fighter one after another and runs the loop until it has ended.
    void Play(std::vector<UI_Battle_Card*> views, BattleCharacter* target) {
        for (auto* view : views)
            view->UseCard(target);
        // Started after the last UseCard, so the loop finds the whole row waiting.
        runner->DoAction(nullptr);
        // The loop has ended when the flag is down and the row is empty. On a timeout ASSERT
        // leaves Play but not the test that called it.
        ASSERT_TRUE(driver.RunUntil([&] { return !runner->isAction && cards->UseCardList.empty(); }, 10));
        driver.RunFor(0.8); // flights land
    }
    int Stolen() const {
        int n = 0;
        // The list keeps empty slots as null, so its size says nothing about how many cards are
        // stolen.
        for (const auto& c : cards->stealDummyList)
            n += c != nullptr;
        return n;
    }

    BattleCharacter* hero = nullptr;
    BattleCharacter* enemy = nullptr;
};

TEST_F(CardPlayTest, UseCardPaysItsCostAndJoinsTheRow) {
    struct Case {
        int card;
        int turnMana; // its cost this turn; -1: as printed
        int mana;
        int left;
    };
    // A cost changed for this turn is what is paid, lower or higher than the printed 1; an X card
    // pays all the mana whatever its cost this turn.
    for (Case c : {Case{1000, -1, 3, 2}, Case{1000, 0, 3, 3}, Case{1000, 2, 3, 1}, Case{5002, -1, 3, 0},
                   Case{5002, 1, 3, 0}, Case{4000, -1, 2, 2}}) {
        SCOPED_TRACE(std::to_string(c.card) + " costing " + std::to_string(c.turnMana) + " this turn");
        battle->current_Mana = c.mana;
        // Only the turn's total is set back here. useMana has to be overwritten by each play: the
        // second case expects 0 right after the first one left 1.
        runner->turnUseMana = 0;
        UI_Battle_Card* view = Hand({c.card})[0];
        if (c.turnMana >= 0) view->battleCard->turnMana = c.turnMana;
        view->UseCard(enemy);
        EXPECT_EQ(battle->current_Mana, c.left) << c.card;
        EXPECT_EQ(runner->useMana, c.mana - c.left) << c.card;
        EXPECT_EQ(runner->turnUseMana, c.mana - c.left) << c.card;
        EXPECT_EQ(runner->currentSelectCharacter.Get(), enemy);
        EXPECT_EQ(runner->lastUseCard.Get(), view);
        EXPECT_EQ(runner->currentBattleCard.Get(), view);
        ASSERT_EQ(cards->UseCardList.size(), 1u);
        EXPECT_EQ(cards->UseCardList[0].Get(), view);
        EXPECT_TRUE(cards->HandCardList.empty());
        EXPECT_TRUE(cards->transform_HandCardList.empty());
        // No loop runs in this test, so the row is emptied and the view released by hand before
        // the next case.
        cards->UseCardList.clear();
        view->Release();
    }
}

TEST_F(CardPlayTest, TheLoopResolvesTheRowInOrderWithItsTriggers) {
    hero->AddPower(701, 1); // armour 5 on every played card
    auto views = Hand({1000, 2000});
    auto first = views[0]->battleCard, second = views[1]->battleCard;
    const int hp = enemy->CurrentHP();
    Play(views, enemy);
    EXPECT_EQ(enemy->CurrentHP(), hp - 6);
    // Power 701 gives 5 for each of the two cards and card 2000 adds its own 5.
    EXPECT_EQ(hero->battleStatus.armor, 5 + 5 + 5);
    EXPECT_EQ(first->UseCount, 1);
    EXPECT_EQ(second->UseCount, 1);
    EXPECT_EQ(cards->UsedDummyList.size(), 2u);
    // The loop must clear what belongs to a single play, or the next card would start with an old
    // target and old mana.
    EXPECT_FALSE(runner->currentSelectCharacter);
    EXPECT_FALSE(runner->lastUseCard);
    EXPECT_EQ(runner->useMana, 0);
}

TEST_F(CardPlayTest, EachPlayedCardResolvesOnTheFighterItWasPlayedOn) {
    // Both cards are in the row before the loop resolves the first: each keeps its own target.
    BattleCharacter* second = AddEnemy(1, 10);
    driver.RunFor(0.2);
    auto views = Hand({1000, 1000});
    const int hpFirst = enemy->CurrentHP(), hpSecond = second->CurrentHP();
    // After the second UseCard the runner's current target is the second enemy. If the loop read
    // that instead of the target kept with each card, both hits would land there and the first
    // enemy would lose nothing.
    views[0]->UseCard(enemy);
    views[1]->UseCard(second);
    runner->DoAction(nullptr);
    ASSERT_TRUE(driver.RunUntil([&] { return !runner->isAction && cards->UseCardList.empty(); }, 10));
    EXPECT_EQ(enemy->CurrentHP(), hpFirst - 6);
    EXPECT_EQ(second->CurrentHP(), hpSecond - 6);
}

TEST_F(CardPlayTest, ADoubleUseCopyIsResolvedOnceAndVanishes) {
    // 5000 hits for 6 and copies itself; power 700 copies the played card after every card.
    for (bool byPower : {false, true}) {
        // Added for the second pass alone, so in the first pass the extra hit can come from
        // nothing but card 5000 itself.
        if (byPower) hero->AddPower(700, 1);
        const int hp = enemy->CurrentHP();
        const size_t used = cards->UsedDummyList.size();
        UI_Battle_Card* view = Hand({byPower ? 1000 : 5000})[0];
        auto record = view->battleCard;
        Play({view}, enemy);
        // The card and its copy hit for 6 each. The copy leaves no other trace: the original's
        // record counts one use and the used pile grows by one card, not two.
        EXPECT_EQ(enemy->CurrentHP(), hp - 12) << byPower;
        EXPECT_EQ(record->UseCount, 1);
        EXPECT_EQ(cards->UsedDummyList.size(), used + 1);
        EXPECT_TRUE(cards->SealDummyList.empty());
        EXPECT_EQ(cards->FlyingCount(), 0);
    }
}

TEST_F(CardPlayTest, ATurnEndStopsTheRowAndEndsTheTurnAfterIt) {
    auto views = Hand({5001, 1000});
    auto skipped = views[1]->battleCard;
    const int hp = enemy->CurrentHP();
    for (auto* v : views)
        v->UseCard(enemy);
    runner->DoAction(nullptr);
    // Card 5001 gives 5 armour and then ends the turn. Card 1000 behind it is dropped from the row
    // unresolved, which is why health and its UseCount stay as they were, but it still has to
    // reach the used pile.
    ASSERT_TRUE(driver.RunUntil([&] { return !runner->isAction; }, 10));
    EXPECT_EQ(enemy->CurrentHP(), hp);
    EXPECT_EQ(skipped->UseCount, 0);
    EXPECT_EQ(hero->battleStatus.armor, 5);
    EXPECT_TRUE(cards->UseCardList.empty());
    EXPECT_NE(battle->battleState, State::MyTurn); // MyTurnEnd started the enemy turn
    driver.RunFor(0.5);
    EXPECT_EQ(cards->UsedDummyList.size(), 2u);
}

TEST_F(CardPlayTest, AStepThatFailsStillLetsTheTurnEnd) {
    UI_Battle_Card* view = Hand({1000})[0];
    view->UseCard(enemy);
    // The played card now names no Card row: looking it up inside the loop throws.
    view->battleCard->cardDataIndex = 999;
    view->cardData = nullptr;
    // The error is expected, so it is kept off the console while the capture below still records
    // it. Echo goes back on right after the run, for the other tests.
    engine::Log::SetEcho(false);
    engine::LogCapture log;
    runner->DoAction(nullptr);
    // A fixed run rather than a wait for isAction, so a loop that leaves the flag up is reported
    // by the check below with its message.
    driver.RunFor(0.5);
    engine::Log::SetEcho(true);
    EXPECT_TRUE(log.Contains("stopped by an error"));
    EXPECT_FALSE(runner->isAction) << "the turn-end button would be refused for the rest of the battle";
    battle->MyTurnEnd();
    EXPECT_NE(battle->battleState, State::MyTurn);
}

TEST_F(CardPlayTest, NoListResolvesOnceTheBattleHasItsResult) {
    // Exactly the 6 that card 5000 deals, so its first hit ends the battle while its copy action
    // and the second card are still to come.
    enemy->haveCharacter->currentHP = 6;
    int results = 0;
    BattleHooks::viewResult = [&](bool) { ++results; };
    // The first card kills the last enemy with its first row; neither its DoubleUse nor the
    // second card resolve afterwards, and both still reach the used pile.
    auto views = Hand({5000, 2000});
    auto second = views[1]->battleCard;
    Play(views, enemy);
    EXPECT_EQ(battle->battleState, State::Result);
    EXPECT_EQ(second->UseCount, 0);
    EXPECT_EQ(hero->battleStatus.armor, 0);
    EXPECT_EQ(cards->UsedDummyList.size(), 2u);
    // Extra time in which a second result would show up; the hook must have been called once.
    driver.RunFor(2);
    EXPECT_EQ(results, 1);
}

TEST_F(CardPlayTest, DrawsQueueAndTheFirstAskerWaitsForAll) {
    // Two requests of two cards each need four, so six in the deck leave the used pile out of it.
    for (int i = 0; i < 6; ++i)
        cards->DeckDummyList.push_back(Card(1000));
    auto first = runner->StartRoutine(runner->DoActionList({Make1(602, hero, hero)}));
    auto second = runner->StartRoutine(runner->DoActionList({Make1(602, hero, hero)}));
    ASSERT_TRUE(driver.RunUntil([&] { return second.IsDone(); }, 5));
    // The second list ends after only adding its draws to the queue. The first one works the queue
    // and stays until it is empty, including the two draws it did not ask for, so its end means
    // that four cards are in the hand.
    EXPECT_FALSE(first.IsDone());
    EXPECT_LT(cards->HandCardList.size(), 4u);
    ASSERT_TRUE(driver.RunUntil([&] { return first.IsDone(); }, 10));
    EXPECT_EQ(cards->HandCardList.size(), 4u);
    EXPECT_TRUE(runner->DrawCount.empty());
}

TEST_F(CardPlayTest, FirstTurnCardsPlayCopiesOfTheRunsRecords) {
    DataManager::playerData.AddHaveCard(DataManager::CardData_Manager().GetBattleCard(3000));
    const BattleCard* owned = &DataManager::playerData.HaveCardList.back().battleCard;
    auto h = battle->StartRoutine(battle->UsePlayerPowerCard());
    // Checked without a driver step: the card must already be in the row when StartRoutine
    // returns.
    ASSERT_FALSE(cards->UseCardList.empty());
    // The row needs a record of its own. Playing the owned one would write battle changes such as
    // UseCount into the run's card.
    EXPECT_NE(cards->UseCardList[0]->battleCard.get(), owned);
    ASSERT_TRUE(driver.RunUntil([&] { return h.IsDone(); }, 5));
    EXPECT_TRUE(hero->HasPower(30));
}

TEST_F(CardPlayTest, TheCostIsGreenOnlyWhenCheaper) {
    struct Case {
        int card;
        int turnMana;
        int mana;
        Color color;
        bool able;
    };
    // The colour compares this turn's cost with the printed one and with the mana. At a printed
    // cost of 1, 0 is green, 2 stays normal with 3 mana and turns red with 1. The last card is
    // cheap yet cannot be played, so green does not mean able.
    for (Case c : {Case{1000, 1, 3, Color::Normal, true}, Case{1000, 0, 3, Color::Green, true},
                   Case{1000, 2, 3, Color::Normal, true}, Case{1000, 2, 1, Color::Red, false},
                   Case{2002, 0, 3, Color::Green, false}}) {
        UI_Battle_Card* view = Hand({c.card})[0];
        view->battleCard->turnMana = c.turnMana;
        battle->current_Mana = c.mana;
        // SetAble works out the answer and repaints the cost, so cost and mana have to be set
        // before it.
        EXPECT_EQ(view->SetAble(), c.able) << c.card << " " << c.turnMana;
        ASSERT_NE(view->Face(), nullptr);
        EXPECT_EQ(view->Face()->label_Cost->color, UIData::SetColor(c.color)) << c.card << " " << c.turnMana;
    }
}

TEST_F(CardPlayTest, ATrailTakesTheJobColourAndGoesBackToItsPool) {
    EXPECT_EQ(UI_Battle_CardMoveTrail::JobColor(KelmDefine::Job::Blue).b, 1.f);
    cards->UsedDummyList.push_back(Card(5004)); // a blue card
    UI_Battle_Card* view = cards->MakeUIBattleCardfromBattleCard(cards->UsedDummyList.back());
    // The view now holds the only reference the test left in play, so the one card counted in the
    // pile at the end is the one that landed.
    cards->UsedDummyList.clear();
    view->StartRoutine(view->CoroutineMoveToDummy(DummyType::Used));
    // The trail joins the view as a child once the flight routine has started, and one step is
    // enough for that.
    driver.Step();
    auto trails = view->GetObject().GetComponentsInChildren<UI_Battle_CardMoveTrail>();
    ASSERT_EQ(trails.size(), 1u);
    UI_Battle_CardMoveTrail* trail = trails[0];
    ASSERT_TRUE(trail->trailRenderer);
    EXPECT_EQ(trail->trailRenderer->colorGradient.colorKeys[0].color.b, 1.f);
    EXPECT_EQ(trail->trailRenderer->time, UI_Battle_Card::FlightSeconds);
    driver.RunFor(0.7);
    EXPECT_EQ(cards->UsedDummyList.size(), 1u);
    // The trail's object still exists after the flight but is switched off, ready for the next
    // card.
    EXPECT_FALSE(trail->GetObject().ActiveSelf());
}

TEST_F(CardPlayTest, AWonCardJoinsTheRunAtOnceAndFliesToTheOwnedCards) {
    GameManager::gameState = KelmDefine::GameState::World;
    engine::Object* world = Make("panel_World");
    BattleUIHooks::worldPanel = [&] { return world; };
    // Drops earlier calls, so the sound list below holds just what this move plays.
    engine::Audio::Null()->ClearCalls();
    const size_t owned = DataManager::playerData.HaveCardList.size();
    UI_Battle_Card* view = cards->MakeUIBattleCardfromBattleCard(Card(2000));
    view->MoveToWorldCard();
    ASSERT_NE(view->Face(), nullptr);
    EXPECT_EQ(kelm::test::CardSoundsPlayed(*view->Face()),
              std::vector<KelmDefine::CardSound>{KelmDefine::CardSound::Hand});
    EXPECT_EQ(view->GetObject().Parent(), world);
    // The record joins the run when the move starts, not on landing, so it is not lost if the
    // flight is cut short. The same count after the flight shows that landing does not add it a
    // second time.
    ASSERT_EQ(DataManager::playerData.HaveCardList.size(), owned + 1);
    EXPECT_EQ(DataManager::playerData.HaveCardList.back().battleCard.cardDataIndex, 2000);
    driver.RunFor(1);
    EXPECT_FALSE(view->battleCard); // landed and back in the pool
    EXPECT_TRUE(cards->SealDummyList.empty());
    EXPECT_EQ(DataManager::playerData.HaveCardList.size(), owned + 1);
}

TEST_F(CardPlayTest, AViewBackFromThePoolStartsClean) {
    UI_Battle_Card* view = Hand({1000})[0];
    battle->current_Mana = 0;
    // This and the next lines leave as many marks on the view as they can: a reason for not being
    // able, the able flag, a place in the row and a flight that has begun. Release must wipe them
    // all.
    view->SetAble(); // not able: short of mana
    view->isAble = true;
    view->UseCard(enemy);
    view->SetUseToDeck(false); // on its way to a pile
    cards->UseCardList.clear();
    view->Release();
    // The pool hands parked views out first in, first out: take views until this one comes back.
    std::vector<UI_Battle_Card*> others;
    UI_Battle_Card* again = nullptr;
    for (int i = 0; i < 64 && again != view; ++i) {
        again = cards->MakeUIBattleCardfromBattleCard(Card(2000));
        // Views that are not the wanted one are held until the search ends and then released
        // together. The limit of 64 keeps a view that was lost from the pool from looping forever.
        if (again != view) others.push_back(again);
    }
    for (auto* o : others)
        o->Release();
    // Without the same view in hand the checks below would prove nothing about reuse.
    ASSERT_EQ(again, view);
    EXPECT_FALSE(view->isAble);
    EXPECT_EQ(view->notAbleType, UI_Battle_Card::NotAbleType::None);
    EXPECT_EQ(view->HandIndex, 0);
    EXPECT_FALSE(view->UI_Battle_TransformHandCard);
    EXPECT_EQ(view->GetTransform().localScale.x, 0.f);
    // A view that flew before can fly again.
    view->SetUseToDeck(false);
    driver.RunFor(0.5);
    // One card, not two: the flight begun before Release must not land later, and the new one
    // must.
    EXPECT_EQ(cards->UsedDummyList.size(), 1u);
}

// One card action against small piles: what each pile holds afterwards.
struct PileCase {
    // Becomes part of the test's name, so it must be unique in the suite and hold nothing but
    // letters, digits and underscores.
    const char* name;
    int action;
    // Card indexes the piles start with.
    std::vector<int> hand, deck, used, seal;
    // Expected pile sizes after the action; the trailing underscore sets them apart from the
    // starting piles.
    size_t hand_, deck_, deckTop_, used_, seal_;
    int stolen_ = 0;
};

class CardActionTest : public CardPlayTest, public ::testing::WithParamInterface<PileCase> {};

TEST_P(CardActionTest, MovesTheCards) {
    const PileCase& c = GetParam();
    Hand(c.hand);
    for (int i : c.deck)
        cards->DeckDummyList.push_back(Card(i));
    for (int i : c.used)
        cards->UsedDummyList.push_back(Card(i));
    for (int i : c.seal)
        cards->SealDummyList.push_back(Card(i));
    // Stealing is the enemy's action, so 609 gets the enemy as its actor. Card 1000 goes along as
    // the card the action belongs to, which is what 605 copies onto the deck.
    RunList({Make1(c.action, c.action == 609 ? enemy : hero, enemy, Card(1000))});
    driver.RunFor(1.5);
    EXPECT_EQ(cards->HandCardList.size(), c.hand_);
    EXPECT_EQ(cards->DeckDummyList.size(), c.deck_);
    EXPECT_EQ(cards->DeckTopList.size(), c.deckTop_);
    EXPECT_EQ(cards->UsedDummyList.size(), c.used_);
    EXPECT_EQ(cards->SealDummyList.size(), c.seal_);
    EXPECT_EQ(Stolen(), c.stolen_);
    EXPECT_EQ(cards->FlyingCount(), 0);
    // Every card in the hand has its place holder in the second list; a difference means one was
    // left behind or is missing.
    EXPECT_EQ(cards->transform_HandCardList.size(), cards->HandCardList.size());
}

// A row gives the starting hand, deck, used and sealed cards, then the expected hand, deck, deck
// top, used and sealed sizes, then the stolen count. In StealReshufflesFirst the single used card
// passes through the deck and is stolen, so all piles end at 0 and stolen is 1.
INSTANTIATE_TEST_SUITE_P(
    Piles, CardActionTest,
    ::testing::Values(PileCase{"DrawTwo", 602, {}, {1000, 1000, 1000}, {}, {}, 2, 1, 0, 0, 0},
                      PileCase{"AddTwoToHand", 603, {2000}, {}, {}, {}, 3, 0, 0, 0, 0},
                      PileCase{"AddOneToUsed", 604, {}, {}, {}, {}, 0, 0, 0, 1, 0},
                      PileCase{"AddNone", 618, {}, {}, {}, {}, 0, 0, 0, 0, 0},
                      PileCase{"CopySelfOnDeckTop", 605, {}, {}, {}, {}, 0, 0, 1, 0, 0},
                      PileCase{"SealAllButAttacks", 606, {1000, 2000, 2001}, {}, {}, {}, 1, 0, 0, 0, 2},
                      PileCase{"SealTwoAtRandom", 607, {1000, 2000, 2001}, {}, {}, {}, 1, 0, 0, 0, 2},
                      PileCase{"SealRandomTakesAtMostTheHand", 607, {1000}, {}, {}, {}, 0, 0, 0, 0, 1},
                      PileCase{"StealFromTheDeck", 609, {}, {1000, 1000}, {}, {}, 0, 1, 0, 0, 0, 1},
                      PileCase{"StealReshufflesFirst", 609, {}, {}, {1000}, {}, 0, 0, 0, 0, 0, 1},
                      PileCase{"StealNothing", 609, {}, {}, {}, {}, 0, 0, 0, 0, 0, 0},
                      PileCase{"OneUsedCardToHand", 611, {}, {}, {1000}, {}, 1, 0, 0, 0, 0},
                      PileCase{"NoUsedCard", 611, {}, {}, {}, {}, 0, 0, 0, 0, 0},
                      PileCase{"OneSealedCardToDeck", 616, {}, {}, {}, {2000}, 0, 1, 0, 0, 0},
                      PileCase{"RandomSkillToHand", 612, {}, {}, {}, {}, 1, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardPlayTest, StealPrefersTheHighestGradeAndGivesItBack) {
    cards->DeckDummyList = {Card(1000), Card(1000), Card(1000)};
    // The better card lies outside the main deck, so the steal has to look through both lists to
    // find it.
    cards->DeckTopList = {Card(5004)};
    RunList({Make1(609, enemy, hero)});
    ASSERT_TRUE(cards->stealDummyList[0]);
    EXPECT_EQ(cards->stealDummyList[0]->cardDataIndex, 5004);
    EXPECT_TRUE(cards->DeckTopList.empty());
    EXPECT_EQ(runner->stealCardIndex, 0);
    EXPECT_TRUE(enemy->HasPower(139));
    // Action 610 gives back the card from the thief's slot and empties that slot, which the repeat
    // below relies on.
    RunList({Make1(610, enemy, hero)});
    EXPECT_FALSE(cards->stealDummyList[0]);
    ASSERT_EQ(cards->HandCardList.size(), 1u);
    EXPECT_EQ(cards->HandCardList[0]->battleCard->cardDataIndex, 5004);
    // An empty slot gives nothing back.
    RunList({Make1(610, enemy, hero)});
    EXPECT_EQ(cards->HandCardList.size(), 1u);
}

TEST_F(CardPlayTest, TwoSealsInFlightEachSealTheirOwnTargets) {
    // One seals the skills in the hand, the other the attack just played; the second starts while
    // the first waits.
    auto views = Hand({1000, 2000, 2001});
    views[0]->UseCard(enemy);
    auto first = runner->StartRoutine(runner->DoAction_SealCard(Make1(606, hero, enemy)));
    // Lets the first seal choose its targets and reach its wait. If the targets were kept in one
    // place on the runner, the second seal would overwrite them and the pile would end short of 2
    // + 1 = 3.
    driver.Step();
    auto second = runner->StartRoutine(runner->DoAction_SealCard(Make1(615, hero, enemy)));
    ASSERT_TRUE(driver.RunUntil([&] { return first.IsDone() && second.IsDone(); }, 5));
    driver.RunFor(1);
    EXPECT_TRUE(cards->HandCardList.empty());
    EXPECT_TRUE(cards->transform_HandCardList.empty());
    EXPECT_EQ(cards->SealDummyList.size(), 3u);
}

TEST_F(CardPlayTest, SealingThePlayedCardSendsItOnce) {
    // 1000 with a LastUse seal in its list: it is sealed, and the row does not send it again.
    UI_Battle_Card* view = Hand({1000})[0];
    view->UseCard(enemy);
    RunList({Make1(615, hero, enemy, view->battleCard)});
    EXPECT_EQ(runner->SealCardCount, 1);
    // Does by hand what the loop does with the row after its actions. The sealed card is still in
    // the row at this point and has to be passed over, or it would land in the used pile as well.
    cards->MoveUseCardToDummy();
    cards->UseCardList.clear();
    driver.RunFor(1);
    EXPECT_EQ(cards->SealDummyList.size(), 1u);
    EXPECT_TRUE(cards->UsedDummyList.empty());
}

TEST_F(CardPlayTest, AWonCardStillFlyingWhenABattleBeginsLandsOnTheMapAlone) {
    engine::Object* world = Make("panel_World");
    BattleUIHooks::worldPanel = [&] { return world; };
    // The battle begins before the flight starts, or while the card is on its way.
    for (double begins : {0.1, 0.6}) {
        SCOPED_TRACE(begins);
        GameManager::gameState = KelmDefine::GameState::World;
        UI_Battle_Card* view = cards->MakeUIBattleCardfromBattleCard(Card(2000));
        view->MoveToWorldCard();
        driver.RunFor(begins);
        // The view still has its record, so the flight is not over and the change of state below
        // falls in the middle of it.
        ASSERT_TRUE(view->battleCard);
        GameManager::gameState = KelmDefine::GameState::Battle;
        driver.RunFor(1);
        EXPECT_FALSE(view->battleCard);
        // Where the card lands is settled by how the flight began, not by the game state at
        // landing; otherwise a map reward would turn up in the new battle's sealed pile.
        EXPECT_TRUE(cards->SealDummyList.empty());
    }
    // A card flown to the owned cards from inside a battle still lands in the sealed pile.
    UI_Battle_Card* view = cards->MakeUIBattleCardfromBattleCard(Card(2000));
    view->StartRoutine(view->CoroutineMoveToDummy(DummyType::HaveCard));
    driver.RunFor(1);
    EXPECT_EQ(cards->SealDummyList.size(), 1u);
}

TEST_F(CardPlayTest, MarksOnTheCardLastPutIntoTheHand) {
    // The value 620 only picks the second variant: the row of 608 with its type changed to
    // UseCard, which must mark the card in the same way.
    for (int action : {608, 620}) {
        UI_Battle_Card* view = Hand({1000})[0];
        // MoveToHand has to leave its card here, since the action has no other way to know which
        // card to mark.
        ASSERT_EQ(runner->GetCard.Get(), view);
        if (action == 620) {
            auto row = Row(608);
            row->actionType = KelmDefine::ActionType::UseCard;
            Run(With(row, hero, hero));
        } else {
            Run(Make1(action, hero, hero));
        }
        EXPECT_TRUE(view->battleCard->isSeal) << action;
    }
    // Without a card put into the hand, nothing is marked and nothing fails.
    runner->GetCard = nullptr;
    Run(Make1(608, hero, hero));
    runner->currentBattleCard = nullptr;
    Run(Make1(600, hero, hero));
    EXPECT_TRUE(cards->UseCardList.empty());
}

// Picks from a pile of more than one card go through the pile viewer, driven here by its own
// operations (tap a card, confirm).
class PilePickTest : public CardPlayTest {
protected:
    void SetUp() override {
        CardPlayTest::SetUp();
        engine::Object* o = Make("UI_Battle_Dummy_Manager");
        viewer = o->AddComponent<UI_Battle_Dummy_Manager>();
        // The test builds the viewer without a scene, so its label is made and connected by hand.
        viewer->label_SelectCondition =
            o->CreateChild("label_SelectCondition")->AddComponent<engine::Label>();
        cards->UsedDummyList = {Card(1000), Card(2000), Card(2001)};
    }
    engine::RoutineHandle Start() {
        // Returns while the list is still waiting for a pick, so the test can act as the player
        // through the viewer.
        return runner->StartRoutine(runner->DoActionList({Make1(611, hero, hero)}));
    }
    UI_Battle_Dummy_Manager* viewer = nullptr;
};

TEST_F(PilePickTest, ThePickedCardMovesAndTheViewerIsDisarmed) {
    // Keeps the record itself, so the check below can show that the same card moved and not a copy
    // of it.
    auto picked = cards->UsedDummyList[1];
    auto h = Start();
    driver.RunFor(0.1);
    EXPECT_TRUE(viewer->isActive);
    EXPECT_TRUE(viewer->isSelectMode);
    EXPECT_EQ(viewer->selectDummyType, DummyType::Used);
    EXPECT_FALSE(viewer->label_SelectCondition->Text().empty());
    // The instruction must be a real text and not an error message put in its place.
    EXPECT_EQ(viewer->label_SelectCondition->Text().find("Error"), std::string::npos);
    viewer->ClickCard(picked);
    viewer->ClickSelectOK();
    ASSERT_TRUE(driver.RunUntil([&] { return h.IsDone(); }, 5));
    ASSERT_EQ(cards->HandCardList.size(), 1u);
    EXPECT_EQ(cards->HandCardList[0]->battleCard, picked);
    EXPECT_EQ(cards->UsedDummyList.size(), 2u);
    EXPECT_FALSE(viewer->isSelect);
}

// The viewer's instruction names where the pick goes, with the Korean particle that fits it.
TEST_F(PilePickTest, TheInstructionTakesTheParticleOfItsDestination) {
    struct Case {
        int action;
        int language;
        const char* text;
    };
    const Case cases[] = {
        {611, 0, "손패로 옮길 카드를 고르세요."}, // after a vowel
        {616, 0, "덱으로 옮길 카드를 고르세요."}, // after a final consonant
        {616, 1, "Choose a card to move to your deck."},
    };
    // Two sealed cards, because a pile of one is moved without opening the viewer, as
    // OneSealedCardToDeck shows.
    cards->SealDummyList = {Card(1000), Card(2000)};
    const int language = DataManager::LanguageIndex();
    for (const Case& c : cases) {
        DataManager::SetLanguageIndex(c.language);
        auto h = runner->StartRoutine(runner->DoActionList({Make1(c.action, hero, hero)}));
        driver.RunFor(0.1);
        ASSERT_TRUE(viewer->isActive) << c.action;
        EXPECT_EQ(viewer->label_SelectCondition->Text(), c.text);
        // The waiting list is stopped before the viewer closes, so closing it cannot be taken as
        // an answer and move a card into the next case.
        h.Stop();
        viewer->ClickClose();
        driver.Step(1);
    }
    // The language is shared by all tests, so the one found at the start is put back.
    DataManager::SetLanguageIndex(language);
}

TEST_F(PilePickTest, TheBattleEndingClosesAWaitingViewer) {
    auto h = Start();
    driver.RunFor(0.1);
    ASSERT_TRUE(viewer->isActive);
    // The waiting list has to notice the result by itself: no card is tapped and no button
    // pressed, and all three cards stay in the used pile.
    battle->battleState = State::Result;
    ASSERT_TRUE(driver.RunUntil([&] { return h.IsDone(); }, 5));
    EXPECT_FALSE(viewer->isActive);
    EXPECT_TRUE(cards->HandCardList.empty());
    EXPECT_EQ(cards->UsedDummyList.size(), 3u);
}

TEST_F(PilePickTest, TheCleanUpClosesAWaitingViewer) {
    auto h = Start();
    driver.RunFor(0.1);
    ASSERT_TRUE(viewer->isActive);
    battle->ClearBattleManager();
    driver.RunFor(0.5);
    EXPECT_TRUE(h.IsDone());
    EXPECT_FALSE(viewer->isActive);
    // Counts routines everywhere, so this also catches one left waiting by something other than
    // the pick.
    EXPECT_EQ(engine::RoutineScheduler::ActiveCount(), 0u);
}

// Picks of hand cards go through the selection panel, driven here by its own operations: a card
// let go over the drop area, then OK.
struct HandPickCase {
    const char* name;
    int action;
    std::vector<int> hand;
    std::vector<size_t> picks; // hand positions, in pick order
    // Expected sizes after the picks have landed, with armor_ as the hero's armour at the end.
    size_t hand_, deck_, seal_;
    int armor_ = 0;
};

class HandPickTest : public CardPlayTest, public ::testing::WithParamInterface<HandPickCase> {
protected:
    void SetUp() override {
        CardPlayTest::SetUp();
        panel = Make("UI_Battle_CardSelect_Manager")->AddComponent<UI_Battle_CardSelect_Manager>();
    }
    void Pick(UI_Battle_Card* view) {
        // The panel takes a card only while a select is armed, so the flag goes up before each
        // drop, as it would when a card is dragged over the area.
        panel->isSelect = true;
        EXPECT_TRUE(panel->DropHandCard(*view));
    }
    UI_Battle_CardSelect_Manager* panel = nullptr;
};

TEST_P(HandPickTest, ThePicksGoWhereTheActionSends) {
    const HandPickCase& c = GetParam();
    auto views = Hand(c.hand);
    hero->battleStatus.armor = 0; // a drawn 5006 armours once on its way in
    auto h = runner->StartRoutine(runner->DoActionList({Make1(c.action, hero, enemy)}));
    driver.RunFor(0.1);
    ASSERT_TRUE(panel->IsOpen());
    // The picks index the views as Hand returned them, so they stay right although each pick takes
    // a card out of the hand.
    for (size_t at : c.picks)
        Pick(views[at]);
    panel->ClickOK();
    ASSERT_TRUE(driver.RunUntil([&] { return h.IsDone(); }, 5));
    driver.RunFor(1.5);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_TRUE(panel->selectCardList.empty());
    EXPECT_EQ(cards->HandCardList.size(), c.hand_);
    EXPECT_EQ(cards->DeckDummyList.size(), c.deck_);
    EXPECT_EQ(cards->SealDummyList.size(), c.seal_);
    EXPECT_EQ(hero->battleStatus.armor, c.armor_);
    EXPECT_EQ(cards->FlyingCount(), 0);
}

// In CopyThePick two cards become three and armour ends at 5, from the copy's draw action. If the
// returning pick counted as drawn too, it would be 10.
INSTANTIATE_TEST_SUITE_P(
    Panel, HandPickTest,
    ::testing::Values(HandPickCase{"SealThePick", 617, {1000, 2000, 2001}, {1}, 2, 0, 1},
                      HandPickCase{"MoveThePickToTheDeck", 613, {1000, 2000, 2001}, {2}, 2, 1, 0},
                      // A pile without a select type of its own: the panel still opens and takes picks.
                      HandPickCase{"MoveThePickToTheHand", 619, {1000, 2000, 2001}, {2}, 3, 0, 0},
                      // The pick comes back without its draw action; its copy arrives drawn (armour 5).
                      HandPickCase{"CopyThePick", 614, {5006, 2000}, {0}, 3, 0, 0, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HandPickTest, NoCandidateOpensNoPanel) {
    RunList({Make1(617, hero, enemy)});
    // With an empty hand there is nothing to choose, so the list must finish without a panel that
    // would wait for a pick nobody can make.
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(runner->SealCardCount, 0);
}

TEST_F(HandPickTest, TheBattleEndingGivesThePicksBack) {
    auto views = Hand({1000, 2000});
    auto h = runner->StartRoutine(runner->DoActionList({Make1(617, hero, enemy)}));
    driver.RunFor(0.1);
    Pick(views[0]);
    // The pick has left the hand but OK was not pressed. The result must undo it: both cards are
    // back in the hand and nothing is sealed.
    battle->battleState = State::Result;
    ASSERT_TRUE(driver.RunUntil([&] { return h.IsDone(); }, 5));
    driver.RunFor(0.5);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(cards->HandCardList.size(), 2u);
    EXPECT_TRUE(cards->SealDummyList.empty());
}

} // namespace
} // namespace battle_test
