// Whole battles on the main scene's battle screen, played only by taps and drags: a tile's fight
// won with cards dragged onto the enemy and turns ended by the button, its rewards taken (a card,
// an equipment, one refused for gold); and a lost battle that ends on the game-over screen.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Panel.h"
#include "game/battle_ui/UI_Battle_Result_Manager.h"
#include "game/battle_ui/UI_GameOver.h"
#include "game/battle_ui/UI_RewardEquipCard.h"
#include "game/battle_ui/UI_Reward_Card.h"
#include "game/battle_ui/UI_Reward_Card_Manager.h"
#include "game/battle_ui/UI_Reward_EquipCard_Manager.h"
#include "game/battle_ui/UI_Reward_Item.h"
#include "game/common/UI_Common_Manager.h"
#include "game/common/UI_PopMessageWindow.h"
#include "game/common/UI_PushButton.h"
#include "game/data/CardData_Manager.h"
#include "game/data/RewardData_Manager.h"
#include "game/world/Tile.h"
#include "tests/game/battlescreen_fixture.h"

namespace {

using KelmDefine::TileEventType;
using RewardType = UI_Reward_Item::RewardType;

constexpr int kStrike = 1004000;
constexpr int kOneZombie = 1101;

class BattleScreenBattleTest : public kelm::test::BattleScreenTest {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        StartMain();
    }
    // A tile of the board made into a fight of this grade against one zombie, started by taps.
    Tile& FightOnATile(TileEventType event) {
        Tile& tile = *World_Manager::instance->tileList_Down[1];
        tile.tileData.tileEventType = event;
        tile.tileData.enemyGroupIndex = kOneZombie;
        EXPECT_TRUE(engine::InputSimulator::TapOn(tile.GetObject()));
        driver.Step(2);
        EXPECT_TRUE(driver.TapOn("ClickSelect"));
        EXPECT_TRUE(WaitMyTurn());
        return tile;
    }
    void TapButton(const char* name) {
        ASSERT_TRUE(driver.TapOn(name)) << name;
        driver.RunFor(1.0);
    }
    void TapObject(engine::Object& o) {
        ASSERT_TRUE(engine::InputSimulator::TapOn(o)) << o.Name();
        driver.RunFor(1.0);
    }
    // Ends the turn by the button and waits for the next player turn (or the battle's end).
    void EndTurnByTheButton() {
        int turn = Battle().turnCount;
        ASSERT_TRUE(driver.TapOn("ClickTurnEnd"));
        ASSERT_TRUE(driver.RunUntil([&] { return Battle().battleState != State::MyTurn; }, 2));
        ASSERT_TRUE(driver.RunUntil(
            [&] {
                return Battle().battleState == State::Result ||
                       (Battle().turnCount > turn && Battle().battleState == State::MyTurn &&
                        Cards().UseCardList.empty());
            },
            20));
    }
    // Drags one Strike onto the zombie; false when the hand has none to play.
    bool StrikeTheZombie() {
        int i = HandIndexOf(kStrike);
        if (i < 0 || !Cards().HandCardList[static_cast<size_t>(i)]->isAble) return false;
        PlayCard(i, *Zones().Zone(KelmDefine::Faction::Enemy, 0));
        // The card resolves, flies to the used pile, and the hand takes touches again.
        EXPECT_TRUE(driver.RunUntil(
            [] {
                return Battle().battleState == State::Result ||
                       (!Action_Manager::instance->isAction && Cards().UseCardList.empty() &&
                        Cards().FlyingCount() == 0);
            },
            10));
        return true;
    }
    static UI_Battle_Result_Manager& Result() { return *UI_Battle_Result_Manager::instance; }
    static bool PromptShown() {
        UI_PopMessageWindow* w = UI_Common_Manager::instance->PopMessageWindow.Get();
        return w && w->IsShown();
    }
};

TEST_F(BattleScreenBattleTest, ATileFightWonByDragsAndTheButtonThenItsRewardsTaken) {
    FightOnATile(TileEventType::Enemy_Boss_Zombie);
    BattleCharacter* zombie = Enemy(0);
    ASSERT_NE(zombie, nullptr);
    const int hp = zombie->CurrentHP();
    const int heroHP = BattleCharacter_Manager::instance->FirstPlayer()->CurrentHP();

    // One Strike dragged onto the zombie: paid, resolved, in the used pile.
    ASSERT_TRUE(StrikeTheZombie());
    EXPECT_EQ(zombie->CurrentHP(), hp - 6);
    EXPECT_EQ(ManaText(), "2/3");
    EXPECT_EQ(Cards().HandCardList.size(), 4u);
    EXPECT_EQ(Cards().UsedDummyList.size(), 1u);

    // The button ends the turn; the zombie's turn hits the hero; the next turn starts.
    EndTurnByTheButton();
    ASSERT_EQ(Battle().battleState, State::MyTurn);
    EXPECT_LT(BattleCharacter_Manager::instance->FirstPlayer()->CurrentHP(), heroHP);
    EXPECT_EQ(ManaText(), "3/3");

    // Strikes until the zombie falls, ending turns by the button when none is left to play.
    for (int guard = 0; guard < 12 && Battle().battleState != State::Result; ++guard) {
        if (!StrikeTheZombie()) EndTurnByTheButton();
    }
    ASSERT_EQ(Battle().battleState, State::Result);
    ASSERT_TRUE(driver.RunUntil(
        [] {
            engine::Object* ok = engine::Object::Find("ClickOK");
            return ok && ok->ActiveInHierarchy();
        },
        10));

    // A boss's rewards: gold, two card choices, an equipment choice.
    ASSERT_EQ(Result().rewardList.size(), 4u);
    const int money = DataManager::playerData.Money;
    const size_t cards = DataManager::playerData.HaveCardList.size();
    const size_t equips = DataManager::playerData.HaveEquipItemList.size();
    const int gold = Result().rewardList[0]->rewardValue;

    UI_Reward_Item& cardItem = *Result().rewardList[1];
    const int offered = cardItem.rewardIndexList[0];
    TapObject(cardItem.itemButton->GetObject());
    TapObject(UI_Reward_Card_Manager::instance->rewardCardList.at(0)->GetObject());
    TapButton("Click_ButtonSelect");

    UI_Reward_Item& equipItem = *Result().rewardList[3];
    const int offeredEquip = equipItem.rewardIndexList[0];
    TapObject(equipItem.itemButton->GetObject());
    TapObject(UI_Reward_EquipCard_Manager::instance->rewardCardList.at(0)->GetObject());
    TapButton("Click_ButtonSelect");
    if (PromptShown()) TapButton("ButtonNo"); // not worn now
    ASSERT_EQ(DataManager::playerData.HaveEquipItemList.size(), equips + 1);
    EXPECT_EQ(DataManager::playerData.HaveEquipItemList.back().equipDataIndex, offeredEquip);

    UI_Reward_Item& refused = *Result().rewardList[2];
    TapObject(refused.itemButton->GetObject());
    TapButton("ClickButtonGetGold");
    ASSERT_TRUE(PromptShown());
    TapButton("ButtonYes");
    EXPECT_EQ(refused.rewardType, RewardType::Gold);
    const int refusedGold = refused.rewardValue;

    TapButton("ClickOK");
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(DataManager::playerData.Money, money + gold + refusedGold);
    ASSERT_EQ(DataManager::playerData.HaveCardList.size(), cards + 1);
    EXPECT_EQ(DataManager::playerData.HaveCardList.back().battleCard.cardDataIndex, offered);
    // The battle is cleaned up and the board is back.
    EXPECT_EQ(GameManager::gameState, KelmDefine::GameState::World);
    EXPECT_FALSE(Hud().panel_Battle->GetObject().ActiveInHierarchy());
    EXPECT_TRUE(Cards().HandCardList.empty());
}

TEST_F(BattleScreenBattleTest, ALostBattleEndsOnTheGameOverScreen) {
    FightOnATile(TileEventType::Enemy_Normal_Zombie);
    BattleCharacter_Manager::instance->FirstPlayer()->haveCharacter->currentHP = 1;
    EndTurnByTheButton();
    ASSERT_EQ(Battle().battleState, State::Result);
    ASSERT_TRUE(driver.RunUntil(
        [] {
            engine::Object* button = engine::Object::Find("ClickButtonGoTitle");
            return button && button->ActiveInHierarchy() &&
                   UI_GameOver::instance->widget_ButtonGoTitle->Alpha() > 0.99f;
        },
        10));
    // Nothing is won: no reward items, and the board takes no touches under the screen.
    EXPECT_TRUE(Result().rewardList.empty());
    EXPECT_FALSE(World_Manager::instance->TileClickOpen());
}

TEST_F(BattleScreenBattleTest, ARunWithoutAHeroStartsNoBattle) {
    DataManager::playerData.HaveCharacterList.clear();
    EXPECT_FALSE(WorldSeams::startBattle(kOneZombie));
    driver.RunFor(1.5);
    EXPECT_EQ(GameManager::gameState, KelmDefine::GameState::World);
    EXPECT_FALSE(Hud().panel_Battle->GetObject().ActiveInHierarchy());
}

TEST_F(BattleScreenBattleTest, ACardTilesTakenCardFliesIntoTheWorldsDeck) {
    std::vector<int> offer = DataManager::CardData_Manager().GetRewardCardIndex(
        DataManager::RewardData_Manager().GetRewardData(4), 3);
    ASSERT_FALSE(offer.empty());
    const size_t owned = DataManager::playerData.HaveCardList.size();
    int ended = 0;
    WorldSeams::openCardReward(offer, 15, [&ended] { ++ended; });
    driver.RunFor(0.5);
    TapObject(UI_Reward_Card_Manager::instance->rewardCardList[0]->GetObject());
    ASSERT_TRUE(driver.TapOn("Click_ButtonSelect"));
    driver.RunFor(0.4); // the button's press animation, then its handler

    // Owned as it leaves, the tile ended, and the card on its way over the world's panel.
    EXPECT_EQ(DataManager::playerData.HaveCardList.size(), owned + 1);
    EXPECT_EQ(DataManager::playerData.HaveCardList.back().battleCard.cardDataIndex, offer[0]);
    EXPECT_EQ(ended, 1);
    engine::Object* world = BattleUIHooks::worldPanel();
    ASSERT_NE(world, nullptr);
    std::vector<UI_Battle_Card*> flying = world->GetComponentsInChildren<UI_Battle_Card>();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0]->battleCard->cardDataIndex, offer[0]);

    // Landed: the view is back in its pool and the card was not owned twice.
    driver.RunFor(2);
    EXPECT_TRUE(world->GetComponentsInChildren<UI_Battle_Card>().empty());
    EXPECT_EQ(DataManager::playerData.HaveCardList.size(), owned + 1);
}

} // namespace
