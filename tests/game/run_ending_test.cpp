// A won run is over: whichever way the player leaves the last boss's result or the ending, the
// title never offers to continue it (its last save was written before that boss).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/save/SaveStore.h"
#include "game/battle/Battle_Manager.h"
#include "game/data/DataManager.h"
#include "game/world/Tile.h"
#include "game/world/UI_Top_Manager.h"
#include "game/world/UI_World_Manager.h"
#include "game/world/World_Manager.h"
#include "tests/game/run_fixture.h"

namespace {

using kelm::test::RunPlayer;

class RunEndingTest : public kelm::test::RunTest {
protected:
    // A run saved on the board of the last act, as the world map saves it before its boss.
    bool SavedOnTheLastAct() {
        if (!Boot()) return false;
        RunPlayer player(driver, 5);
        if (!player.NewGame()) return false;
        DataManager::playerData.act = 3;
        UI_Top_Manager::instance->UpdateAct();
        DataManager::SavePlayer();
        return true;
    }
    // The boss fought from its tile and beaten, up to its result screen.
    bool BossBeaten() {
        Tile& boss = *World_Manager::instance->tilesList_Up[0];
        if (!Tap(boss.GetObject(), 0.3) || !Tap("ClickSelect")) return false;
        if (!WaitFor(
                [] {
                    Battle_Manager* b = Battle_Manager::instance.Get();
                    return b && b->battleState == Battle_Manager::BattleState::MyTurn &&
                           Shown("ClickTurnEnd");
                },
                20))
            return false;
        // As its last blow would end it.
        Battle_Manager::instance->BattleEnd(true);
        return WaitFor([] { return Shown("ClickOK"); }, 10);
    }
    // The result closed (its rewards left behind), up to the ending's own button.
    bool EndingShown() {
        if (!Tap("ClickOK", 1.2)) return false;
        if (Shown("ButtonYes") && !Tap("ButtonYes", 1.0)) return false;
        return WaitFor([] { return Shown("ClickEndingToTitle"); }, 20);
    }
    // The game closed and started again, the save files kept.
    bool StartedAgain() {
        Restart();
        return Boot();
    }
};

TEST_F(RunEndingTest, NoWayOutOfAWonRunLeavesItToContinue) {
    struct Way {
        const char* name;
        bool atTheEnding; // left from the ending; else from the boss's result screen
        std::function<bool()> leave;
    };
    const Way ways[] = {
        {"the ending's button", true, [this] { return Tap("ClickEndingToTitle", 1); }},
        {"a language change", true,
         [this] {
             return Tap("ClickSetting") && Tap("ClickLangaugeChange") && Tap("ClickLangauge_0") &&
                    WaitFor([] { return Shown("ButtonYes"); }, 3) && Tap("ButtonYes", 1);
         }},
        {"the window closed at the ending", true, [this] { return StartedAgain(); }},
        {"the window closed at the result", false, [this] { return StartedAgain(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Restart();
        kelm::test::ClearGameSaves();
        ASSERT_TRUE(SavedOnTheLastAct());
        ASSERT_TRUE(BossBeaten());
        if (way.atTheEnding) {
            ASSERT_TRUE(EndingShown());
        }
        ASSERT_TRUE(way.leave());
        ASSERT_TRUE(WaitFor([] { return Shown("ClickNewGame"); }, 10));
        EXPECT_FALSE(Shown("ClickContinue"));
        EXPECT_FALSE(engine::SaveStore::Exists(DataManager::PlayerFile));
    }
}

} // namespace
