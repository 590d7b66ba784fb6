// The battle piles and the hand: drawing, reshuffling, discarding, the fan and the row.
#include "engine/ui/Grid.h"
#include "game/battle_ui/UI_Battle_TransformHandCard.h"
#include "tests/game/battle_fixture.h"
#include "tests/game/notice_line.h"

namespace battle_test {
namespace {

using DummyType = UI_Battle_Dummy_Manager::DummyType;

// Moves cards between the deck, the deck top, the hand, the used and sealed piles and the steal
// slots, and checks what makes a card playable. No battle is started: SetUp sets the game state
// and adds a hero, then each test fills the piles by hand and runs the card manager's routines
// through the driver. A routine may be done while its cards are still in flight, so tests that
// count a pile after a discard run the driver a little longer first.
class PilesTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        GameManager::gameState = KelmDefine::GameState::Battle;
        hero = AddHero();
        driver.RunFor(0.2);
    }
    // Makes a new object on each call, so tests can tell two cards of the same index apart by
    // pointer.
    static UI_Battle_Card_Manager::CardRef Card(int index) {
        auto c = std::make_shared<BattleCard>(DataManager::CardData_Manager().GetBattleCard(index));
        return c;
    }
    // Runs the draw routine to its end, which must come even when there is nothing to draw. It
    // returns void because ASSERT_TRUE can only be used in such a function.
    void Draw(int n) {
        auto h = cards->StartRoutine(cards->DrawCards(n));
        ASSERT_TRUE(driver.RunUntil([&] { return h.IsDone(); }, 20));
    }
    BattleCharacter* hero = nullptr;
};

TEST_F(PilesTest, TheDeckHoldsCopiesOfTheOwnedCardsWithoutPowersAndStats) {
    DataManager::playerData.AddHaveCard(DataManager::CardData_Manager().GetBattleCard(3000));
    DataManager::playerData.AddHaveCard(DataManager::CardData_Manager().GetBattleCard(3500));
    cards->Init();
    // The two cards just added are owned but do not enter the deck, which still comes to five.
    EXPECT_EQ(cards->DeckDummyList.size(), 5u);
    // Changing the deck's card must leave the owned one at 0; if Init shared the objects, it would
    // read 9.
    cards->DeckDummyList[0]->UseCount = 9;
    EXPECT_EQ(DataManager::playerData.HaveCardList[0].battleCard.UseCount, 0);
}

TEST_F(PilesTest, TheDeckTopComesFirstNewestFirst) {
    cards->DeckDummyList = {Card(1000), Card(1000)};
    auto a = Card(2000), b = Card(1003);
    // Both go in at the front, a first and then b, so b is drawn before a. The two cards of the
    // deck below stay where they are.
    cards->DeckTopList.insert(cards->DeckTopList.begin(), a);
    cards->DeckTopList.insert(cards->DeckTopList.begin(), b);
    Draw(2);
    ASSERT_EQ(cards->HandCardList.size(), 2u);
    EXPECT_EQ(cards->HandCardList[0]->battleCard, b);
    EXPECT_EQ(cards->HandCardList[1]->battleCard, a);
    EXPECT_EQ(cards->DeckDummyList.size(), 2u);
}

TEST_F(PilesTest, AnEmptyDeckReshufflesTheUsedPile) {
    cards->UsedDummyList = {Card(1000), Card(2000), Card(1003)};
    Draw(1);
    EXPECT_EQ(cards->HandCardList.size(), 1u);
    EXPECT_TRUE(cards->UsedDummyList.empty());
    // All three used cards go back to the deck and one is drawn from it, which leaves two.
    EXPECT_EQ(cards->DeckDummyList.size(), 2u);
}

TEST_F(PilesTest, NothingToDrawShowsTheNoticeOnce) {
    const UI_Battle_Notice& notices = kelm::test::MakeNoticeLine(battle->GetObject());
    // Three draws are asked for and none can succeed, yet the notice may appear only once.
    Draw(3);
    EXPECT_TRUE(kelm::test::ShowsOnly(notices, "NoCardInDeckDummy"));
    EXPECT_TRUE(cards->HandCardList.empty());
}

TEST_F(PilesTest, AFullHandSendsTheCardToTheUsedPile) {
    const UI_Battle_Notice& notices = kelm::test::MakeNoticeLine(battle->GetObject());
    // The last card made, 2003, is moved from the deck to the deck top so that it is drawn first.
    for (int i = 0; i < 11; ++i)
        cards->DeckDummyList.push_back(Card(i == 10 ? 2003 : 1000));
    cards->DeckTopList.insert(cards->DeckTopList.begin(), cards->DeckDummyList.back());
    cards->DeckDummyList.pop_back();
    // The draw-action card comes first from the deck top; then ten more fill the hand and one is left.
    Draw(11);
    // The card that found no room is still flying when the draw routine ends; it is in the used
    // pile only after landing.
    driver.RunFor(0.5);
    EXPECT_EQ(cards->HandCardList.size(), 10u);
    EXPECT_TRUE(kelm::test::ShowsOnly(notices, "MaxHandCardCount"));
    EXPECT_EQ(cards->UsedDummyList.size(), 1u);
}

TEST_F(PilesTest, PowersThatStopOrShortenTheDraw) {
    for (int i = 0; i < 8; ++i)
        cards->DeckDummyList.push_back(Card(1000));
    // Power 3 stops the draw altogether, although eight cards are waiting.
    hero->AddPower(3, 1);
    Draw(3);
    EXPECT_TRUE(cards->HandCardList.empty());
    // The list is cleared directly, without the removal queue, so that the second power is tested
    // alone.
    hero->PowerList.clear();
    hero->AddPower(8, 2);
    auto h = cards->StartRoutine(cards->HandInit());
    ASSERT_TRUE(driver.RunUntil([&] { return h.IsDone(); }, 20));
    // A turn's hand is five cards, and power 8 given with 2 takes two off: 5 - 2 = 3.
    EXPECT_EQ(cards->HandCardList.size(), 3u);
}

TEST_F(PilesTest, TheTurnEndDiscardSendsVolatileCardsToTheSealedPile) {
    // 2001 is the volatile card: it ends in the sealed pile while the other two go to the used
    // pile.
    cards->DeckDummyList = {Card(2001), Card(1000), Card(2000)};
    Draw(3);
    auto h = cards->StartRoutine(cards->RemoveAllHandCard());
    ASSERT_TRUE(driver.RunUntil([&] { return h.IsDone(); }, 10));
    // The discarded cards need this time to land; before that they are in FlyingCount and in no
    // pile.
    driver.RunFor(0.4);
    EXPECT_TRUE(cards->HandCardList.empty());
    EXPECT_TRUE(cards->transform_HandCardList.empty());
    EXPECT_EQ(cards->UsedDummyList.size(), 2u);
    EXPECT_EQ(cards->SealDummyList.size(), 1u);
    EXPECT_EQ(cards->FlyingCount(), 0);
}

TEST_F(PilesTest, TheFanAndTheRow) {
    for (int i = 0; i < 6; ++i)
        cards->DeckDummyList.push_back(Card(1000));
    Draw(6);
    driver.RunFor(0.3);
    // Six cards share a fan of 24 degrees, so neighbours are 24 / 5 = 4.8 apart: 12, 7.2, 2.4 and
    // the same on the other side.
    const float expected[] = {12, 7.2f, 2.4f, -2.4f, -7.2f, -12};
    for (int i = 0; i < 6; ++i) {
        float z = cards->transform_HandCardList[static_cast<size_t>(i)]->GetTransform().EulerAngles().z;
        // Euler angles may come back as 0 to 360, so a tilt of -2.4 reads 357.6 and is folded back
        // before comparing.
        EXPECT_NEAR(z > 180 ? z - 360 : z, expected[i], 0.01f);
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(cards->HandCardList[static_cast<size_t>(i)]->HandIndex, i);

    engine::Object* row = Make("Row");
    // The row's grid must be in place before cards leave the hand, as its cell width is what the
    // steps below check.
    cards->grid_UseCard = row->AddComponent<engine::Grid>();
    // Index 0 is used each time because a removed card leaves the list at once and the next one
    // moves up.
    for (int i = 0; i < 4; ++i)
        cards->HandCardList[0]->SetRemoveCard();
    EXPECT_FLOAT_EQ(cards->grid_UseCard->cellWidth, 180);
    cards->HandCardList[0]->SetRemoveCard();
    cards->HandCardList[0]->SetRemoveCard();
    // With six cards in the row instead of four, the cells have shrunk from 180 to 90.
    EXPECT_FLOAT_EQ(cards->grid_UseCard->cellWidth, 90);
    EXPECT_TRUE(cards->HandCardList.empty());
    EXPECT_TRUE(cards->transform_HandCardList.empty());
}

TEST_F(PilesTest, CountsAndStealSlots) {
    cards->DeckDummyList = {Card(1000), Card(2000)};
    cards->DeckTopList = {Card(1003)};
    cards->UsedDummyList = {Card(1004)};
    cards->SealDummyList = {Card(1000)};
    // The deck holds only two cards, so a count of 3 shows that other piles are searched too.
    EXPECT_EQ(cards->GetCardTypeCount(KelmDefine::CardType::Attack), 3);
    // All is no wildcard here: it gives 0 although the piles hold five cards.
    EXPECT_EQ(cards->GetCardTypeCount(KelmDefine::CardType::All), 0);
    // There are ten steal slots, filled in order as 0 to 9; the next card gets -1 for no room.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(cards->AddStealCard(Card(1000)), i);
    EXPECT_EQ(cards->AddStealCard(Card(1000)), -1);
    cards->ClearUICardManager();
    EXPECT_TRUE(cards->DeckDummyList.empty());
    // Clearing the card manager empties the piles but leaves the stolen cards in their slots.
    EXPECT_TRUE(cards->stealDummyList[9]);
}

TEST_F(PilesTest, PlayabilityReasons) {
    // The reason and the result are separate: card 1001 is able while its reason still reads
    // Condition. Code that asks whether a card can be played must go by what SetAble returns.
    struct Case {
        const char* name;
        int cardIndex, mana;
        std::vector<int> heroPowers;
        UI_Battle_Card::NotAbleType reason;
        bool able;
    };
    const Case cases[] = {
        {"enough mana", 1000, 3, {}, UI_Battle_Card::NotAbleType::None, true},
        {"too little mana", 1000, 0, {}, UI_Battle_Card::NotAbleType::Mana, false},
        {"unusable", 2002, 3, {}, UI_Battle_Card::NotAbleType::Unuse, false},
        {"condition holds", 1001, 3, {}, UI_Battle_Card::NotAbleType::Condition, true},
        // Power 53 bans attack cards, 55 skill cards; the rows with powers come last, and they
        // stay on the hero until after them.
        {"a power bans attacks", 1000, 3, {53}, UI_Battle_Card::NotAbleType::Power, false},
        {"the ban spares skills", 2000, 3, {53}, UI_Battle_Card::NotAbleType::None, true},
        {"a power bans skills", 2000, 3, {55}, UI_Battle_Card::NotAbleType::Power, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle->current_Mana = c.mana;
        // Powers stay on the hero from row to row, so one that is already there is not added a
        // second time.
        for (int power : c.heroPowers)
            if (!hero->HasPower(power)) hero->AddPower(power, 1);
        UI_Battle_Card* view = cards->MakeUIBattleCardfromCardIndex(c.cardIndex);
        // SetAble comes before the reason is read, because the reason belongs to that check.
        EXPECT_EQ(view->SetAble(), c.able);
        EXPECT_EQ(view->notAbleType, c.reason);
        view->Release();
    }
    // The powers leave through the queue, and RemoveUIBuff needs a moment to empty it, hence the
    // short run below.
    for (int power : {53, 55})
        hero->QueueRemovePower(hero->FindPower(power));
    hero->StartRoutine(hero->RemoveUIBuff());
    driver.RunFor(0.2);
    // A ban still in force could give Power as the reason and spoil the condition check that
    // follows.
    ASSERT_FALSE(hero->HasPower(53) || hero->HasPower(55));
    // The hand-type condition fails with a skill card in the hand.
    cards->DeckDummyList = {Card(2000)};
    Draw(1);
    // Enough mana is given so that only the condition can make the card unplayable.
    battle->current_Mana = 3;
    UI_Battle_Card* view = cards->MakeUIBattleCardfromCardIndex(1001);
    EXPECT_FALSE(view->SetAble());
    EXPECT_EQ(view->notAbleType, UI_Battle_Card::NotAbleType::Condition);
}

TEST_F(PilesTest, MinusRealDamageCountCardsGetCheaper) {
    hero->battleStatus.realDamageList = {1, 2};
    // SetMana gets nothing but the card's row, so the lower cost has to come from the two hits
    // recorded on the hero.
    EXPECT_EQ(UI_Battle_Card_Manager::SetMana(DataManager::CardData_Manager().GetCardData(1002)), 1);
}

TEST_F(PilesTest, FlightsLandInTheirPile) {
    struct Case {
        DummyType type;
        const std::vector<UI_Battle_Card_Manager::CardRef>* pile;
    };
    // HaveCard has no pile of its own here: its card lands in the sealed pile, as with Seal.
    for (const Case& c :
         {Case{DummyType::Deck, &cards->DeckDummyList}, Case{DummyType::Used, &cards->UsedDummyList},
          Case{DummyType::DeckTop, &cards->DeckTopList}, Case{DummyType::Seal, &cards->SealDummyList},
          Case{DummyType::HaveCard, &cards->SealDummyList}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The size is read anew for each row, since the sealed pile is used twice and already
        // holds a card the second time.
        size_t before = c.pile->size();
        UI_Battle_Card* view = cards->MakeUIBattleCardfromCardIndex(1000);
        auto card = view->battleCard;
        view->StartRoutine(view->CoroutineMoveToDummy(c.type));
        // The flight has begun but the pile has not grown: until it lands, the card is counted
        // only by FlyingCount.
        EXPECT_EQ(c.pile->size(), before);
        EXPECT_EQ(cards->FlyingCount(), 1);
        driver.RunFor(0.4);
        ASSERT_EQ(c.pile->size(), before + 1);
        EXPECT_EQ(cards->FlyingCount(), 0);
        // After landing the card lives on in the pile, while its view is switched off.
        EXPECT_FALSE(view->GetObject().ActiveSelf());
    }
    EXPECT_EQ(DataManager::playerData.HaveCardList.size(), 5u);
}

} // namespace
} // namespace battle_test
