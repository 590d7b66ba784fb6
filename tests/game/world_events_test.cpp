// What each tile event does to the run, and the tile-info window played by taps.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/InputSimulator.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/Widget.h"
#include "game/data/TileEventData_Manager.h"
#include "game/world/TileEvent_Manager.h"
#include "game/world/UI_World_TileInfo_Manager.h"
#include "tests/game/world_fixture.h"

using namespace KelmDefine;

namespace {

class WorldEventsTest : public kelm::test::WorldTest {
protected:
    static UI_World_TileInfo_Manager& Info() { return *UI_World_TileInfo_Manager::instance; }
    // Taps a push button by name and waits out its press.
    void TapButton(const char* name) {
        ASSERT_TRUE(driver.TapOn(name)) << name;
        driver.RunFor(0.8); // the press, then a used marker's drop
    }
};

TEST_F(WorldEventsTest, EachEventChangesTheRunAsItsRowSays) {
    struct Case {
        TileEventType event;
        int castleHP, heroHP; // before
        int wantCastleHP, wantHeroHP, wantMoneyGain, wantNewCards;
    };
    // Fixture rows: Castle heals 20 %, Recovery 30 %, GetMoney gives 100, GetStr card 1001000;
    // the hero has 80 HP.
    for (Case c :
         {Case{TileEventType::Castle, 10, 50, 11, 66, 0, 0}, Case{TileEventType::Castle, 10, 0, 11, 0, 0, 0},
          Case{TileEventType::Recovery, 10, 70, 10, 80, 0, 0},
          Case{TileEventType::Recovery, 10, 0, 10, 0, 0, 0},
          Case{TileEventType::GetMoney, 10, 50, 10, 50, 100, 0},
          Case{TileEventType::GetStr, 10, 50, 10, 50, 0, 1},
          Case{TileEventType::CardEnchant, 10, 50, 10, 50, 0, 0}}) {
        SCOPED_TRACE(ToString(c.event) + " hero " + std::to_string(c.heroHP));
        StartMain();
        Tile& tile = Up(3);
        tile.InitTile(c.event, nullptr);
        Run().castleHP = c.castleHP;
        Run().HaveCharacterList[0].currentHP = c.heroHP;
        int money = Run().Money;
        size_t cards = Run().HaveCardList.size();
        int actions = Run().actionCount;
        World()->selectTile = &tile;
        TileEvent_Manager::instance->DoTileEvent(tile);
        driver.RunFor(0.4);
        EXPECT_EQ(Run().castleHP, c.wantCastleHP);
        EXPECT_EQ(Run().HaveCharacterList[0].currentHP, c.wantHeroHP);
        EXPECT_EQ(Run().Money - money, c.wantMoneyGain);
        EXPECT_EQ(Run().HaveCardList.size() - cards, static_cast<size_t>(c.wantNewCards));
        if (c.wantNewCards) {
            EXPECT_EQ(Run().HaveCardList.back().battleCard.cardDataIndex, 1001000);
        }
        EXPECT_TRUE(tile.tileData.isUsed);
        EXPECT_EQ(Run().actionCount, actions - 1);
        EXPECT_FALSE(World()->selectTile);
        engine::Runtime::Reset();
        Restore();
        WorldScenes::Register();
    }
}

TEST_F(WorldEventsTest, BattleAndCardTilesHandTheirWorkOnAndEndWhenItReturns) {
    int battleGroup = -1;
    std::vector<int> offered;
    int offeredGold = -1;
    std::function<void()> rewardEnd;
    WorldSeams::startBattle = [&](int group) {
        battleGroup = group;
        return true;
    };
    WorldSeams::openCardReward = [&](const std::vector<int>& cards, int gold, std::function<void()> end) {
        offered = cards;
        offeredGold = gold;
        rewardEnd = std::move(end);
    };
    StartMain();
    Tile& enemy = Down(1);
    World()->selectTile = &enemy;
    Info().ShowTileInfo();
    TileEvent_Manager::instance->DoTileEvent(enemy);
    EXPECT_EQ(battleGroup, enemy.tileData.enemyGroupIndex);
    EXPECT_FALSE(Info().IsShown());
    EXPECT_FALSE(enemy.tileData.isUsed); // until the battle is won
    TileEvent_Manager::instance->FinishTileEvent();
    driver.RunFor(0.4);
    EXPECT_TRUE(enemy.tileData.isUsed);
    EXPECT_EQ(Run().actionCount, 2);

    Tile& card = Up(3);
    card.InitTile(TileEventType::GetAttackCard, nullptr);
    World()->selectTile = &card;
    TileEvent_Manager::instance->DoTileEvent(card);
    EXPECT_EQ(offered.size(), 3u);
    EXPECT_EQ(offeredGold, 10); // Reward row 1
    ASSERT_TRUE(rewardEnd);
    driver.RunFor(0.4);
    EXPECT_FALSE(card.tileData.isUsed);
    rewardEnd();
    driver.RunFor(0.4);
    EXPECT_TRUE(card.tileData.isUsed);
}

TEST_F(WorldEventsTest, ATappedTileOpensItsWindowAndTheWindowSaysWhyItCannotBePlayed) {
    StartMain();
    Up(3).InitTile(TileEventType::GetMoney, nullptr);
    ASSERT_TRUE(engine::InputSimulator::TapOn(Up(3).GetObject()));
    driver.Step(2);
    ASSERT_TRUE(Info().IsShown());
    EXPECT_EQ(World()->selectTile.Get(), &Up(3));
    EXPECT_EQ(Info().label_Title->Text(), "Gold");
    EXPECT_EQ(Info().label_Desc->Text(), "Gain 100 gold.");
    EXPECT_GT(Info().widget_Select->Alpha(), 0.5f);
    // Another tile cannot be touched while the window is open.
    EXPECT_FALSE(World()->TileClickOpen());
    TapButton("ClickClose");
    EXPECT_FALSE(Info().IsShown());
    EXPECT_FALSE(World()->selectTile);
    EXPECT_TRUE(World()->TileClickOpen());

    // The last action may not go to gold while the castle is short; the window says which tiles
    // it may go to and why: the castle's HP against the enemy tiles left.
    const int enemies = World()->LiveEnemyCount();
    ASSERT_GT(enemies, 1);
    Run().actionCount = 1;
    for (auto [hp, expected] :
         {std::pair{1, "Only the boss: castle 1 HP against " + std::to_string(enemies) + " enemy tiles."},
          std::pair{enemies, "Only the castle or an enemy: castle " + std::to_string(enemies) +
                                 " HP against " + std::to_string(enemies) + " enemy tiles."}}) {
        Run().castleHP = hp;
        ASSERT_TRUE(engine::InputSimulator::TapOn(Up(3).GetObject()));
        driver.Step(2);
        EXPECT_LT(Info().widget_Select->Alpha(), 0.01f);
        EXPECT_EQ(Info().label_Selected->Text(), expected);
        TapButton("ClickClose");
    }

    Run().actionCount = 3;
    Run().castleHP = 10;
    ASSERT_TRUE(engine::InputSimulator::TapOn(Up(3).GetObject()));
    driver.Step(2);
    int money = Run().Money;
    TapButton("ClickSelect");
    EXPECT_EQ(Run().Money, money + 100);
    EXPECT_FALSE(Info().IsShown());
    EXPECT_TRUE(Up(3).tileData.isUsed);

    ASSERT_TRUE(engine::InputSimulator::TapOn(Up(3).GetObject()));
    driver.Step(2);
    EXPECT_EQ(Info().label_Selected->Text(), "This tile has been used.");
    TapButton("ClickClose");

    // A long name stays clear of the Close button beside it.
    Up(4).InitTile(TileEventType::GetStr, nullptr);
    ASSERT_TRUE(engine::InputSimulator::TapOn(Up(4).GetObject()));
    driver.Step(2);
    ASSERT_EQ(Info().label_Title->Text(), "Altar of Strength");
    auto* close = Info().OBJ_Close->GetComponentInChildren<engine::SpriteWidget>();
    ASSERT_NE(close, nullptr);
    float titleRight = Info().label_Title->WorldCorners()[2].x;
    EXPECT_LT(titleRight, close->WorldCorners()[0].x);
}

// The boss tile of the last act says that its fall ends the run, whichever boss it holds; earlier
// acts' bosses lead on.
TEST_F(WorldEventsTest, TheLastActsBossTileSaysItEndsTheRun) {
    StartMain();
    Tile& boss = Up(0);
    ASSERT_TRUE(TileEventData_Manager::IsEnemyBoss(boss.tileData.tileEventType));
    for (auto [act, ends] : {std::pair{1, false}, std::pair{World_Manager::LastAct - 1, false},
                             std::pair{World_Manager::LastAct, true}}) {
        Run().act = act;
        World()->selectTile = &boss;
        Info().ShowTileInfo();
        EXPECT_EQ(Info().label_Desc->Text() == "Fight the last boss. Winning ends the run.", ends)
            << "act " << act;
        Info().ClickClose();
    }
}

TEST_F(WorldEventsTest, OneScreenClosingDoesNotOpenTheBoardUnderAnotherStillOpen) {
    StartMain();
    World()->selectTile = &Down(2);
    Info().ShowTileInfo();
    // A screen that sets the plain flag back on as it closes (a message window, say).
    World()->isTileClickAble = true;
    EXPECT_FALSE(World()->TileClickOpen());
    Info().ClickClose();
    EXPECT_TRUE(World()->TileClickOpen());
}

} // namespace

namespace {

TEST_F(WorldEventsTest, AnEnemyTileWithoutABattleToStartLeavesTheBoardUsable) {
    StartMain(); // the main scene holds no battle here
    ASSERT_TRUE(engine::InputSimulator::TapOn(Down(1).GetObject()));
    driver.Step(2);
    ASSERT_TRUE(Info().IsShown());
    TapButton("ClickSelect");
    EXPECT_TRUE(Info().IsShown());
    EXPECT_FALSE(Down(1).tileData.isUsed);
    TapButton("ClickClose");
    EXPECT_FALSE(World()->selectTile);
    EXPECT_TRUE(World()->TileClickOpen());
}

} // namespace
