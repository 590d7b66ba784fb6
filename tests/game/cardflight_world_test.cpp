// Cards gained on the world map (a card tile's pick, a stat tile's card, a purchase) fly as battle
// card views from the world panel into the top bar's deck counter, where they land and go back to
// their pool. The card is the run's from the moment the flight starts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/battle_ui/UI_Battle_CardDummy.h"
#include "game/battle_ui/UI_Reward_Card.h"
#include "game/battle_ui/UI_Reward_Card_Manager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/RewardData_Manager.h"
#include "game/world/Tile.h"
#include "game/world/UI_Shop_Card.h"
#include "game/world/UI_Shop_Manager.h"
#include "game/world/UI_Top_Manager.h"
#include "game/world/UI_World_TileInfo_Manager.h"
#include "tests/game/battlescreen_fixture.h"

using namespace KelmDefine;

namespace {

class WorldCardFlightTest : public kelm::test::BattleScreenTest {
protected:
    static PlayerData& Run() { return DataManager::playerData; }
    static UI_Top_Manager& Top() { return *UI_Top_Manager::instance; }

    // The one battle card view that carries a card, if any.
    static UI_Battle_Card* Flying() {
        UI_Battle_Card* found = nullptr;
        for (UI_Battle_Card* v : engine::Object::Find("UI Root")->GetComponentsInChildren<UI_Battle_Card>())
            if (v->battleCard) found = v;
        return found;
    }
    void TapAndWait(engine::Object& o) {
        ASSERT_TRUE(engine::InputSimulator::TapOn(o)) << o.Name();
        driver.RunFor(0.35); // the button's press time
    }
    // Opens the event on the upper tile i the way the player does.
    void PlayTile(TileEventType type, int tile) {
        ASSERT_TRUE(driver.RunUntil([] { return World_Manager::instance->TileClickOpen(); }, 10));
        Tile& t = *World_Manager::instance->tilesList_Up[static_cast<size_t>(tile)];
        t.InitTile(type, nullptr);
        ASSERT_TRUE(engine::InputSimulator::TapOn(t.GetObject()));
        driver.Step(2);
        ASSERT_TRUE(driver.TapOn("ClickSelect"));
        driver.RunFor(0.35);
    }
};

TEST_F(WorldCardFlightTest, AGainedCardFliesIntoTheDeckCounterAndLands) {
    StartMain();
    GameManager::gameState = GameState::World;
    struct Source {
        const char* name;
        std::function<int()> gain; // gains one card the player's way; gives its row
    };
    const Source sources[] = {
        {"CardTilePick",
         [this] {
             std::vector<int> offer = DataManager::CardData_Manager().GetRewardCardIndex(
                 DataManager::RewardData_Manager().GetRewardData(4), 3);
             WorldSeams::openCardReward(offer, 15, [] {});
             driver.RunFor(0.5);
             auto& panel = *UI_Reward_Card_Manager::instance;
             TapAndWait(panel.rewardCardList[1]->GetObject());
             EXPECT_TRUE(driver.TapOn("Click_ButtonSelect"));
             driver.RunFor(0.35);
             return offer[1];
         }},
        {"StatTile",
         [this] {
             PlayTile(TileEventType::GetStr, 3);
             return 1001000;
         }},
        {"Purchase",
         [this] {
             PlayTile(TileEventType::CardShop, 2);
             EXPECT_TRUE(driver.RunUntil(
                 [] { return UI_Shop_Manager::instance && !UI_Shop_Manager::instance->shopCardList.empty(); },
                 5));
             driver.Step(2);
             UI_Shop_Card& offer = *UI_Shop_Manager::instance->shopCardList.front();
             const int row = offer.battleCard.cardDataIndex;
             Run().Money = 1000;
             TapAndWait(*offer.GetObject().FindChild("Click"));
             return row;
         }},
    };
    for (const Source& source : sources) {
        SCOPED_TRACE(source.name);
        const size_t owned = Run().HaveCardList.size();
        const int row = source.gain();
        ASSERT_FALSE(HasFatalFailure());

        // Owned as the flight starts; the counter the player sees shows it.
        ASSERT_EQ(Run().HaveCardList.size(), owned + 1);
        EXPECT_EQ(Run().HaveCardList.back().battleCard.cardDataIndex, row);
        EXPECT_EQ(Top().dummy_HaveCard->label_Count->Text(), std::to_string(owned + 1));
        UI_Battle_Card* view = Flying();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->battleCard->cardDataIndex, row);
        engine::Ref<UI_Battle_Card> ref(view);

        // It ends its flight on the deck counter, then goes back to its pool.
        const engine::Vec3 target = Top().dummy_HaveCard->GetTransform().Position();
        const engine::Vec3 start = view->GetTransform().Position();
        engine::Vec3 last = start;
        for (int frame = 0; frame < 120 && ref && ref->GetObject().ActiveSelf(); ++frame) {
            last = ref->GetTransform().Position();
            driver.Step(1);
        }
        ASSERT_TRUE(ref);
        EXPECT_FALSE(ref->GetObject().ActiveSelf());
        EXPECT_FALSE(ref->battleCard);
        auto dist = [](engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); };
        EXPECT_LT(dist(last, target), 0.25f * dist(start, target));
        // Outside a battle the landing adds it to no battle pile.
        EXPECT_TRUE(Cards().SealDummyList.empty());
        EXPECT_EQ(Run().HaveCardList.size(), owned + 1);
        EXPECT_EQ(Top().dummy_HaveCard->label_Count->Text(), std::to_string(owned + 1));
    }
}

// A tap on a battle tile in the moments after a stat tile's card is gained (the stat tile's action
// still being spent, the card growing and then flying into the deck) is never lost: the board
// takes it as soon as it is open again. When that spend ends the phase, the board is dealt anew
// and the tap is let go with the old board.
TEST_F(WorldCardFlightTest, ATapRightAfterAStatCardIsTakenOnceTheBoardIsOpen) {
    StartMain();
    GameManager::gameState = GameState::World;
    struct Case {
        const char* name;
        int frames; // after the card is gained
        int actionsLeft;
        bool taken;
    };
    const Case cases[] = {
        {"in the frame of the gain", 0, 3, true},
        {"a frame later", 1, 3, true},
        {"as the used marker drops", 6, 3, true},
        {"as the marker lands", 11, 3, true},
        {"with the board open, the card growing", 20, 3, true},
        {"with the card flying into the deck", 40, 3, true},
        {"while the spend ends the phase", 6, 1, false},
    };
    UI_World_TileInfo_Manager& info = *UI_World_TileInfo_Manager::instance;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(driver.RunUntil(
            [] { return World_Manager::instance->TileClickOpen() && !World_Manager::instance->IsBusy(); },
            10));
        World_Manager& world = *World_Manager::instance;
        Run().actionCount = c.actionsLeft;
        Run().castleHP = 20; // every tile may be played with the last action
        Tile& stat = *world.tilesList_Up[3];
        stat.InitTile(TileEventType::GetStr, nullptr);
        Tile& battle = *world.tileList_Down[2];
        battle.InitTile(TileEventType::Enemy_Normal_Zombie, nullptr);
        ASSERT_TRUE(engine::InputSimulator::TapOn(stat.GetObject()));
        driver.Step(2);
        const size_t owned = Run().HaveCardList.size();
        ASSERT_TRUE(driver.TapOn("ClickSelect"));
        ASSERT_TRUE(driver.RunUntil([owned] { return Run().HaveCardList.size() > owned; }, 2));
        driver.Step(c.frames);
        ASSERT_TRUE(engine::InputSimulator::TapOn(battle.GetObject()));
        const bool opened = driver.RunUntil([&] { return info.IsShown(); }, 1.5);
        EXPECT_EQ(opened, c.taken);
        if (opened) {
            EXPECT_EQ(world.selectTile.Get(), &battle);
            ASSERT_TRUE(driver.TapOn("ClickClose"));
            ASSERT_TRUE(driver.RunUntil([&] { return !info.IsShown(); }, 2));
        } else {
            // The phase end deals the board anew and opens it with nothing selected.
            ASSERT_TRUE(driver.RunUntil([&] { return world.TileClickOpen() && !world.IsBusy(); }, 20));
            EXPECT_FALSE(info.IsShown());
            EXPECT_FALSE(world.selectTile);
        }
        driver.RunFor(1);
    }
}

} // namespace
