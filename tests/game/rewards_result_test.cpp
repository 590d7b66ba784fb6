// The result screen, the reward choice panels and the game-over screen, played by taps: which
// rewards a fight deals, taking a card and an equipment, gold instead, leaving rewards behind,
// the world's card tiles, and a lost battle to the title or back to the last save.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/WidgetBounds.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_CardDetail_Manager.h"
#include "game/battle_ui/UI_EquipCard.h"
#include "game/battle_ui/UI_EquipCardDetail_Manager.h"
#include "game/battle_ui/UI_GameOver.h"
#include "game/battle_ui/UI_RewardEquipCard.h"
#include "game/battle_ui/UI_Reward_Card.h"
#include "game/battle_ui/UI_Reward_Card_Manager.h"
#include "game/battle_ui/UI_Reward_EquipCard_Manager.h"
#include "game/common/BGM_Manager.h"
#include "game/common/UI_Common_Manager.h"
#include "game/common/UI_PopMessageWindow.h"
#include "game/common/UI_PushButton.h"
#include "game/data/CardData_Manager.h"
#include "game/data/RewardData_Manager.h"
#include "game/data/SystemConst.h"
#include "game/data/TileEventData_Manager.h"
#include "tests/game/rewards_fixture.h"

namespace {

using KelmDefine::TileEventType;
using RewardType = UI_Reward_Item::RewardType;

class RewardsResultTest : public kelm::test::RewardsTest {
protected:
    void SetUp() override {
        RewardsTest::SetUp();
        StartMain();
    }
    static UI_Reward_Card_Manager& CardPanel() { return *UI_Reward_Card_Manager::instance; }
    static UI_Reward_EquipCard_Manager& EquipPanel() { return *UI_Reward_EquipCard_Manager::instance; }
    static bool Shown(const engine::Ref<engine::Panel>& panel) {
        return panel && panel->GetObject().ActiveInHierarchy();
    }
    static bool PromptShown() {
        UI_PopMessageWindow* w = UI_Common_Manager::instance->PopMessageWindow.Get();
        return w && w->IsShown();
    }
    static int RewardGold(int row) { return DataManager::RewardData_Manager().GetRewardData(row).gold; }
    static int TileRewardRow(TileEventType t) {
        return DataManager::TileEventData_Manager().GetTileEventData(t).value;
    }

    // Opens an item's panel and takes its first offer through the detail window's select button.
    void TakeFirstOffer(UI_Reward_Item& item) {
        Tap(item.itemButton->GetObject());
        if (item.rewardType == RewardType::Card) {
            ASSERT_TRUE(Shown(CardPanel().panel_RewardCard_Main));
            ASSERT_FALSE(CardPanel().rewardCardList.empty());
            Tap(CardPanel().rewardCardList[0]->GetObject());
        } else {
            ASSERT_TRUE(Shown(EquipPanel().panel_RewardCard_Main));
            ASSERT_FALSE(EquipPanel().rewardCardList.empty());
            Tap(EquipPanel().rewardCardList[0]->GetObject());
        }
        TapNamed("Click_ButtonSelect");
    }
    // Opens an item's panel and refuses it for gold, answering yes.
    void TakeGold(UI_Reward_Item& item) {
        Tap(item.itemButton->GetObject());
        TapNamed("ClickButtonGetGold");
        ASSERT_TRUE(PromptShown());
        TapNamed("ButtonYes");
    }
};

TEST_F(RewardsResultTest, EachGradeOfFightDealsItsItemsInOrder) {
    struct Case {
        TileEventType event;
        int gold;
        std::vector<RewardType> items;
    } cases[] = {
        {TileEventType::Enemy_Normal_Zombie, 0, {RewardType::Card}},
        {TileEventType::Enemy_Normal_Demon, 12, {RewardType::Gold, RewardType::Card}},
        {TileEventType::Enemy_Elite_Mummy, 30, {RewardType::Gold, RewardType::Card, RewardType::Card}},
        {TileEventType::Enemy_Boss_Skeleton,
         50,
         {RewardType::Gold, RewardType::Card, RewardType::Card, RewardType::Equip}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KelmDefine::ToString(c.event));
        EndBattle(c.event, c.gold, true);
        EXPECT_FALSE(BGM_Manager::instance->audioSource->IsPlaying());
        ASSERT_EQ(Result().rewardList.size(), c.items.size());
        size_t cardItems = 0;
        for (size_t i = 0; i < c.items.size(); ++i) {
            UI_Reward_Item& item = Item(i);
            EXPECT_EQ(item.rewardType, c.items[i]) << i;
            EXPECT_GT(item.myWidget->Alpha(), 0.99f) << i;
            if (item.rewardType == RewardType::Gold) {
                EXPECT_EQ(item.rewardValue, c.gold);
            }
            if (item.rewardType == RewardType::Card) {
                // The tile's own reward row, then the second choice's row.
                int row =
                    cardItems++ == 0 ? TileRewardRow(c.event) : UI_Battle_Result_Manager::EliteRewardIndex;
                EXPECT_EQ(item.gold, RewardGold(row));
                EXPECT_EQ(item.rewardIndexList.size(), 3u);
            }
            if (item.rewardType == RewardType::Equip) {
                EXPECT_EQ(item.gold, DataManager::systemConst().GetConst("GoldForForgiveEquip"));
            }
        }
        int money = Run().Money;
        TapNamed("ClickOK");
        if (cardItems > 0) {
            // Every card choice is still open: the question first, and yes leaves them.
            ASSERT_TRUE(PromptShown());
            TapNamed("ButtonYes");
        }
        EXPECT_EQ(Run().Money, money + c.gold);
        EXPECT_TRUE(Result().rewardList.empty());
        EXPECT_FALSE(Shown(Result().panel_Main));
        EXPECT_EQ(GameManager::gameState, KelmDefine::GameState::World);
    }
}

TEST_F(RewardsResultTest, ABossRewardTakenByTapsCardEquipmentAndGold) {
    EndBattle(TileEventType::Enemy_Boss_Zombie, 40, true);
    ASSERT_EQ(Result().rewardList.size(), 4u);
    const int money = Run().Money;
    const size_t cards = Run().HaveCardList.size();
    const size_t equips = Run().HaveEquipItemList.size();

    // A card: shown in its item, owned only when the screen closes.
    UI_Reward_Item& cardItem = Item(1);
    const int offered = cardItem.rewardIndexList[0];
    TakeFirstOffer(cardItem);
    ASSERT_TRUE(cardItem.card);
    EXPECT_EQ(cardItem.card->ShownCard().cardDataIndex, offered);
    EXPECT_FALSE(cardItem.itemButton->isClickScale);
    EXPECT_FALSE(Shown(CardPanel().panel_RewardCard_Main));
    EXPECT_FALSE(GameManager::isRewardSelectMode);
    EXPECT_EQ(Run().HaveCardList.size(), cards);
    // A second touch on a taken item opens nothing.
    Tap(cardItem.itemButton->GetObject());
    EXPECT_FALSE(Shown(CardPanel().panel_RewardCard_Main));

    // Equipment: owned at once; the offer to wear it is declined here.
    UI_Reward_Item& equipItem = Item(3);
    const int offeredEquip = equipItem.rewardIndexList[0];
    TakeFirstOffer(equipItem);
    ASSERT_TRUE(equipItem.equipCard);
    EXPECT_EQ(equipItem.equipCard->equipData.index, offeredEquip);
    ASSERT_EQ(Run().HaveEquipItemList.size(), equips + 1);
    EXPECT_EQ(Run().HaveEquipItemList.back().equipDataIndex, offeredEquip);
    if (PromptShown()) TapNamed("ButtonNo");

    // The second card choice refused for its row's gold: the item turns into a gold item.
    UI_Reward_Item& goldItem = Item(2);
    TakeGold(goldItem);
    EXPECT_EQ(goldItem.rewardType, RewardType::Gold);
    EXPECT_EQ(goldItem.rewardValue, RewardGold(UI_Battle_Result_Manager::EliteRewardIndex));
    EXPECT_TRUE(CardPanel().rewardCardList.empty());
    EXPECT_EQ(Run().Money, money);

    // Nothing is left untaken: OK closes at once and grants the gold and the card.
    TapNamed("ClickOK");
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(Run().Money, money + 40 + RewardGold(UI_Battle_Result_Manager::EliteRewardIndex));
    ASSERT_EQ(Run().HaveCardList.size(), cards + 1);
    EXPECT_EQ(Run().HaveCardList.back().battleCard.cardDataIndex, offered);
    EXPECT_EQ(Run().HaveEquipItemList.size(), equips + 1);
    EXPECT_TRUE(Result().rewardList.empty());
}

// A boss's rewards: the detail window a tap on an offer opens stands in the middle of the screen,
// leaving the offers at the sides in view (it covered the left one), and a taken item fills its
// reward as a taken card fills its own, on the same line (it was smaller and lower).
TEST_F(RewardsResultTest, TheDetailWindowLeavesTheSideOffersInViewAndATakenItemFillsItsReward) {
    EndBattle(TileEventType::Enemy_Boss_Zombie, 40, true);
    const float centre = engine::Object::Find("UI Root")->transform.Position().x;
    auto box = [](const engine::Object& o) {
        engine::Rect r;
        EXPECT_TRUE(engine::ShownBounds(o, r)) << o.Name();
        return r;
    };
    for (size_t item : {1u, 3u}) {
        SCOPED_TRACE(item);
        Tap(Item(item).itemButton->GetObject());
        std::vector<engine::Object*> offers;
        if (item == 1) {
            for (auto& o : CardPanel().rewardCardList)
                offers.push_back(&o->GetObject());
        } else {
            for (auto& o : EquipPanel().rewardCardList)
                offers.push_back(&o->GetObject());
        }
        ASSERT_GE(offers.size(), 2u);
        for (engine::Object* offer : {offers.front(), offers.back()}) {
            Tap(*offer);
            engine::Object& window = item == 1 ? UI_CardDetail_Manager::instance->GetObject()
                                               : UI_EquipCardDetail_Manager::instance->GetObject();
            engine::Object& face =
                item == 1 ? UI_CardDetail_Manager::instance->card->sprite_Board->GetObject()
                          : UI_EquipCardDetail_Manager::instance->equipCard->sprite_Back->GetObject();
            EXPECT_NEAR(box(face).Center().x, centre, 2 * engine::UIRoot::kUnitsPerPixel);
            EXPECT_FALSE(box(*window.FindDescendant("Frame")).Overlaps(box(*offer)));
            Tap(*window.FindDescendant("Click_ButtonCancel"));
        }
        TapNamed("ClickButtonBack");
    }

    TakeFirstOffer(Item(1));
    TakeFirstOffer(Item(3));
    if (PromptShown()) TapNamed("ButtonNo");
    driver.RunFor(0.5); // dropped into their items
    const engine::Rect card = box(Item(1).card->sprite_Board->GetObject());
    const engine::Rect equip = box(Item(3).equipCard->sprite_Back->GetObject());
    EXPECT_NEAR(equip.height, card.height, 2 * engine::UIRoot::kUnitsPerPixel);
    EXPECT_NEAR(equip.Center().y, card.Center().y, engine::UIRoot::kUnitsPerPixel);
}

TEST_F(RewardsResultTest, TheTakenCardGoesToTheItemThatOpenedThePanel) {
    EndBattle(TileEventType::Enemy_Elite_Zombie, 0, true);
    ASSERT_EQ(Result().rewardList.size(), 2u);
    UI_Reward_Item& first = Item(0);
    UI_Reward_Item& second = Item(1);

    // Opened, looked at, left with back: the same offer comes back without a new draw.
    Tap(first.itemButton->GetObject());
    std::vector<int> shown;
    for (const auto& v : CardPanel().rewardCardList)
        shown.push_back(v->battleCard.cardDataIndex);
    EXPECT_EQ(shown, first.rewardIndexList);
    TapNamed("ClickButtonBack");
    EXPECT_FALSE(Shown(CardPanel().panel_RewardCard_Main));
    EXPECT_TRUE(GameManager::isRewardSelectMode);
    Tap(first.itemButton->GetObject());
    std::vector<int> again;
    for (const auto& v : CardPanel().rewardCardList)
        again.push_back(v->battleCard.cardDataIndex);
    EXPECT_EQ(again, shown);
    EXPECT_GT(CardPanel().rewardCardList[0]->widget_myWidget->Alpha(), 0.99f); // no fan-out
    TapNamed("ClickButtonBack");

    // The other item's offer is taken into that item, and the first stays open.
    TakeFirstOffer(second);
    EXPECT_TRUE(second.card);
    EXPECT_FALSE(first.card);
    EXPECT_TRUE(first.IsUntaken());
}

TEST_F(RewardsResultTest, LeavingRewardsBehindAsksAndNoKeepsEverything) {
    EndBattle(TileEventType::Enemy_Boss_Mummy, 20, true);
    const int money = Run().Money;
    const size_t cards = Run().HaveCardList.size();
    TakeFirstOffer(Item(1));
    // The equipment panel opened and left: its views wait for this item.
    Tap(Item(3).itemButton->GetObject());
    TapNamed("ClickButtonBack");
    EXPECT_TRUE(EquipPanel().isReadyRewardCards);

    TapNamed("ClickOK");
    ASSERT_TRUE(PromptShown());
    TapNamed("ButtonNo");
    EXPECT_EQ(Result().rewardList.size(), 4u);
    EXPECT_TRUE(Item(1).card);
    EXPECT_TRUE(OKShown());

    TapNamed("ClickOK");
    TapNamed("ButtonYes");
    EXPECT_EQ(Run().Money, money + 20);
    EXPECT_EQ(Run().HaveCardList.size(), cards + 1);
    EXPECT_TRUE(Result().rewardList.empty());
    // Nothing of that offer is kept for the next boss.
    EXPECT_FALSE(EquipPanel().isReadyRewardCards);
    EXPECT_TRUE(EquipPanel().rewardCardList.empty());
    EXPECT_FALSE(GameManager::isRewardSelectMode);

    // The boss's win opened the next act on the world map; its introduction covers the screen
    // until the new board is dealt.
    ASSERT_TRUE(driver.RunUntil([] { return !World()->IsBusy(); }, 20));
    EndBattle(TileEventType::Enemy_Boss_Mummy, 0, true);
    UI_Reward_Item& equip = Item(2);
    ASSERT_EQ(equip.rewardType, RewardType::Equip);
    Tap(equip.itemButton->GetObject());
    std::vector<int> shown;
    for (const auto& v : EquipPanel().rewardCardList)
        shown.push_back(v->card->equipData.index);
    EXPECT_EQ(shown, equip.rewardIndexList);
}

TEST_F(RewardsResultTest, ACardTileGrantsAtOnceAndEndsTheTile) {
    // A card tile comes outside any battle, and the main scene may hold no battle screen: the
    // faces then come from the panel's own pool.
    engine::Object::Destroy(&UI_Battle_Card_Manager::instance->GetObject());
    driver.Step();
    enum class Choice { Card, Gold, Nothing };
    for (Choice choice : {Choice::Card, Choice::Gold, Choice::Nothing}) {
        SCOPED_TRACE(static_cast<int>(choice));
        const int money = Run().Money;
        const size_t cards = Run().HaveCardList.size();
        int ended = 0;
        std::vector<int> offer = DataManager::CardData_Manager().GetRewardCardIndex(
            DataManager::RewardData_Manager().GetRewardData(4), 3);
        ASSERT_EQ(offer.size(), 3u);
        ASSERT_TRUE(WorldSeams::openCardReward);
        WorldSeams::openCardReward(offer, 15, [&ended] { ++ended; });
        driver.RunFor(0.5);
        ASSERT_TRUE(Shown(CardPanel().panel_RewardCard_Main));
        EXPECT_FALSE(CardPanel().IsResultMode());
        for (const auto& view : CardPanel().rewardCardList) {
            ASSERT_TRUE(view->card);
            EXPECT_EQ(view->card->ShownCard().cardDataIndex, view->battleCard.cardDataIndex);
        }
        if (choice == Choice::Card) {
            Tap(CardPanel().rewardCardList[1]->GetObject());
            TapNamed("Click_ButtonSelect");
            ASSERT_EQ(Run().HaveCardList.size(), cards + 1);
            EXPECT_EQ(Run().HaveCardList.back().battleCard.cardDataIndex, offer[1]);
            EXPECT_EQ(Run().Money, money);
        } else {
            // The amount is the panel's own, whatever its label shows.
            CardPanel().label_Gold->SetText("-");
            TapNamed(choice == Choice::Gold ? "ClickButtonGetGold" : "ClickButtonBack");
            ASSERT_TRUE(PromptShown());
            TapNamed("ButtonYes");
            EXPECT_EQ(Run().Money, money + (choice == Choice::Gold ? 15 : 0));
            EXPECT_EQ(Run().HaveCardList.size(), cards);
        }
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(Shown(CardPanel().panel_RewardCard_Main));
        EXPECT_TRUE(CardPanel().rewardCardList.empty());
        EXPECT_FALSE(GameManager::isRewardSelectMode);
    }
}

TEST_F(RewardsResultTest, ALostBattleEndsInTheGameOverScreenAndItsTwoWaysOut) {
    for (const char* way : {"ClickButtonGoTitle", "ClickButtonGoLastSave"}) {
        SCOPED_TRACE(way);
        DataManager::SavePlayer();
        const int savedMoney = Run().Money;
        // The run changes after its last save, then the battle is lost.
        Run().UpdateMoney(77);
        EndBattle(TileEventType::Enemy_Normal_Zombie, 10, false);
        ASSERT_TRUE(driver.RunUntil([] { return engine::Object::Find("ClickButtonGoTitle") != nullptr; }, 5));
        driver.RunFor(1.5);
        EXPECT_FALSE(BGM_Manager::instance->audioSource->IsPlaying());
        // The result's backdrop stays under the game-over screen; no reward is dealt.
        EXPECT_TRUE(Result().OBJ_Back->ActiveInHierarchy());
        EXPECT_TRUE(Result().rewardList.empty());
        EXPECT_FALSE(OKShown());
        EXPECT_FALSE(World()->TileClickOpen());
        EXPECT_GT(UI_GameOver::instance->widget_ButtonGoTitle->Alpha(), 0.99f);

        ASSERT_TRUE(driver.TapOn(way));
        std::string scene = std::string(way) == "ClickButtonGoTitle" ? "Title" : "Loading";
        ASSERT_TRUE(driver.RunUntil([&] { return engine::SceneManager::IsLoaded(scene); }, 3));
        // The save is as the world map last wrote it.
        PlayerData saved = Run();
        ASSERT_TRUE(DataManager::LoadPlayer());
        EXPECT_EQ(Run().Money, savedMoney);
        if (scene == "Loading") {
            EXPECT_EQ(saved.Money, savedMoney);
            EXPECT_EQ(GameManager::gameState, KelmDefine::GameState::World);
        }
        engine::Runtime::Reset();
        Restore();
        WorldScenes::Register();
        ResultScenes::Register();
        StartMain();
    }
}

TEST_F(RewardsResultTest, TheWorldBarBringsBackThePanelThatWasLeftOpen) {
    EndBattle(TileEventType::Enemy_Boss_Demon, 0, true);
    struct Case {
        size_t item;
        bool card;
    } cases[] = {{0, true}, {2, false}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Tap(Item(c.item).itemButton->GetObject());
        TapNamed("ClickButtonBack");
        ASSERT_TRUE(GameManager::isRewardSelectMode);
        // The world bar's look at the map hides the panel; coming back shows the same one again.
        WorldSeams::rewardPanelSetView(false);
        EXPECT_FALSE(Shown(CardPanel().panel_RewardCard_Main));
        EXPECT_FALSE(Shown(EquipPanel().panel_RewardCard_Main));
        WorldSeams::rewardPanelSetView(true);
        EXPECT_EQ(Shown(CardPanel().panel_RewardCard_Main), c.card);
        EXPECT_EQ(Shown(EquipPanel().panel_RewardCard_Main), !c.card);
        TapNamed("ClickButtonBack");
    }
}

TEST_F(RewardsResultTest, TheCastleFallingOpensTheGameOverWithoutAResult) {
    ASSERT_TRUE(WorldSeams::showGameOver);
    WorldSeams::showGameOver();
    EXPECT_FALSE(UI_GameOver::instance->OBJ_Main->ActiveSelf()); // the banner drops in after 0.5 s
    driver.RunFor(2);
    EXPECT_TRUE(UI_GameOver::instance->OBJ_Main->ActiveInHierarchy());
    EXPECT_GT(UI_GameOver::instance->widget_ButtonGoTitle->Alpha(), 0.99f);
    EXPECT_FALSE(World()->TileClickOpen());
    EXPECT_FALSE(Result().OBJ_Back->ActiveInHierarchy());
}

} // namespace
