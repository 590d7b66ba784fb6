// What a battle does again and again, turn after turn, with the room it was given at its start: the
// notice line, the hand's slots and the cards' trails, the action manager's routines and the view
// lists of the cards its actions make.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/SpriteWidget.h"
#include "game/battle_ui/BattleFX_Manager.h"
#include "game/battle_ui/UI_Battle_HP.h"
#include "game/battle_ui/UI_Battle_Notice.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/ActionTypes.h"
#include "game/data/SystemConst.h"
#include "game/text/StringData_Manager.h"
#include "tests/game/battlescreen_fixture.h"
#include "tests/support/AllocationCount.h"

namespace {

constexpr int kStrike = 1004000;
constexpr int kGuard = 1002000;
constexpr int kTwoZombies = 1102;
constexpr int kAddBurnToUsed = 5219; // an enemy's action: a burn into the used pile
constexpr int kBurn = 1050001;

class BattleScreenRoomTest : public kelm::test::BattleScreenTest {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        StartMain();
        OwnOnly({{kStrike, 12}, {kGuard, 8}});
        StartBattle(kTwoZombies);
        driver.RunFor(3.0); // the start's warm-ups have run
    }
    static int MaxHand() { return DataManager::systemConst().GetConst("MaxHandCardCount"); }
    static bool Landed() { return Cards().FlyingCount() == 0; }
    static Action RowFor(int row, BattleCharacter* actor) {
        Action action;
        action.actionData = Action::TableRow(DataManager::ActionData_Manager().GetActionData(row));
        action.actionCharacter = actor;
        action.actorSet = true;
        return action;
    }
};

TEST_F(BattleScreenRoomTest, TheDrawsTwoNoticesTakingTurnsReadRightAndAllocateNothing) {
    UI_Battle_Notice& notice = *Hud().battle_Notice;
    const engine::Label& label = *notice.label_Notice;
    auto message = [](const char* key) {
        return DataManager::StringData_Manager().GetString(KelmDefine::StringType::Message, key, nullptr);
    };
    const std::string deck = message("NoCardInDeckDummy");
    const std::string hand = message("MaxHandCardCount");
    ASSERT_NE(deck, hand);
    // Warmed at the battle's start: even the first of them allocates nothing.
    const std::string deckKey = "NoCardInDeckDummy", handKey = "MaxHandCardCount";
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(kelm::test::AllocationsOf([&] { notice.Show(deckKey); }), 0);
        EXPECT_EQ(label.Text(), deck);
        EXPECT_EQ(kelm::test::AllocationsOf([&] { notice.Show(handKey); }), 0);
        EXPECT_EQ(label.Text(), hand);
    }
}

TEST_F(BattleScreenRoomTest, AFullHandAndAWholePileInFlightFitTheRoomTheirHoldersGotAtTheStart) {
    engine::Object& handHolder = *Cards().transform_Hand;
    engine::Object& trails = BattleFX_Manager::instance->GetObject();
    const size_t handRoom = handHolder.ChildRoom();
    const size_t trailRoom = trails.ChildRoom();

    // Drawn up to a full hand: a slot each under the hand.
    const int more = MaxHand() - static_cast<int>(Cards().HandCardList.size());
    ASSERT_GT(more, 0);
    Cards().StartRoutine(Cards().DrawCards(more));
    ASSERT_TRUE(
        driver.RunUntil([] { return static_cast<int>(Cards().HandCardList.size()) == MaxHand(); }, 20));
    EXPECT_EQ(handHolder.ChildRoom(), handRoom);

    // The hand to the used pile, then the whole used pile back to the deck at once: every trail
    // fades out under the effects' holder together.
    Cards().StartRoutine(Cards().RemoveAllHandCard());
    ASSERT_TRUE(driver.RunUntil([] { return Cards().HandCardList.empty() && Landed(); }, 20));
    const size_t used = Cards().UsedDummyList.size();
    ASSERT_GE(used, static_cast<size_t>(MaxHand()));
    Cards().StartRoutine(Cards().MoveCardUsedToDeck());
    ASSERT_TRUE(driver.RunUntil([] { return Cards().UsedDummyList.empty() && Landed(); }, 20));
    driver.RunFor(1.0); // the trails have gone back to their pool
    EXPECT_EQ(trails.ChildRoom(), trailRoom);
    EXPECT_EQ(handHolder.ChildRoom(), handRoom);
}

TEST_F(BattleScreenRoomTest, EveryFightersActionListAtOnceFitsTheActionManagersRoutineRoom) {
    // Two draw lists each for the hero and both enemies, all started together: each list runs its
    // action, the action its kind's routine, and the first the queued draws and their flights.
    const ActionData* draw = nullptr;
    for (const ActionData& row : DataManager::ActionData_Manager().actionDataList)
        if (row.actionType == KelmDefine::ActionType::GetByDeckCard && !row.isAnimation) {
            draw = &row;
            break;
        }
    ASSERT_NE(draw, nullptr);
    Action_Manager& am = *Action_Manager::instance;
    const size_t room = am.RoutineRoom();
    const size_t hand = Cards().HandCardList.size();
    std::vector<engine::RoutineHandle> lists;
    for (BattleCharacter* fighter : {BattleCharacter_Manager::instance->FirstPlayer(), Enemy(0), Enemy(1)})
        for (int i = 0; i < 2; ++i)
            lists.push_back(am.StartRoutine(am.DoActionList({RowFor(draw->index, fighter)})));
    EXPECT_EQ(am.RoutineRoom(), room);
    ASSERT_TRUE(driver.RunUntil(
        [&] { return std::all_of(lists.begin(), lists.end(), [](const auto& h) { return h.IsDone(); }); },
        20));
    EXPECT_GT(Cards().HandCardList.size(), hand);
    EXPECT_EQ(am.RoutineRoom(), room);
}

TEST_F(BattleScreenRoomTest, TheCardsAnActionMakesTakeAKeptViewListAndGiveItBack) {
    const size_t kept = Cards().SpareViewListCount();
    ASSERT_GT(kept, 0u);
    Action_Manager& am = *Action_Manager::instance;
    auto burns = [] {
        return std::count_if(Cards().UsedDummyList.begin(), Cards().UsedDummyList.end(),
                             [](const auto& c) { return c && c->cardDataIndex == kBurn; });
    };
    auto shown = [] {
        for (UI_Battle_Card* view : Cards().GetObject().GetComponentsInChildren<UI_Battle_Card>())
            if (view->battleCard && view->battleCard->cardDataIndex == kBurn) return true;
        return false;
    };
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        engine::RoutineHandle h = am.StartRoutine(am.DoActionList({RowFor(kAddBurnToUsed, Enemy(0))}));
        ASSERT_TRUE(driver.RunUntil(shown, 5));
        EXPECT_EQ(Cards().SpareViewListCount(), kept - 1); // the made card's list is a kept one
        ASSERT_TRUE(driver.RunUntil([&] { return h.IsDone() && Landed(); }, 10));
        EXPECT_EQ(burns(), round);
        EXPECT_EQ(Cards().SpareViewListCount(), kept);
    }
}

TEST_F(BattleScreenRoomTest, EveryKindOfActionsRoutineFindsItsFrameInThePoolAfterTheStart) {
    // A kind no battle of this process has run yet (a run's first steal, mid-turn) takes its frame
    // from what the battle's start put in the pool.
    Action_Manager& am = *Action_Manager::instance;
    const size_t allocations = engine::Routine::FrameAllocations();
    int kinds = 0;
    for (size_t i = 0; i < ActionTypes::Count; ++i) {
        const auto type = static_cast<KelmDefine::ActionType>(i);
        if (!Action_Manager::HasRoutine(type)) continue;
        engine::Routine routine = am.RoutineFor(type, Action{});
        ++kinds;
    }
    EXPECT_GT(kinds, 40);
    EXPECT_EQ(engine::Routine::FrameAllocations(), allocations);
}

// The views give the HUD a notice by its key, with no string made for it on the way.
TEST_F(BattleScreenRoomTest, ANoticeByKeyShowsTheTextOfTheLastKeyWithoutAllocating) {
    EXPECT_EQ(kelm::test::AllocationsOf([] {
                  UI_Battle_Manager::Notice("MaxHandCardCount");
                  UI_Battle_Manager::Notice("NoCardInDeckDummy");
              }),
              0);
    EXPECT_EQ(Hud().battle_Notice->ShownCount(), 2);
    EXPECT_EQ(Hud().battle_Notice->label_Notice->Text(),
              DataManager::StringData_Manager().GetString(KelmDefine::StringType::Message,
                                                          "NoCardInDeckDummy", nullptr));
}

class BattleScreenWarmTurnTest : public kelm::test::BattleScreenTest {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        StartMain();
        OwnOnly({{kStrike, 5}, {kGuard, 5}});
        StartBattle(kTwoZombies);
        driver.RunFor(3.0); // the start's warm-ups have run
    }
    static bool Landed() { return Cards().FlyingCount() == 0; }
    // The player's turn with nothing playing, flying or waiting to play.
    static bool Settled() {
        return Battle().battleState == State::MyTurn && Cards().UseCardList.empty() && Landed() &&
               !Action_Manager::instance->isAction;
    }
};

// A turn of a warm battle by touch (after a round that showed no armour and previewed on one enemy
// only): a press, Guards that take the hero's armour to two digits (the badge grows with its
// number), a Strike held over the other enemy where its preview moves onto the card's picture and
// then played, and the enemy turn that eats the armour. What each of them shows for the first
// time in the battle was laid out at its start.
TEST_F(BattleScreenWarmTurnTest, APressPlaysAndAnEnemyTurnAllocateNothingOnceWarm) {
    BattleCharacter& hero = *BattleCharacter_Manager::instance->FirstPlayer();
    UI_Battle_Character_Card_DropZone& heroZone = *Zones().Zone(KelmDefine::Faction::Player, 0);
    UI_Battle_Character_Card_DropZone& first = *Zones().Zone(KelmDefine::Faction::Enemy, 0);
    UI_Battle_Character_Card_DropZone& second = *Zones().Zone(KelmDefine::Faction::Enemy, 1);
    auto endTurn = [this] {
        Hud().ClickTurnEnd();
        ASSERT_TRUE(driver.RunUntil([] { return Battle().battleState != State::MyTurn; }, 5));
        ASSERT_TRUE(driver.RunUntil(Settled, 20));
    };
    ASSERT_GE(HandIndexOf(kStrike), 0);
    PlayCard(HandIndexOf(kStrike), first);
    ASSERT_TRUE(driver.RunUntil(Settled, 5));
    endTurn();
    ASSERT_EQ(hero.battleStatus.armor, 0);

    Battle().current_Mana = 10; // room for every play below
    ASSERT_GE(HandIndexOf(kGuard), 0);
    EXPECT_EQ(kelm::test::AllocationsOf([&] {
                  PickCard(HandIndexOf(kGuard));
                  Release();
                  driver.RunFor(0.5); // back in its slot
              }),
              0)
        << "the press";
    auto play = [&](int card, UI_Battle_Character_Card_DropZone& zone) {
        const size_t hand = Cards().HandCardList.size();
        const long made = kelm::test::AllocationsOf([&] {
            PlayCard(HandIndexOf(card), zone);
            ASSERT_TRUE(driver.RunUntil(Settled, 5));
        });
        EXPECT_EQ(Cards().HandCardList.size(), hand - 1) << "played";
        return made;
    };
    for (int guard = 0; guard < 2; ++guard) {
        SCOPED_TRACE(guard);
        ASSERT_GE(HandIndexOf(kGuard), 0);
        EXPECT_EQ(play(kGuard, heroZone), 0) << "a Guard";
    }
    ASSERT_GE(hero.battleStatus.armor, 10);
    EXPECT_EQ(hero.UI_Battle_HP->label_Armor->Text(), std::to_string(hero.battleStatus.armor));
    EXPECT_GT(hero.UI_Battle_HP->sprite_Armor->width, UI_Battle_HP::kArmorSize) << "grown for two digits";

    ASSERT_GE(HandIndexOf(kStrike), 0);
    const UI_Battle_Action& preview = *second.Battle_Action;
    const engine::Vec3 rest =
        second.GetTransform().TransformPoint(UI_Battle_Character_Card_DropZone::PreviewAt);
    bool moved = false;
    auto holdAndPlay = [&] {
        PickCard(HandIndexOf(kStrike));
        Lift();
        // From over the fighter's legs up to its head: where the preview would cover the card's
        // text it shows on the card's picture instead.
        for (float up : {-160.f, -120.f, -60.f, 0.f}) {
            DragTo(ZonePoint(second) + engine::Vec2{0, up}, 3);
            const engine::Vec3 at = preview.GetTransform().Position();
            moved = moved || at.x != rest.x || at.y != rest.y;
        }
        DragTo(ZonePoint(second) + engine::Vec2{0, -120});
        Release();
        ASSERT_TRUE(driver.RunUntil(Settled, 5));
    };
    EXPECT_EQ(kelm::test::AllocationsOf(holdAndPlay), 0) << "a Strike held over the second enemy and played";
    EXPECT_TRUE(moved) << "the preview was placed on the card";
    EXPECT_EQ(kelm::test::AllocationsOf(endTurn), 0) << "the enemy turn";
    EXPECT_EQ(hero.battleStatus.armor, 0) << "eaten or gone at the turn's start";
}

} // namespace
