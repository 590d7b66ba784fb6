// A run played by taps only: tiles, their windows, a shop, battles (won by a stand-in for the
// battle screen), phase ends, and the boss that opens the next act.
#include <gtest/gtest.h>

#include "engine/ui/InputSimulator.h"
#include "game/data/TileEventData_Manager.h"
#include "game/world/TileEvent_Manager.h"
#include "game/world/UI_Shop_Manager.h"
#include "game/world/UI_World_TileInfo_Manager.h"
#include "tests/game/world_fixture.h"

using namespace KelmDefine;
using TE = TileEventData_Manager;

namespace {

class WorldRunTest : public kelm::test::WorldTest {};

TEST_F(WorldRunTest, FromANewBoardThroughShopsBattlesAndPhaseEndsToTheNextAct) {
    int battles = 0, rewards = 0;
    bool inBattle = false;
    WorldSeams::startBattle = [&](int) {
        ++battles;
        inBattle = true;
        World_Manager::instance->SetView(false);
        return true;
    };
    WorldSeams::openCardReward = [&](const std::vector<int>&, int, std::function<void()> end) {
        ++rewards;
        end();
    };
    StartMain();
    Run().castleHP = 60;
    int phaseEnds = 0;
    int lastTurn = Run().totalTurnCount;
    for (int step = 0; step < 40 && Run().act == 1; ++step) {
        ASSERT_TRUE(Settle());
        if (Run().totalTurnCount != lastTurn) {
            ++phaseEnds;
            lastTurn = Run().totalTurnCount;
        }
        // The boss once a phase has ended; before, the first playable tile that is not the boss.
        Tile* pick = nullptr;
        if (phaseEnds > 0) pick = &Up(0);
        for (int i = 0; i < 4 && !pick; ++i)
            for (Tile* t : {&Down(i), &Up(i)})
                if (!pick && t != &Up(0) && World()->CheckPickRule(*t) == World_Manager::PickResult::Playable)
                    pick = t;
        ASSERT_NE(pick, nullptr);
        TileEventType type = pick->tileData.tileEventType;
        SCOPED_TRACE(ToString(type));
        ASSERT_TRUE(engine::InputSimulator::TapOn(pick->GetObject()));
        driver.Step(2);
        ASSERT_TRUE(UI_World_TileInfo_Manager::instance->IsShown());
        ASSERT_TRUE(driver.TapOn("ClickSelect"));
        driver.RunFor(0.5);
        if (type == TileEventType::CardShop || type == TileEventType::EquipShop) {
            ASSERT_TRUE(driver.RunUntil([] { return UI_Shop_Manager::instance.Get() != nullptr; }, 3));
            driver.Step(2);
            ASSERT_TRUE(driver.TapOn("ClickMe"));
            driver.RunFor(0.5);
        }
        if (TE::IsEnemyEventType(type)) {
            ASSERT_TRUE(inBattle);
            // What the battle's clean-up does after a won battle closes its result screen.
            inBattle = false;
            World()->Init();
            TileEvent_Manager::instance->FinishTileEvent();
        }
        driver.RunFor(0.4);
    }
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Run().act, 2);
    EXPECT_GE(phaseEnds, 1);
    EXPECT_GE(battles, 1);
    EXPECT_TRUE(World()->TileClickOpen());
    ASSERT_TRUE(DataManager::LoadPlayer());
    EXPECT_EQ(Run().act, 2);
    (void)rewards;
}

} // namespace
