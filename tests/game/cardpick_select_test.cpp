// The card selection panel driven as the player drives it: hand cards let go over its drop area,
// chosen cards lifted back out through its pad, OK tapped.
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle_ui/UI_Battle_SelectCard_DragPad.h"
#include "tests/game/cardpick_fixture.h"
#include "tests/game/notice_line.h"

namespace kelm::test {
namespace {

class SelectPanelTest : public PickTest {
protected:
    // What the hand pad does when it lets go of a card in select mode: the drop area test at the
    // card's place, then the drop.
    bool DropAt(UI_Battle_Card* card, engine::Vec3 at) {
        card->GetTransform().SetPosition(at);
        select->GetSelectDropZone(*card);
        bool taken = select->DropHandCard(*card);
        select->isSelect = false;
        return taken;
    }
    engine::Vec3 Area() const { return root->FindDescendant("DropArea")->transform.Position(); }
    std::string Count() const { return select->label_Count->Text(); }
    bool Open() const { return select->OBJ_Main->ActiveInHierarchy(); }
};

TEST_F(SelectPanelTest, DropsPickConfirmOnlyWithTheAskedCount) {
    const UI_Battle_Notice& notices = MakeNoticeLine(*root);
    std::vector<UI_Battle_Card*> hand = Hand({1000, 2000, 1001, 2001});
    select->Init(UI_Battle_CardSelect_Manager::SelectType::MoveToSeal, Row(900));
    engine::RoutineHandle wait = select->StartRoutine(select->CoroutineSelectCard());
    EXPECT_TRUE(Open());
    EXPECT_TRUE(BattleUIHooks::isSelectPanelOpen());
    EXPECT_EQ(select->label_comment->Text(), "Choose cards to seal.");
    EXPECT_EQ(Count(), "([FD1515]0[-]/2)");

    // Let go away from the area: nothing is taken.
    EXPECT_FALSE(DropAt(hand[0], {0, -2, 0}));
    EXPECT_TRUE(select->selectCardList.empty());

    ASSERT_TRUE(DropAt(hand[0], Area()));
    EXPECT_EQ(Count(), "([FD1515]1[-]/2)");
    ASSERT_TRUE(driver.TapOn("ClickOK"));
    driver.RunFor(0.5);
    EXPECT_TRUE(ShowsOnly(notices, "NotEnoughSelectCardCount"));
    EXPECT_FALSE(wait.IsDone());

    ASSERT_TRUE(DropAt(hand[1], Area()));
    // A third card in a full panel sends the first pick back to the hand.
    ASSERT_TRUE(DropAt(hand[2], Area()));
    EXPECT_EQ(Count(), "([FFFFFF]2[-]/2)");
    ASSERT_EQ(select->selectCardList.size(), 2u);
    EXPECT_EQ(select->selectCardList[0].Get(), hand[1]);
    EXPECT_EQ(select->selectCardList[1].Get(), hand[2]);
    driver.RunFor(1);
    EXPECT_TRUE(InHand(hand[0]));
    EXPECT_FALSE(InHand(hand[1]));
    EXPECT_EQ(cards->HandCardList.size(), 2u);
    EXPECT_EQ(cards->transform_HandCardList.size(), 2u);

    ASSERT_TRUE(driver.TapOn("ClickOK"));
    ASSERT_TRUE(driver.RunUntil([&] { return wait.IsDone(); }, 2));
    EXPECT_FALSE(Open());
    EXPECT_EQ(select->selectType, UI_Battle_CardSelect_Manager::SelectType::None);
    EXPECT_FALSE(BattleUIHooks::isSelectPanelOpen());
    EXPECT_EQ(select->currentActionData, nullptr);
    EXPECT_EQ(select->selectCardList.size(), 2u); // left for the action routine
}

TEST_F(SelectPanelTest, AsksForNoMoreThanTheCandidates) {
    struct Case {
        int action;
        std::initializer_list<int> hand;
        int candidates;
        int count;
    } cases[] = {
        {900, {1000, 2000, 1001}, 3, 2}, // seal two of three
        {900, {1000}, 1, 1},             // seal two, one card in hand
        {902, {2000, 2001}, 2, 2},       // move three to the deck top, two in hand
        {901, {2000, 3000, 2001}, 1, 1}, // copy: only attack and power cards count
        {901, {2000, 2001}, 0, 0},       // nothing to copy
        {900, {}, 0, 0},                 // empty hand
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        ClearHand();
        Hand(c.hand);
        Action action;
        action.actionData = Row(c.action);
        EXPECT_EQ(select->CheckSelectAble(action), c.candidates);
        select->Init(UI_Battle_CardSelect_Manager::SelectType::Copy, Row(c.action));
        EXPECT_EQ(select->selectCount, c.count);
        engine::RoutineHandle wait = select->StartRoutine(select->CoroutineSelectCard());
        if (c.count == 0) {
            // Nothing to choose: over at once, and no panel shown.
            EXPECT_TRUE(wait.IsDone());
            EXPECT_FALSE(Open());
            EXPECT_TRUE(select->selectCardList.empty());
        } else {
            EXPECT_TRUE(Open());
            wait.Stop();
            select->Reset();
        }
    }
}

TEST_F(SelectPanelTest, TheDropAreaCountsOnlyWhereNothingCoversIt) {
    std::vector<UI_Battle_Card*> hand = Hand({1000, 1001, 1002});
    select->Init(UI_Battle_CardSelect_Manager::SelectType::MoveToSeal, Row(900));
    struct Case {
        const char* name;
        int depth; // of a full-screen touch area's panel
        bool taken;
    } cases[] = {
        {"under a window above the panel", BattlePanelScenes::SelectPanelDepth + 50, false},
        {"over a touch area beneath the panel", BattlePanelScenes::SelectPanelDepth - 50, true},
    };
    size_t next = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Object* cover = root->CreateChild("Cover");
        cover->AddComponent<engine::Panel>()->depth = c.depth;
        auto* widget = cover->AddComponent<engine::Widget>();
        widget->SetSize({1920, 1080});
        widget->AddCollider();
        EXPECT_EQ(DropAt(hand[next], Area()), c.taken);
        if (c.taken) ++next;
        cover->SetActive(false);
    }
    // Chosen cards and the panel's own pad lie over the area without covering it.
    EXPECT_TRUE(DropAt(hand[next], Area()));
    EXPECT_EQ(select->selectCardList.size(), 2u);
}

TEST_F(SelectPanelTest, PadLiftsAChosenCardUpOrDownNotSideways) {
    std::vector<UI_Battle_Card*> hand = Hand({1000, 1001});
    select->Init(UI_Battle_CardSelect_Manager::SelectType::MoveToSeal, Row(900));
    engine::RoutineHandle wait = select->StartRoutine(select->CoroutineSelectCard());
    ASSERT_TRUE(DropAt(hand[0], Area()));
    ASSERT_TRUE(DropAt(hand[1], Area()));
    driver.RunFor(0.5);

    // Sideways: the card stays chosen.
    engine::Vec2 at = ScreenOf(hand[0]->GetObject());
    driver.Press(at);
    driver.Step(2);
    driver.Move(at + engine::Vec2{80, 0});
    driver.Step(2);
    driver.Move(at + engine::Vec2{200, 0});
    driver.Step(2);
    driver.Release(at + engine::Vec2{200, 0});
    driver.Step(3);
    EXPECT_EQ(select->selectCardList.size(), 2u);
    EXPECT_FALSE(InHand(hand[0]));

    // Down and out of the area: back to the hand, no longer chosen.
    at = ScreenOf(hand[0]->GetObject());
    driver.Press(at);
    driver.Step(2);
    driver.Move(at + engine::Vec2{0, 60});
    driver.Step(2);
    driver.Move(at + engine::Vec2{0, 520});
    driver.Step(2);
    driver.Release(at + engine::Vec2{0, 520});
    driver.RunFor(1);
    ASSERT_EQ(select->selectCardList.size(), 1u);
    EXPECT_EQ(select->selectCardList[0].Get(), hand[1]);
    EXPECT_TRUE(InHand(hand[0]));
    EXPECT_EQ(Count(), "([FD1515]1[-]/2)");
    EXPECT_FALSE(wait.IsDone());
}

TEST_F(SelectPanelTest, PadLiftsAChosenCardDraggedSlowly) {
    std::vector<UI_Battle_Card*> hand = Hand({1000, 1001});
    select->Init(UI_Battle_CardSelect_Manager::SelectType::MoveToSeal, Row(900));
    engine::RoutineHandle wait = select->StartRoutine(select->CoroutineSelectCard());
    ASSERT_TRUE(DropAt(hand[0], Area()));
    driver.RunFor(0.5);
    auto pads = root->GetComponentsInChildren<UI_Battle_SelectCard_DragPad>();
    ASSERT_EQ(pads.size(), 1u);
    // Down a few pixels a frame, with a stop on the way: the way since the press counts.
    engine::Vec2 at = ScreenOf(hand[0]->GetObject());
    driver.Press(at);
    driver.Step(2);
    for (int i = 1; i <= 6; ++i) {
        driver.Move(at + engine::Vec2{0, -3.f * static_cast<float>(i)});
        driver.Step(i == 2 ? 5 : 1);
    }
    EXPECT_TRUE(pads[0]->isCardDragging);
    driver.Release(at + engine::Vec2{0, -18});
    driver.Step(2);
    EXPECT_FALSE(wait.IsDone());
}

TEST_F(SelectPanelTest, ACardTakenBackIntoAFullHandGoesToTheUsedPile) {
    const UI_Battle_Notice& notices = MakeNoticeLine(*root);
    std::vector<UI_Battle_Card*> hand = Hand({1000, 1001, 1002, 1003, 1004, 2000, 2001, 2002, 2003, 1000});
    select->Init(UI_Battle_CardSelect_Manager::SelectType::MoveToSeal, Row(900));
    ASSERT_TRUE(DropAt(hand[0], Area()));
    Hand({1001}); // the hand is full again
    ASSERT_EQ(cards->HandCardList.size(), 10u);
    std::shared_ptr<BattleCard> record = hand[0]->battleCard;

    engine::Vec2 at = ScreenOf(hand[0]->GetObject());
    driver.Press(at);
    driver.Step(2);
    driver.Move(at + engine::Vec2{0, 60});
    driver.Step(2);
    driver.Move(at + engine::Vec2{0, 520});
    driver.Step(2);
    driver.Release(at + engine::Vec2{0, 520});
    driver.RunFor(1);
    EXPECT_TRUE(select->selectCardList.empty());
    EXPECT_EQ(cards->HandCardList.size(), 10u);
    EXPECT_TRUE(ShowsOnly(notices, "MaxHandCardCount"));
    ASSERT_EQ(cards->UsedDummyList.size(), 1u);
    EXPECT_EQ(cards->UsedDummyList[0], record);
}

TEST_F(SelectPanelTest, ACardGoingBackToTheHandRunsNoDrawActionAgain) {
    MakeSides();
    BattleCharacter* hero = sides->AddBattleCharacter(0, KelmDefine::Faction::Player, 0, nullptr);
    ASSERT_NE(hero, nullptr);
    sides->playerCharacter = hero;
    // Card 2004 gains 5 armour when it is drawn.
    std::vector<UI_Battle_Card*> hand = Hand({2004, 1000});
    ASSERT_EQ(hero->battleStatus.armor, 5);
    battle->battleState = Battle_Manager::BattleState::MyTurn; // no enemy here: the action ended it
    select->Init(UI_Battle_CardSelect_Manager::SelectType::MoveToSeal, Row(900));
    engine::RoutineHandle wait = select->StartRoutine(select->CoroutineSelectCard());
    ASSERT_TRUE(DropAt(hand[0], Area()));
    battle->battleState = Battle_Manager::BattleState::Result;
    ASSERT_TRUE(driver.RunUntil([&] { return wait.IsDone(); }, 1));
    driver.RunFor(1);
    EXPECT_TRUE(InHand(hand[0]));
    EXPECT_EQ(hero->battleStatus.armor, 5);
}

TEST_F(SelectPanelTest, BattleEndClosesThePanelAndGivesThePicksBack) {
    std::vector<UI_Battle_Card*> hand = Hand({1000, 2000, 1001});
    select->Init(UI_Battle_CardSelect_Manager::SelectType::MoveToSeal, Row(900));
    engine::RoutineHandle wait = select->StartRoutine(select->CoroutineSelectCard());
    ASSERT_TRUE(DropAt(hand[1], Area()));
    battle->battleState = Battle_Manager::BattleState::Result;
    ASSERT_TRUE(driver.RunUntil([&] { return wait.IsDone(); }, 1));
    EXPECT_FALSE(Open());
    EXPECT_TRUE(select->selectCardList.empty());
    driver.RunFor(1);
    EXPECT_TRUE(InHand(hand[1]));
    EXPECT_EQ(cards->HandCardList.size(), 3u);
}

} // namespace
} // namespace kelm::test
