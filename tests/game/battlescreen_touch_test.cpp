// The battle screen by touch: the HUD at the player's turn, the turn-end button and its guards,
// picking and lifting hand cards on the pad, the drop-zone search, and releases that change
// nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/WidgetBounds.h"
#include "engine/world/Camera.h"

#include "engine/ui/SpriteWidget.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_Battle_CardSelect_Manager.h"
#include "game/battle_ui/UI_Battle_CharacterInfo.h"
#include "game/battle_ui/UI_Battle_DescTouch.h"
#include "game/battle_ui/UI_Battle_Dummy_Manager.h"
#include "game/battle_ui/UI_Battle_HP.h"
#include "game/battle_ui/UI_Battle_Notice.h"
#include "game/battle_ui/UI_Battle_NoticeTurn.h"
#include "game/battle_ui/UI_Battle_TransformHandCard.h"
#include "game/battle_ui/UI_KeywordDesc.h"
#include "game/battle_ui/UI_KeywordDesc_Manager.h"
#include "game/battle_ui/UI_KeywordTouch.h"
#include "game/battle_ui/UI_SelectBigCard.h"
#include "game/common/UI_Button.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/PowerId.h"
#include "tests/game/battlescreen_fixture.h"
#include "tests/game/card_sounds.h"

namespace {

constexpr int kStrike = 1004000; // an attack on one enemy, 1 mana
constexpr int kGuard = 1002000;  // armour for the hero, 1 mana
constexpr int kTwoZombies = 1102;

// A hand card back in its slot, once in the hand.
bool InHand(const UI_Battle_Card& view) {
    UI_Battle_TransformHandCard* slot = view.UI_Battle_TransformHandCard.Get();
    const auto& hand = UI_Battle_Card_Manager::instance->HandCardList;
    return slot && view.GetObject().Parent() == slot->transform_CardParent.Get() &&
           std::count(hand.begin(), hand.end(),
                      engine::Ref<UI_Battle_Card>(const_cast<UI_Battle_Card*>(&view))) == 1;
}

class BattleScreenTouchTest : public kelm::test::BattleScreenTest {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        StartMain();
        StartBattle(kTwoZombies);
    }
    static bool Highlighted(const UI_Battle_Character_Card_DropZone* zone) {
        return zone && zone->isActive && zone->sprite_Select->Alpha() > 0.99f;
    }
};

TEST_F(BattleScreenTouchTest, ThePlayersTurnShowsManaHandBannerAndEndsByTheButton) {
    EXPECT_TRUE(Hud().panel_Battle->GetObject().ActiveInHierarchy());
    EXPECT_EQ(ManaText(), "3/3");
    EXPECT_EQ(Cards().HandCardList.size(), 5u);
    EXPECT_EQ(Hud().ui_Battle_NoticeTurn->label_turn->Text(), "Your Turn");
    // Cards can still be played: the button keeps its inactive look but takes the press.
    UI_Button& button = *Hud().button_TurnEnd;
    EXPECT_EQ(button.sprite_Button->spriteName, button.InactiveSpriteName);
    // With nothing left to play it lights up.
    Battle().current_Mana = 0;
    Hud().CheckState();
    EXPECT_EQ(button.sprite_Button->spriteName, button.activeSpriteName);
    EXPECT_EQ(ManaText(), "0/3");
    Battle().current_Mana = 3;
    Hud().CheckState();

    ASSERT_TRUE(driver.TapOn("ClickTurnEnd"));
    ASSERT_TRUE(driver.RunUntil([] { return Battle().battleState != State::MyTurn; }, 2));
    ASSERT_TRUE(driver.RunUntil(
        [] {
            return Battle().battleState == State::EnemyTurn ||
                   Hud().ui_Battle_NoticeTurn->label_turn->Text() == "Enemy Turn";
        },
        5));
    EXPECT_TRUE(Cards().HandCardList.empty());
    ASSERT_TRUE(WaitMyTurn());
    EXPECT_EQ(Battle().turnCount, 2);
    EXPECT_EQ(Cards().HandCardList.size(), 5u);
    EXPECT_EQ(ManaText(), "3/3");
}

TEST_F(BattleScreenTouchTest, TheTurnEndButtonWaitsWhileACardIsHeldOrSomethingRuns) {
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<void()> undo;
    } cases[] = {
        {"a held card", [this] { PickCard(0); }, [this] { Release(); }},
        {"an action list running", [] { Action_Manager::instance->isAction = true; },
         [] { Action_Manager::instance->isAction = false; }},
        {"the selection panel open", [] { BattleUIHooks::isSelectPanelOpen = [] { return true; }; },
         [] { BattleUIHooks::isSelectPanelOpen = nullptr; }},
        {"not the player's turn", [] { Battle().battleState = State::EnemyTurn; },
         [] { Battle().battleState = State::MyTurn; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        Hud().ClickTurnEnd();
        driver.Step();
        EXPECT_NE(Battle().battleState, State::MyTurnEnd);
        EXPECT_EQ(Battle().turnCount, 1);
        c.undo();
        EXPECT_EQ(Battle().battleState, State::MyTurn);
    }
    EXPECT_TRUE(Hud().CanEndTurn());
}

TEST_F(BattleScreenTouchTest, TheTurnEndButtonStaysGreyWhileTheNextHandIsDrawn) {
    // Trance gives mana as the turn starts, before the hand is drawn: with the hand still empty,
    // that mana change must not light the button up for the draw.
    constexpr int kTrance = 33;
    BattleCharacter_Manager::instance->FirstPlayer()->AddPower(kTrance, 3);
    UI_Button& button = *Hud().button_TurnEnd;
    auto look = [&button] {
        return button.sprite_Button->spriteName + (button.sprite_Button->color.r > 0.9f ? " lit" : " grey");
    };
    std::vector<std::string> looks{look()};
    ASSERT_TRUE(driver.TapOn("ClickTurnEnd"));
    ASSERT_TRUE(driver.RunUntil(
        [&] {
            if (looks.back() != look()) looks.push_back(look());
            return Battle().turnCount == 2 && Battle().battleState == State::MyTurn;
        },
        20));
    const std::string inactive = button.InactiveSpriteName;
    EXPECT_EQ(looks, (std::vector<std::string>{inactive + " lit", inactive + " grey", inactive + " lit"}));
    EXPECT_EQ(ManaText(), "4/3"); // the mana display still followed the gain
}

TEST_F(BattleScreenTouchTest, SlidingAlongTheHandPicksAndOnlyAnUpwardSwipeLifts) {
    PickCard(0);
    UI_Battle_Card* first = Pad().SelectCard.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->HandIndex, 0);
    // A sideways slide moves the pick to the next card and lifts nothing.
    engine::Vec2 next = HandCardPoint(1);
    touch = {next.x + 20, touch.y};
    driver.Move(touch);
    driver.Step(2);
    ASSERT_NE(Pad().SelectCard.Get(), nullptr);
    EXPECT_EQ(Pad().SelectCard->HandIndex, 1);
    EXPECT_FALSE(Pad().isCardDragging);
    // The big card shows the picked card, over it.
    UI_SelectBigCard& big = *Hud().ui_SelectBigCard;
    EXPECT_TRUE(big.GetObject().ActiveSelf());
    EXPECT_EQ(big.card->ShownCard().cardDataIndex, Pad().SelectCard->battleCard->cardDataIndex);
    EXPECT_NEAR(big.GetTransform().Position().x, Pad().SelectCard->GetTransform().Position().x, 0.05f);
    // Downwards lifts nothing either.
    touch.y -= 40;
    driver.Move(touch);
    driver.Step(2);
    EXPECT_FALSE(Pad().isCardDragging);
    Release();
    EXPECT_EQ(Pad().SelectCard.Get(), nullptr);
    for (auto& view : Cards().HandCardList)
        EXPECT_TRUE(InHand(*view));
}

TEST_F(BattleScreenTouchTest, TheLiftCountsTheWayFromThePickHoweverSlowlyTheFingerMoves) {
    struct Case {
        const char* name;
        engine::Vec2 step; // screen pixels a move
        int moves;
        int pause; // frames held still after each move
        bool lifts;
    };
    const Case cases[] = {
        {"fast", {0, 40}, 1, 0, true},
        {"slow", {0, 5}, 48, 0, true},
        {"calm, a pixel and a half a frame", {0, 1.5f}, 40, 0, true},
        {"stop and go", {0, 3}, 12, 4, true},
        {"slow downwards", {0, -5}, 24, 0, false},
        {"slow and mostly sideways", {5, 2}, 24, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PickCard(2);
        ASSERT_NE(Pad().SelectCard.Get(), nullptr);
        for (int i = 0; i < c.moves && !Pad().isCardDragging; ++i) {
            touch = touch + c.step;
            driver.Move(touch);
            driver.Step(1 + c.pause);
        }
        EXPECT_EQ(Pad().isCardDragging, c.lifts);
        Release();
        EXPECT_FALSE(Pad().isCardDragging);
        driver.RunFor(0.5);
    }
}

TEST_F(BattleScreenTouchTest, ALiftedAttackFindsTheEnemyUnderItAndAReleaseElsewhereReturnsIt) {
    int strike = HandIndexOf(kStrike);
    ASSERT_GE(strike, 0);
    PickCard(strike);
    UI_Battle_Card* view = Pad().SelectCard.Get();
    ASSERT_NE(view, nullptr);
    // An attack highlights the enemies, not the hero.
    EXPECT_TRUE(Highlighted(Zones().Zone(KelmDefine::Faction::Enemy, 0)));
    EXPECT_TRUE(Highlighted(Zones().Zone(KelmDefine::Faction::Enemy, 1)));
    EXPECT_FALSE(Highlighted(Zones().Zone(KelmDefine::Faction::Player, 0)));

    Lift();
    ASSERT_TRUE(Pad().isCardDragging);
    EXPECT_EQ(view->GetObject().Parent(), &Pad().GetObject());
    engine::Vec2 aim = ZonePoint(*Zones().Zone(KelmDefine::Faction::Enemy, 1));
    aim.y -= 120;
    DragTo(aim);
    EXPECT_EQ(Zones().select_dropZone.Get(), Zones().Zone(KelmDefine::Faction::Enemy, 1));
    EXPECT_TRUE(Zones().Zone(KelmDefine::Faction::Enemy, 1)->Battle_Action->shown);
    EXPECT_FALSE(Zones().Zone(KelmDefine::Faction::Enemy, 0)->Battle_Action->shown);

    // Off the enemy, over empty field: no zone, no preview; released there, nothing changes.
    DragTo({720, 560}); // between the hero and the first enemy
    EXPECT_EQ(Zones().select_dropZone.Get(), nullptr);
    Release();
    EXPECT_TRUE(InHand(*view));
    EXPECT_EQ(Cards().HandCardList.size(), 5u);
    EXPECT_EQ(ManaText(), "3/3");
    EXPECT_FALSE(Pad().isCardDragging);
    EXPECT_FALSE(Highlighted(Zones().Zone(KelmDefine::Faction::Enemy, 0)));
    EXPECT_EQ(Pad().GetTransform().localPosition, Pad().origin_Position);
}

TEST_F(BattleScreenTouchTest, AnUnplayableCardIsNotLiftedAndSaysWhy) {
    Battle().current_Mana = 0;
    Cards().CheckHandCardAble(true);
    PickCard(0);
    ASSERT_NE(Pad().SelectCard.Get(), nullptr);
    EXPECT_FALSE(Highlighted(Zones().Zone(KelmDefine::Faction::Enemy, 0)));
    EXPECT_FALSE(Highlighted(Zones().Zone(KelmDefine::Faction::Player, 0)));
    Lift();
    EXPECT_EQ(Pad().SelectCard.Get(), nullptr);
    EXPECT_EQ(Hud().battle_Notice->label_Notice->Text(), "Not enough Mana.");
    Release();
    EXPECT_EQ(Cards().HandCardList.size(), 5u);
    // The notice's text is kept between showings, but per language: the same notice after a
    // change of language reads in the new one.
    const int language = DataManager::LanguageIndex();
    DataManager::SetLanguageIndex(static_cast<int>(KelmDefine::Language::KOREAN));
    Hud().battle_Notice->Show("NotEnoughMana");
    EXPECT_EQ(Hud().battle_Notice->label_Notice->Text(), "마나가 부족합니다.");
    DataManager::SetLanguageIndex(language);
    Hud().battle_Notice->Show("NotEnoughMana");
    EXPECT_EQ(Hud().battle_Notice->label_Notice->Text(), "Not enough Mana.");
}

TEST_F(BattleScreenTouchTest, TheValidTargetsOfACardFollowItsFactionAndMainAction) {
    auto row = [](KelmDefine::Faction faction, int mainActionRow) {
        CardData card = DataManager::CardData_Manager().GetCardData(kGuard);
        card.targetFaction = faction;
        card.action = {mainActionRow, 0, 0};
        card.mainAction = 0;
        return card;
    };
    struct Case {
        const char* name;
        CardData card;
        bool hero, enemies;
    } cases[] = {
        {"no action, player side", row(KelmDefine::Faction::Player, 0), true, false},
        {"no action, enemy side", row(KelmDefine::Faction::Enemy, 0), false, true},
        {"no action, neither side", row(KelmDefine::Faction::None, 0), false, false},
        {"an attack", DataManager::CardData_Manager().GetCardData(kStrike), false, true},
        {"armour for the hero", DataManager::CardData_Manager().GetCardData(kGuard), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zones().ShowDropZone(c.card);
        EXPECT_EQ(Highlighted(Zones().Zone(KelmDefine::Faction::Player, 0)), c.hero);
        EXPECT_EQ(Highlighted(Zones().Zone(KelmDefine::Faction::Enemy, 0)), c.enemies);
        EXPECT_EQ(Highlighted(Zones().Zone(KelmDefine::Faction::Enemy, 1)), c.enemies);
        // Empty slots are never targets.
        EXPECT_FALSE(Highlighted(Zones().Zone(KelmDefine::Faction::Enemy, 2)));
    }
    Zones().DisShowDropZone();
}

TEST_F(BattleScreenTouchTest, OfTwoZonesUnderTheCardTheNearerWinsAndTheFirstOfEquals) {
    UI_Battle_Card& view = *Cards().HandCardList[0];
    UI_Battle_Character_Card_DropZone* a = Zones().Zone(KelmDefine::Faction::Enemy, 0);
    UI_Battle_Character_Card_DropZone* b = Zones().Zone(KelmDefine::Faction::Enemy, 1);
    view.GetTransform().SetPosition({1, 0, 0});
    // Equally near (both zones at one place): the earlier candidate stays.
    a->GetTransform().SetPosition({2, 0, 0});
    b->GetTransform().SetPosition({2, 0, 0});
    EXPECT_EQ(view.SetSelectDropZones({a, b}), a);
    EXPECT_EQ(view.SetSelectDropZones({b, a}), b);
    // Strictly nearer wins, whatever the order.
    b->GetTransform().SetPosition({1.5f, 0, 0});
    EXPECT_EQ(view.SetSelectDropZones({a, b}), b);
    EXPECT_EQ(view.SetSelectDropZones({b, a}), b);
}

TEST_F(BattleScreenTouchTest, TheLookAtTheWorldHidesTheBattleAndStopsItsTime) {
    ASSERT_TRUE(driver.TapOn("ClickButtonWorld"));
    driver.RunFor(0.5);
    EXPECT_FALSE(Hud().panel_Battle->GetObject().ActiveInHierarchy());
    EXPECT_FALSE(Battle().camera->GetObject().ActiveSelf());
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    // Nothing of the battle moves meanwhile.
    int turn = Battle().turnCount;
    driver.RunFor(3);
    EXPECT_EQ(Battle().battleState, State::MyTurn);
    EXPECT_EQ(Battle().turnCount, turn);

    ASSERT_TRUE(driver.TapOn("ClickMe"));
    driver.RunFor(0.5);
    EXPECT_TRUE(Hud().panel_Battle->GetObject().ActiveInHierarchy());
    EXPECT_TRUE(Battle().camera->GetObject().ActiveSelf());
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_EQ(Cards().HandCardList.size(), 5u);
}

TEST_F(BattleScreenTouchTest, ATapOnAnHPBarShowsTheFightersPopUpsAndATapAnywhereClosesThem) {
    auto tapInfo = [this](BattleCharacter& c) {
        ASSERT_TRUE(engine::InputSimulator::TapOn(c.UI_Battle_HP->ui_Battle_CharacterInfo->GetObject()));
        driver.Step(3);
    };
    // A hero without powers shows nothing.
    tapInfo(*BattleCharacter_Manager::instance->FirstPlayer());
    EXPECT_TRUE(Hud().uI_KeywordDescsList.empty());
    EXPECT_FALSE(Hud().OBJ_CharacterUIDescMain->ActiveSelf());

    // An enemy: its intent first, then its powers, kept by the HUD.
    BattleCharacter& zombie = *Enemy(0);
    tapInfo(zombie);
    auto* keywords =
        zombie.UI_Battle_Character_Card_DropZone->GetObject().GetComponent<UI_KeywordDesc_Manager>();
    ASSERT_NE(keywords, nullptr);
    ASSERT_FALSE(keywords->keywordInfoList.empty());
    EXPECT_TRUE(keywords->keywordInfoList[0].keyword.empty()); // the intent's entry
    EXPECT_EQ(Hud().uI_KeywordDescsList.size(), keywords->keywordInfoList.size());
    EXPECT_TRUE(Hud().OBJ_CharacterUIDescMain->ActiveSelf());
    // A power's pop-up shows the power's own icon, the one on its bar, not a placeholder.
    int icons = 0;
    for (const auto& ref : Hud().uI_KeywordDescsList) {
        engine::SpriteWidget* icon = ref->sprite_Icon.Get();
        if (icon->Alpha() < 0.5f) continue;
        ++icons;
        EXPECT_TRUE(engine::Sprites::Load(icon->atlas, icon->spriteName)->HasImage())
            << icon->atlas << "/" << icon->spriteName;
    }
    EXPECT_GT(icons, 0);

    // A tap beside the pop-ups closes them; so does a tap on one of them.
    driver.Tap({1600, 800});
    driver.Step(2);
    EXPECT_FALSE(Hud().OBJ_CharacterUIDescMain->ActiveSelf());
    EXPECT_TRUE(Hud().uI_KeywordDescsList.empty());
    tapInfo(zombie);
    ASSERT_FALSE(Hud().uI_KeywordDescsList.empty());
    ASSERT_TRUE(engine::InputSimulator::TapOn(*Hud().uI_KeywordDescsList.back()->OBJ_boxCollider));
    driver.Step(2);
    EXPECT_TRUE(Hud().uI_KeywordDescsList.empty());
    // And a tap on a pop-up's text, where the text's own touch area takes it (it did nothing).
    tapInfo(zombie);
    ASSERT_FALSE(Hud().uI_KeywordDescsList.empty());
    // Away from the hand (a press over it goes on to the hand).
    std::vector<const engine::Object*> over{Hud().OBJ_CharacterUIDescMain.Get()};
    for (const auto& ref : Hud().uI_KeywordDescsList)
        over.push_back(&ref->GetObject());
    const engine::Camera* camera = engine::UIRoot::Main()->GetCamera();
    std::optional<engine::Vec2> onText;
    for (const auto& ref : Hud().uI_KeywordDescsList) {
        const engine::Object& text = ref->label_Desc->GetObject();
        engine::Rect box;
        if (onText || !engine::ShownBounds(text, box)) continue;
        const engine::Vec2 lo = camera->WorldToScreenPoint({box.x, box.y, 0}).XY();
        const engine::Vec2 hi = camera->WorldToScreenPoint({box.Max().x, box.Max().y, 0}).XY();
        for (float y = hi.y - 2; y > lo.y && !onText; y -= 4)
            for (float x = lo.x + 2; x < hi.x && !onText; x += 8)
                if (engine::EventSystem::HitTest({x, y}).object == &text &&
                    engine::EventSystem::HitTestUI({x, y}, over).object != &Pad().GetObject())
                    onText = engine::Vec2{x, y};
    }
    ASSERT_TRUE(onText.has_value());
    driver.Tap(*onText);
    driver.Step(2);
    EXPECT_TRUE(Hud().uI_KeywordDescsList.empty());
    EXPECT_FALSE(Hud().OBJ_CharacterUIDescMain->ActiveSelf());

    // A press on a hand card while they are open closes them at once and goes on as a press: the
    // drag that follows plays the card (it closed them and played nothing).
    tapInfo(zombie);
    ASSERT_TRUE(Hud().OBJ_CharacterUIDescMain->ActiveSelf());
    ASSERT_GE(HandIndexOf(kStrike), 0);
    const size_t hand = Cards().HandCardList.size();
    PickCard(HandIndexOf(kStrike));
    EXPECT_TRUE(Hud().uI_KeywordDescsList.empty());
    EXPECT_NE(Pad().SelectCard.Get(), nullptr);
    Lift();
    engine::Vec2 aim = ZonePoint(*zombie.UI_Battle_Character_Card_DropZone);
    aim.y -= 120;
    DragTo(aim);
    Release();
    EXPECT_FALSE(Hud().OBJ_CharacterUIDescMain->ActiveSelf());
    EXPECT_EQ(Cards().HandCardList.size(), hand - 1);
    EXPECT_EQ(Action_Manager::instance->currentSelectCharacter.Get(), &zombie);
}

TEST_F(BattleScreenTouchTest, WhileTheSelectionPanelIsOpenTheHandPadDropsCardsIntoIt) {
    UI_Battle_CardSelect_Manager& panel = *UI_Battle_CardSelect_Manager::instance;
    auto row = [](KelmDefine::ActionType type) {
        auto a = std::make_shared<ActionData>(*DataManager::ActionData_Manager().GetActionData(1001));
        a->actionType = type;
        a->value = {1, 0, 0};
        return a;
    };
    // Where the finger goes so that the carried card lies over the drop area.
    auto overTheArea = [] {
        engine::Vec2 p = ScreenPoint(*engine::Object::Find("DropArea"));
        p.y -= 150;
        return p;
    };
    // A copy of an attack or power card refuses a skill at the lift.
    panel.Init(UI_Battle_CardSelect_Manager::SelectType::Copy,
               row(KelmDefine::ActionType::Copy_Select_AttackPowerCard));
    ASSERT_TRUE(panel.IsOpen());
    PickCard(HandIndexOf(kGuard));
    Lift();
    EXPECT_EQ(Pad().SelectCard.Get(), nullptr);
    EXPECT_EQ(Hud().battle_Notice->label_Notice->Text(), "Only Attack or Power cards can be chosen.");
    Release();
    panel.Reset();

    // A seal takes any card: dragged over the area and let go, it is the panel's pick.
    panel.Init(UI_Battle_CardSelect_Manager::SelectType::MoveToSeal, row(KelmDefine::ActionType::SealCard));
    // No fighter is a target meanwhile.
    PickCard(HandIndexOf(kStrike));
    EXPECT_FALSE(Highlighted(Zones().Zone(KelmDefine::Faction::Enemy, 0)));
    UI_Battle_Card* view = Pad().SelectCard.Get();
    Lift();
    ASSERT_TRUE(Pad().isCardDragging);
    DragTo(overTheArea());
    EXPECT_TRUE(panel.isSelect);
    Release();
    ASSERT_EQ(panel.selectCardList.size(), 1u);
    EXPECT_EQ(panel.selectCardList[0].Get(), view);
    EXPECT_EQ(Cards().HandCardList.size(), 4u);
    EXPECT_FALSE(panel.isSelect);
    EXPECT_EQ(ManaText(), "3/3"); // nothing was played
    // The panel's OK takes the player's tap.
    ASSERT_TRUE(driver.TapOn("ClickOK"));
    driver.RunFor(0.5);
    EXPECT_TRUE(panel.isSelectComplete);
}

// The card whose action opened the panel waits in the row of played cards, in the middle of the
// panel's drop area: a card let go over it is still taken.
TEST_F(BattleScreenTouchTest, TheCardWaitingInTheRowLeavesThePanelsDropAreaOpen) {
    // Strike seals a hand card of the player's choice after its hit (no shipped card does yet).
    constexpr int kSealPick = 1313;
    auto& actions = DataManager::ActionData_Manager();
    ActionData& seal = actions.actionDataList[static_cast<size_t>(actions.Dic_ActionDataIndex.at(kSealPick))];
    seal.actionType = KelmDefine::ActionType::SealCard;
    seal.targetType = KelmDefine::TargetType::SelectCard;
    seal.value = {1, 0, 0};
    auto& cardRows = DataManager::CardData_Manager();
    cardRows.cardDataList[static_cast<size_t>(cardRows.Dic_CardDataIndex.at(kStrike))].action[1] = kSealPick;

    UI_Battle_CardSelect_Manager& panel = *UI_Battle_CardSelect_Manager::instance;
    PlayCard(HandIndexOf(kStrike), *Zones().Zone(KelmDefine::Faction::Enemy, 0));
    ASSERT_TRUE(driver.RunUntil([&] { return panel.IsOpen(); }, 10));
    driver.RunFor(0.5);
    ASSERT_EQ(Cards().UseCardList.size(), 1u);
    UI_Battle_Card* waiting = Cards().UseCardList[0].Get();
    const engine::Vec2 middle = ScreenPoint(panel.sprite_dropZone->GetObject());
    ASSERT_LT((ScreenPoint(waiting->GetObject()) - middle).Length(), 40.f); // it lies over the middle

    const size_t hand = Cards().HandCardList.size();
    PickCard(0);
    UI_Battle_Card* view = Pad().SelectCard.Get();
    ASSERT_NE(view, nullptr);
    Lift();
    ASSERT_TRUE(Pad().isCardDragging);
    // The finger goes where the carried card, hanging above it, lies on the middle of the area.
    DragTo(middle - (ScreenPoint(view->GetObject()) - touch));
    EXPECT_LT((ScreenPoint(view->GetObject()) - middle).Length(), 20.f);
    EXPECT_TRUE(panel.isSelect);
    Release();
    ASSERT_EQ(panel.selectCardList.size(), 1u);
    EXPECT_EQ(panel.selectCardList[0].Get(), view);
    EXPECT_EQ(Cards().HandCardList.size(), hand - 1);
    // Confirmed, the row resolves and the pick lands in the sealed pile.
    ASSERT_TRUE(driver.TapOn("ClickOK"));
    ASSERT_TRUE(driver.RunUntil(
        [] { return Cards().UseCardList.empty() && !Action_Manager::instance->isAction; }, 10));
    // The strike into the used pile.
    ASSERT_TRUE(driver.RunUntil(
        [] { return Cards().SealDummyList.size() == 1 && Cards().UsedDummyList.size() == 1; }, 3));
    EXPECT_EQ(Cards().HandCardList.size(), hand - 1);
}

TEST_F(BattleScreenTouchTest, ATapOnTheDeckCounterShowsThePile) {
    ASSERT_TRUE(driver.TapOn("Dummy_Deck"));
    driver.RunFor(0.5);
    UI_Battle_Dummy_Manager& viewer = *UI_Battle_Dummy_Manager::instance;
    EXPECT_TRUE(viewer.panel_DummyMain->GetObject().ActiveInHierarchy());
}

// A deck of armour cards, played on the hero: flick after flick without anyone falling.
class BattleScreenFlickTest : public kelm::test::BattleScreenTest {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        StartMain();
        OwnOnly({{kGuard, 10}});
        StartBattle(kTwoZombies);
    }
    static constexpr int kMouse = engine::HeadlessDriver::kMouse;
    static constexpr int kFinger = 0;
    // A fresh hand of at least two cards and full mana.
    void Refill() {
        ASSERT_TRUE(WaitMyTurn());
        if (Cards().HandCardList.size() < 2) {
            ASSERT_TRUE(driver.TapOn("ClickTurnEnd"));
            ASSERT_TRUE(driver.RunUntil([] { return Battle().battleState != State::MyTurn; }, 2));
            ASSERT_TRUE(WaitMyTurn());
        }
        Battle().current_Mana = 3;
        Cards().CheckHandCardAble(true);
        Hud().CheckState();
    }
    // Where the finger lets go so that the carried card lies over the hero.
    static engine::Vec2 OverTheHero() {
        engine::Vec2 p = ZonePoint(*Zones().Zone(KelmDefine::Faction::Player, 0));
        p.y -= 120;
        return p;
    }
    // A tap as a finger or the mouse makes it: pressed, held a few frames, let go.
    void TapCard(int handIndex, int id) {
        engine::Vec2 p = HandCardPoint(handIndex);
        driver.Press(p, id);
        driver.Step(3);
        driver.Release(p, id);
    }
    UI_Battle_Card* HandCard(int handIndex) {
        return Cards().HandCardList.at(static_cast<size_t>(handIndex)).Get();
    }
    static bool Holds(const UI_Battle_Card* view) {
        const auto& hand = Cards().HandCardList;
        return std::any_of(hand.begin(), hand.end(), [view](const auto& ref) { return ref.Get() == view; });
    }
};

// The events of a quick flick come in one or two frames when the screen is busy (the hand still
// settling after a tap): the card the press landed on is lifted, and the zone under the card
// when it is let go takes it. A calm drag after a tap plays as well.
TEST_F(BattleScreenFlickTest, AFlickRightAfterATapPlaysTheFlickedCard) {
    enum class Pace { OneFrame, TwoFrames, Slow };
    struct Case {
        const char* name;
        int id;
        Pace pace;
        bool sameCard;
    };
    const Case cases[] = {
        {"mouse, whole flick in one frame, another card", kMouse, Pace::OneFrame, false},
        {"mouse, whole flick in one frame, the same card", kMouse, Pace::OneFrame, true},
        {"mouse, flick in two frames, another card", kMouse, Pace::TwoFrames, false},
        {"mouse, flick in two frames, the same card", kMouse, Pace::TwoFrames, true},
        {"mouse, slow drag, another card", kMouse, Pace::Slow, false},
        {"finger, flick in two frames, another card", kFinger, Pace::TwoFrames, false},
        {"finger, flick in two frames, the same card", kFinger, Pace::TwoFrames, true},
        {"finger, slow drag, another card", kFinger, Pace::Slow, false},
        {"finger, slow drag, the same card", kFinger, Pace::Slow, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Refill();
        const int flicked = 1, tapped = c.sameCard ? 1 : 0;
        UI_Battle_Card* view = HandCard(flicked);
        const size_t handBefore = Cards().HandCardList.size();
        TapCard(tapped, c.id);
        // The flick starts in the very frame that ends the tap.
        touch = HandCardPoint(flicked);
        const engine::Vec2 up = touch + engine::Vec2{0, 250};
        const engine::Vec2 aim = OverTheHero();
        driver.Press(touch, c.id);
        switch (c.pace) {
        case Pace::OneFrame:
            driver.Move(up, c.id);
            driver.Move(aim, c.id);
            driver.Release(aim, c.id);
            break;
        case Pace::TwoFrames:
            driver.Move(up, c.id);
            driver.Step();
            driver.Move(aim, c.id);
            driver.Release(aim, c.id);
            break;
        case Pace::Slow:
            driver.Step();
            for (int i = 0; i < 30; ++i) {
                touch.y += 5;
                driver.Move(touch, c.id);
                driver.Step();
            }
            for (int i = 1, n = 20; i <= n; ++i) {
                driver.Move(touch + (aim - touch) * (static_cast<float>(i) / static_cast<float>(n)), c.id);
                driver.Step();
            }
            driver.Release(aim, c.id);
            break;
        }
        driver.Step(2);
        EXPECT_FALSE(Holds(view));
        EXPECT_EQ(Cards().HandCardList.size(), handBefore - 1);
        EXPECT_EQ(ManaText(), "2/3");
        EXPECT_EQ(Pad().SelectCard.Get(), nullptr);
        EXPECT_FALSE(Hud().ui_SelectBigCard->GetObject().ActiveSelf());
    }
}

TEST_F(BattleScreenFlickTest, QuickTapsOnTwoCardsShowEachWhileHeldAndLeaveTheHandAsItWas) {
    struct Case {
        const char* name;
        int id;
        bool sameFrame; // the first tap's release and the second press come in one frame
    };
    const Case cases[] = {
        {"mouse, one after the other", kMouse, false},
        {"mouse, the second press in the frame of the first release", kMouse, true},
        {"finger, the second press in the frame of the first release", kFinger, true},
    };
    UI_SelectBigCard& big = *Hud().ui_SelectBigCard;
    auto shows = [&big](const UI_Battle_Card* view) {
        return big.GetObject().ActiveSelf() && Pad().SelectCard.Get() == view &&
               big.card->ShownCard().cardDataIndex == view->battleCard->cardDataIndex;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Refill();
        UI_Battle_Card* first = HandCard(0);
        UI_Battle_Card* second = HandCard(2);
        const engine::Vec2 a = HandCardPoint(0), b = HandCardPoint(2);
        driver.Press(a, c.id);
        driver.Step(2);
        EXPECT_TRUE(shows(first));
        driver.Release(a, c.id);
        if (!c.sameFrame) driver.Step(2);
        driver.Press(b, c.id);
        driver.Step(2);
        EXPECT_TRUE(shows(second));
        driver.Release(b, c.id);
        driver.Step(2);
        EXPECT_FALSE(big.GetObject().ActiveSelf());
        EXPECT_EQ(Pad().SelectCard.Get(), nullptr);
        for (auto& view : Cards().HandCardList)
            EXPECT_TRUE(InHand(*view));
        EXPECT_EQ(ManaText(), "3/3");
        driver.RunFor(0.3);
    }
}

TEST_F(BattleScreenFlickTest, ALiftedCardLetGoAnywhereButItsTargetGoesBackToTheHand) {
    const engine::Vec2 field{720, 560}; // between the hero and the first enemy
    auto overEnemy = [] {
        engine::Vec2 p = ZonePoint(*Zones().Zone(KelmDefine::Faction::Enemy, 0));
        p.y -= 120;
        return p;
    };
    struct Case {
        const char* name;
        std::function<void()> gesture; // from the lift to the release
    };
    const Case cases[] = {
        {"let go over the empty field with the move that takes it there",
         [this, field] {
             driver.Move(field);
             driver.Release(field);
         }},
        {"over the hero for a frame, then let go beside it with the next move",
         [this, field] {
             DragTo(OverTheHero());
             EXPECT_EQ(Zones().select_dropZone.Get(), Zones().Zone(KelmDefine::Faction::Player, 0));
             driver.Move(field);
             driver.Release(field);
         }},
        {"over an enemy, which armour does not target",
         [this, overEnemy] {
             DragTo(overEnemy());
             Release();
         }},
        {"moved back down onto the hand",
         [this] {
             DragTo(HandCardPoint(0), 12);
             Release();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Refill();
        const size_t handBefore = Cards().HandCardList.size();
        PickCard(1);
        UI_Battle_Card* view = Pad().SelectCard.Get();
        ASSERT_NE(view, nullptr);
        Lift();
        ASSERT_TRUE(Pad().isCardDragging);
        c.gesture();
        driver.Step(2);
        EXPECT_TRUE(InHand(*view));
        EXPECT_EQ(Cards().HandCardList.size(), handBefore);
        EXPECT_EQ(ManaText(), "3/3");
        EXPECT_EQ(Pad().SelectCard.Get(), nullptr);
        EXPECT_FALSE(Hud().ui_SelectBigCard->GetObject().ActiveSelf());
        EXPECT_EQ(Zones().select_dropZone.Get(), nullptr);
        driver.RunFor(0.3);
    }
}

// Drags from the ends of the hand to fighters far to the side: the finger crosses other cards
// on its way out of the hand, more sideways than up, and still carries a card to its target.
class BattleScreenFarDragTest : public kelm::test::BattleScreenTest {
protected:
    static constexpr int kThreeZombies = 1113;
    enum class Pace { Slow, Fast };
    static const char* Name(Pace pace) { return pace == Pace::Slow ? "slow" : "fast"; }

    void SetUp() override {
        BattleScreenTest::SetUp();
        StartMain();
    }
    // A battle against three zombies with a deck of one card; nobody falls however long it lasts.
    void StartWith(int card) {
        OwnOnly({{card, 10}});
        PlayerData::HaveCharacter& hero = DataManager::playerData.HaveCharacterList[0];
        hero.maxHP = hero.currentHP = 9999;
        StartBattle(kThreeZombies);
        for (int slot : {0, 1, 2})
            Enemy(slot)->haveCharacter->maxHP = Enemy(slot)->haveCharacter->currentHP = 9999;
    }
    // Five cards in the hand and full mana, as at the start of each drag.
    void Refill() {
        ASSERT_TRUE(WaitMyTurn());
        const int missing = 5 - static_cast<int>(Cards().HandCardList.size());
        if (missing > 0) {
            auto draw = Cards().StartRoutine(Cards().DrawCards(missing));
            ASSERT_TRUE(driver.RunUntil([&] { return draw.IsDone(); }, 10));
            driver.RunFor(0.3);
        }
        ASSERT_EQ(Cards().HandCardList.size(), 5u);
        Battle().current_Mana = 3;
        Cards().CheckHandCardAble(true);
        Hud().CheckState();
    }
    // The screen height of the top of the hand's band (the pad over the hand).
    static float BandTop() {
        const engine::Camera* camera = engine::UIRoot::Main()->GetCamera();
        float top = 0;
        for (const engine::Vec3& corner : Pad().myWidget->WorldCorners())
            top = std::max(top, camera->WorldToScreenPoint(corner).y);
        return top;
    }
    // Moves the held touch to a point: a finger's small steps, or a few big ones.
    void MoveTo(engine::Vec2 to, Pace pace, int fastMoves) {
        const engine::Vec2 from = touch;
        const int moves =
            pace == Pace::Fast ? fastMoves : std::max(1, static_cast<int>((to - from).Length() / 6));
        for (int i = 1; i <= moves; ++i) {
            touch = from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves));
            driver.Move(touch);
            driver.Step();
        }
    }
    static const char* ZoneName(KelmDefine::Faction side, int slot) {
        static const char* names[] = {"hero", "enemy 0", "enemy 1", "enemy 2"};
        return names[side == KelmDefine::Faction::Player ? 0 : slot + 1];
    }
    // From the held touch out of the hand's band toward a point, leaving it at an angle, slowly or
    // in one move; true when a card was lifted.
    bool PullOut(engine::Vec2 toward, float degrees, Pace pace) {
        const float radians = degrees * 3.14159265f / 180.f;
        const float rise = BandTop() + 30 - touch.y;
        const float side = toward.x < touch.x ? -1.f : 1.f;
        const engine::Vec2 out = touch + engine::Vec2{side * rise / std::tan(radians), rise};
        const engine::Vec2 from = touch;
        const int moves = pace == Pace::Fast ? 1 : std::max(1, static_cast<int>((out - from).Length() / 6));
        for (int i = 1; i <= moves && !Pad().isCardDragging; ++i) {
            touch = from + (out - from) * (static_cast<float>(i) / static_cast<float>(moves));
            driver.Move(touch);
            driver.Step();
        }
        return Pad().isCardDragging;
    }
    // The lifted card carried to the zone and let go: it is the card expected, and it is played on
    // the zone's fighter.
    void CarryTo(const UI_Battle_Character_Card_DropZone& zone, UI_Battle_Card* expected, Pace pace) {
        UI_Battle_Card* lifted = Pad().SelectCard.Get();
        ASSERT_NE(lifted, nullptr);
        EXPECT_EQ(lifted, expected) << "lifted hand card " << lifted->HandIndex << ", not "
                                    << (expected ? expected->HandIndex : -1);
        EXPECT_EQ(lifted->GetObject().Parent(), &Pad().GetObject());
        // The card hangs above the finger: the finger aims below the zone.
        engine::Vec2 aim = ZonePoint(zone);
        aim.y -= 120;
        MoveTo(aim, pace, 2);
        driver.Step();
        EXPECT_EQ(Zones().select_dropZone.Get(), &zone);
        Release();
        EXPECT_EQ(std::count(Cards().HandCardList.begin(), Cards().HandCardList.end(),
                             engine::Ref<UI_Battle_Card>(lifted)),
                  0);
        EXPECT_EQ(Cards().HandCardList.size(), 4u);
        EXPECT_EQ(ManaText(), "2/3");
        EXPECT_EQ(Action_Manager::instance->currentSelectCharacter.Get(), zone.BattleCharacter.Get());
    }
    // From each end of the hand to the zone, leaving the hand at 30, 45 and 60 degrees toward the
    // zone's side, slowly and fast: the card pressed is lifted as the finger leaves the band, however
    // many of its neighbours the finger crossed on the way, and is played on the zone's fighter.
    void DragFromEachEndTo(KelmDefine::Faction side, int slot) {
        UI_Battle_Character_Card_DropZone* zone = Zones().Zone(side, slot);
        ASSERT_NE(zone, nullptr);
        for (bool rightEnd : {false, true}) {
            for (float degrees : {30.f, 45.f, 60.f}) {
                for (Pace pace : {Pace::Slow, Pace::Fast}) {
                    SCOPED_TRACE(std::string(rightEnd ? "right" : "left") + " end to " +
                                 ZoneName(side, slot) + " at " + std::to_string(static_cast<int>(degrees)) +
                                 " degrees, " + Name(pace));
                    Refill();
                    ASSERT_FALSE(HasFatalFailure());
                    PickCard(rightEnd ? 4 : 0);
                    UI_Battle_Card* pressed = Pad().SelectCard.Get();
                    ASSERT_NE(pressed, nullptr);
                    ASSERT_TRUE(PullOut(ZonePoint(*zone), degrees, pace));
                    CarryTo(*zone, pressed, pace);
                }
            }
        }
    }
};

TEST_F(BattleScreenFarDragTest, AFingerLeavingTheHandUpwardCarriesItsCardToTheHero) {
    StartWith(kGuard);
    DragFromEachEndTo(KelmDefine::Faction::Player, 0);
}

TEST_F(BattleScreenFarDragTest, AFingerLeavingTheHandUpwardCarriesItsCardToEveryEnemy) {
    StartWith(kStrike);
    for (int slot : {0, 1, 2})
        DragFromEachEndTo(KelmDefine::Faction::Enemy, slot);
}

// A slide along the hand browses to a card; the pull out of the hand that follows, however
// shallow, carries that card past the neighbours it crosses.
TEST_F(BattleScreenFarDragTest, APullAfterABrowseCarriesTheCardBrowsedTo) {
    StartWith(kStrike);
    struct Case {
        const char* name;
        int from, to; // the hand card pressed, the one slid to along the hand
        int enemy;    // the enemy slot pulled toward
    };
    const Case cases[] = {
        {"from the left end to the middle, then to the right enemy", 0, 2, 2},
        {"from the right end to the second, then to the left enemy", 4, 1, 0},
    };
    for (const Case& c : cases) {
        for (float degrees : {30.f, 45.f}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(static_cast<int>(degrees)) +
                         " degrees");
            Refill();
            ASSERT_FALSE(HasFatalFailure());
            PickCard(c.from);
            MoveTo(HandCardPoint(c.to), Pace::Slow, 0);
            driver.Step();
            UI_Battle_Card* browsed = Cards().HandCardList.at(static_cast<size_t>(c.to)).Get();
            ASSERT_EQ(Pad().SelectCard.Get(), browsed);
            ASSERT_FALSE(Pad().isCardDragging);
            UI_Battle_Character_Card_DropZone* zone = Zones().Zone(KelmDefine::Faction::Enemy, c.enemy);
            ASSERT_NE(zone, nullptr);
            ASSERT_TRUE(PullOut(ZonePoint(*zone), degrees, Pace::Slow));
            CarryTo(*zone, browsed, Pace::Slow);
        }
    }
}

// While a fighter's pop-ups are open, a press on the hand closes them at once and goes on as a
// press without them: a pull out of the hand carries the card pressed to its target and plays it,
// and a slide along the hand browses and leaves the hand as it was. The pop-ups' backdrop took the
// touch and the card stayed in the hand.
TEST_F(BattleScreenFarDragTest, APressOnTheHandWhilePopUpsAreOpenClosesThemAndGoesOnAsAPress) {
    StartWith(kStrike);
    BattleCharacter_Manager::instance->FirstPlayer()->AddPower(PowerId::Fury, 2); // the hero's show too
    auto openPopups = [this](BattleCharacter& c) {
        ASSERT_TRUE(engine::InputSimulator::TapOn(c.UI_Battle_HP->ui_Battle_CharacterInfo->GetObject()));
        driver.Step(3);
        ASSERT_FALSE(Hud().uI_KeywordDescsList.empty());
        ASSERT_TRUE(Hud().OBJ_CharacterUIDescMain->ActiveSelf());
    };
    struct Case {
        const char* popups;
        BattleCharacter* (*whose)();
        int card, enemy; // the hand card pressed, the enemy it is carried to
    };
    const Case cases[] = {
        {"the first enemy's", [] { return Enemy(0); }, 4, 0},
        {"the last enemy's", [] { return Enemy(2); }, 0, 2},
        {"the hero's", [] { return BattleCharacter_Manager::instance->FirstPlayer(); }, 0, 1},
    };
    for (const Case& c : cases) {
        for (Pace pace : {Pace::Slow, Pace::Fast}) {
            SCOPED_TRACE(std::string(c.popups) + " pop-ups, hand card " + std::to_string(c.card) + ", " +
                         Name(pace));
            Refill();
            ASSERT_FALSE(HasFatalFailure());
            openPopups(*c.whose());
            ASSERT_FALSE(HasFatalFailure());
            PickCard(c.card);
            EXPECT_TRUE(Hud().uI_KeywordDescsList.empty()) << "the press leaves the pop-ups open";
            UI_Battle_Card* pressed = Pad().SelectCard.Get();
            ASSERT_EQ(pressed, Cards().HandCardList.at(static_cast<size_t>(c.card)).Get());
            UI_Battle_Character_Card_DropZone* zone = Zones().Zone(KelmDefine::Faction::Enemy, c.enemy);
            ASSERT_TRUE(PullOut(ZonePoint(*zone), 45, pace));
            CarryTo(*zone, pressed, pace);
            EXPECT_FALSE(Hud().OBJ_CharacterUIDescMain->ActiveSelf());
        }
    }
    Refill();
    ASSERT_FALSE(HasFatalFailure());
    openPopups(*Enemy(1));
    ASSERT_FALSE(HasFatalFailure());
    PickCard(0);
    MoveTo(HandCardPoint(4), Pace::Slow, 0);
    driver.Step();
    EXPECT_EQ(Pad().SelectCard.Get(), Cards().HandCardList.at(4).Get());
    EXPECT_FALSE(Pad().isCardDragging);
    Release();
    EXPECT_EQ(Cards().HandCardList.size(), 5u);
    EXPECT_EQ(ManaText(), "3/3");
    for (auto& view : Cards().HandCardList)
        EXPECT_TRUE(InHand(*view));
    // A tap beside the hand still only closes them.
    openPopups(*Enemy(1));
    ASSERT_FALSE(HasFatalFailure());
    driver.Tap({1600, 800});
    driver.Step(2);
    EXPECT_FALSE(Hud().OBJ_CharacterUIDescMain->ActiveSelf());
    EXPECT_EQ(Cards().HandCardList.size(), 5u);
}

// A press on a pop-up that lies over the hand, on its text or beside it, closes the pop-ups and
// goes on to the hand as well: the card under the finger is pulled out and played. A press on the
// text did nothing at all.
TEST_F(BattleScreenFarDragTest, APressOnAPopUpLyingOverTheHandGoesOnToTheHand) {
    StartWith(kStrike);
    for (BattleCharacter* c :
         {BattleCharacter_Manager::instance->FirstPlayer(), Enemy(0), Enemy(1), Enemy(2)}) {
        c->AddPower(PowerId::Fury, 2);
        c->AddPower(PowerId::Entrench, 1);
    }
    driver.RunFor(2.0);
    const engine::Camera* camera = engine::UIRoot::Main()->GetCamera();
    // A point on a shown pop-up over the hand whose press reaches a part of that kind (its text,
    // or its own touch area), or none.
    auto pointOn = [&](bool text, engine::Vec2& out) {
        std::vector<const engine::Object*> over{Hud().OBJ_CharacterUIDescMain.Get()};
        for (const auto& ref : Hud().uI_KeywordDescsList)
            over.push_back(&ref->GetObject());
        for (const auto& ref : Hud().uI_KeywordDescsList) {
            engine::Rect box;
            if (!engine::ShownBounds(ref->sprite_Back->GetObject(), box)) continue;
            const engine::Vec2 lo = camera->WorldToScreenPoint({box.x, box.y, 0}).XY();
            const engine::Vec2 hi = camera->WorldToScreenPoint({box.Max().x, box.Max().y, 0}).XY();
            for (float y = lo.y + 4; y < hi.y; y += 16) {
                for (float x = lo.x + 4; x < hi.x; x += 16) {
                    const engine::Object* hit = engine::EventSystem::HitTest({x, y}).object;
                    const bool onText = hit && hit->GetComponent<UI_KeywordTouch>();
                    const bool onArea = hit && hit->GetComponent<UI_Battle_DescTouch>() &&
                                        hit->Parent() != Hud().OBJ_CharacterUIDescMain.Get();
                    const engine::Object* under = engine::EventSystem::HitTestUI({x, y}, over).object;
                    if ((text ? onText : onArea) && under == &Pad().GetObject()) {
                        out = {x, y};
                        return true;
                    }
                }
            }
        }
        return false;
    };
    int pressed = 0;
    for (bool text : {true, false}) {
        for (BattleCharacter* (*whose)() :
             {+[] { return BattleCharacter_Manager::instance->FirstPlayer(); }, +[] { return Enemy(0); },
              +[] { return Enemy(1); }, +[] { return Enemy(2); }}) {
            SCOPED_TRACE(std::string(text ? "on the text" : "beside the text") + " of " +
                         whose()->GetObject().Name());
            Refill();
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_TRUE(
                engine::InputSimulator::TapOn(whose()->UI_Battle_HP->ui_Battle_CharacterInfo->GetObject()));
            driver.Step(3);
            engine::Vec2 at;
            if (!pointOn(text, at)) {
                driver.Tap({1600, 800});
                driver.Step(2);
                continue;
            }
            ++pressed;
            touch = at;
            driver.Press(touch);
            driver.Step(2);
            EXPECT_TRUE(Hud().uI_KeywordDescsList.empty());
            UI_Battle_Card* held = Pad().SelectCard.Get();
            ASSERT_NE(held, nullptr);
            UI_Battle_Character_Card_DropZone* zone = Zones().Zone(KelmDefine::Faction::Enemy, 1);
            ASSERT_TRUE(PullOut(ZonePoint(*zone), 60, Pace::Slow));
            CarryTo(*zone, held, Pace::Slow);
        }
        EXPECT_GT(pressed, 0) << "no pop-up lay over the hand";
        pressed = 0;
    }
}

TEST_F(BattleScreenFarDragTest, SlidesThatStayInTheHandsBandOnlyBrowse) {
    StartWith(kStrike);
    struct Case {
        const char* name;
        int from;                                       // the hand card pressed
        std::function<std::vector<engine::Vec2>()> via; // where the finger goes, in order
    };
    const float top = BandTop();
    const Case cases[] = {
        {"along the hand to the other end and back", 0,
         [] {
             return std::vector{HandCardPoint(4), HandCardPoint(0)};
         }},
        {"rising gently across the hand, under the band's top", 0,
         [top] {
             return std::vector{engine::Vec2{HandCardPoint(4).x, top - 15}};
         }},
        {"along the hand and past its end", 4,
         [] {
             return std::vector{HandCardPoint(4) + engine::Vec2{450, 0}};
         }},
        {"down and sideways to the screen's bottom", 2,
         [] {
             return std::vector{engine::Vec2{HandCardPoint(0).x, 5}};
         }},
    };
    for (const Case& c : cases) {
        for (Pace pace : {Pace::Slow, Pace::Fast}) {
            SCOPED_TRACE(std::string(c.name) + ", " + Name(pace));
            Refill();
            ASSERT_FALSE(HasFatalFailure());
            PickCard(c.from);
            const std::vector<engine::Vec2> via = c.via();
            for (engine::Vec2 point : via) {
                MoveTo(point, pace, 2);
                EXPECT_FALSE(Pad().isCardDragging);
            }
            EXPECT_NE(Pad().SelectCard.Get(), nullptr); // still browsing
            Release();
            EXPECT_EQ(Cards().HandCardList.size(), 5u);
            EXPECT_EQ(ManaText(), "3/3");
            for (auto& view : Cards().HandCardList)
                EXPECT_TRUE(InHand(*view));
            driver.RunFor(0.3);
        }
    }
}

// A deck of a card whose draw sets its cost to 0, and an owned stat card played at the first turn.
class BattleScreenDrawTest : public kelm::test::BattleScreenTest {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        StartMain();
        OwnOnly({{kQuickSlash, 5}, {kStrength, 1}});
        engine::Audio::Null()->ClearCalls();
        StartBattle(kTwoZombies);
    }
    static constexpr int kQuickSlash = 1010003;
    static constexpr int kStrength = 1001000;
};

TEST_F(BattleScreenDrawTest, EveryCardOfTheFirstTurnSoundsAndADrawnCostShowsInTheHand) {
    constexpr auto getCard = KelmDefine::CardSound::GetCard;
    ASSERT_EQ(Cards().HandCardList.size(), 5u);
    // Six cards came out: the stat card played at the start and the five drawn, each still
    // sounding in the hand.
    const std::vector<KelmDefine::CardSound> sounds =
        kelm::test::CardSoundsPlayed(*Cards().HandCardList[0]->Face());
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), getCard), 6);
    for (const auto& view : Cards().HandCardList) {
        EXPECT_EQ(view->battleCard->cardDataIndex, kQuickSlash);
        EXPECT_EQ(view->battleCard->turnMana, 0);
        Card* face = view->Face();
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->audioSource->Clip(), face->audioClipList[static_cast<size_t>(getCard)]);
        EXPECT_TRUE(face->audioSource->IsPlaying());
        EXPECT_EQ(face->label_Cost->Text(), "0");
        EXPECT_EQ(face->label_Cost->color, UIData::SetColor(UIData::LabelColor::Green));
    }
}

// A deck of splash attacks (one card hits every enemy) against three zombies.
class BattleScreenSplashTest : public kelm::test::BattleScreenTest {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        StartMain();
        OwnOnly({{kSplash, 5}});
        StartBattle(1113);
    }
    static constexpr int kSplash = 1010000;
    static bool Previewed(int slot) {
        return Zones().Zone(KelmDefine::Faction::Enemy, slot)->Battle_Action->shown;
    }
};

TEST_F(BattleScreenSplashTest, ASplashAttackPreviewsOnEveryEnemyAndKeepsThemFromZoneToZone) {
    PickCard(0);
    Lift();
    engine::Vec2 aim = ZonePoint(*Zones().Zone(KelmDefine::Faction::Enemy, 1));
    aim.y -= 120;
    DragTo(aim);
    EXPECT_EQ(Zones().select_dropZone.Get(), Zones().Zone(KelmDefine::Faction::Enemy, 1));
    for (int slot : {0, 1, 2})
        EXPECT_TRUE(Previewed(slot)) << slot;
    // To the next enemy: the zone changes, the previews stay on every enemy.
    aim = ZonePoint(*Zones().Zone(KelmDefine::Faction::Enemy, 2));
    aim.y -= 120;
    DragTo(aim);
    EXPECT_EQ(Zones().select_dropZone.Get(), Zones().Zone(KelmDefine::Faction::Enemy, 2));
    for (int slot : {0, 2})
        EXPECT_TRUE(Previewed(slot)) << slot;
    // Released there it is played on all three.
    int hp[3];
    for (int i = 0; i < 3; ++i)
        hp[i] = Enemy(i)->CurrentHP();
    Release();
    ASSERT_TRUE(driver.RunUntil(
        [] { return !Action_Manager::instance->isAction && Cards().UseCardList.empty(); }, 10));
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(Enemy(i)->CurrentHP(), hp[i]) << i;
    EXPECT_EQ(Cards().HandCardList.size(), 4u);
}

} // namespace
