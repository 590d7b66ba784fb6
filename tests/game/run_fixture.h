#pragma once
// Shared set-up of the whole-run tests: the game from its first scene, a seeded player who fights
// on the battle screen by touch, and the checks a player would make whenever the board waits for a touch: the
// world bar and the HUD show the run as it is, and the run save holds exactly what is in memory
// and passes the checks a continued run must pass.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Label.h"
#include "game/battle_ui/UI_Battle_CardDummy.h"
#include "game/common/GameManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/WorldScenes.h"
#include "game/world/UI_Top_Manager.h"
#include "game/world/UI_World_Manager.h"
#include "game/world/UI_World_TileInfo_Manager.h"
#include "game/world/WorldText.h"
#include "game/world/World_Manager.h"
#include "tests/support/BattlePlayer.h"
#include "tests/support/GameTest.h"
#include "tests/support/RunPlayer.h"
#include "tests/support/RunText.h"

namespace kelm::test {

class RunTest : public GameTest {
protected:
    // Fights every battle on the battle screen by touch; the rules it saw broken are kept.
    std::function<bool(RunPlayer&)> FightByTouch(bool passive = false) {
        return [this, passive](RunPlayer& p) {
            BattlePlayer battle(p);
            battle.passive = passive;
            bool ended = battle.Fight();
            cardsPlayed += battle.CardsPlayed();
            for (const std::string& line : battle.Problems())
                ADD_FAILURE() << line;
            return ended;
        };
    }
    int cardsPlayed = 0;

    // No error reached the log: every failure the game recovers from still says so there.
    static void ExpectNoErrors(const engine::LogCapture& log) {
        for (const engine::LogCapture::Entry& e : log.Entries())
            EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
    }

    // What a player sees of the run while the board waits, and the save behind it.
    static void ExpectBoardTrue(const std::string& when) {
        SCOPED_TRACE(when);
        const PlayerData& run = DataManager::playerData;
        UI_World_Manager& hud = *UI_World_Manager::instance;
        EXPECT_EQ(hud.label_Money->Text(), WorldText::Grouped(run.Money));
        EXPECT_EQ(hud.dummy_HaveCard->label_Count->Text(), std::to_string(run.HaveCardList.size()));
        EXPECT_EQ(hud.label_CastleHP->Text(), std::to_string(run.castleHP));
        EXPECT_EQ(hud.label_ActionCount->Text(), std::to_string(run.actionCount));
        EXPECT_EQ(UI_Top_Manager::instance->label_Money->Text(), WorldText::Grouped(run.Money));
        PlayerData saved;
        ASSERT_TRUE(engine::SaveStore::Load(DataManager::PlayerFile, saved, PlayerData()));
        EXPECT_EQ(ToText(saved), ToText(run)) << "the save holds the run as the board shows it";
        EXPECT_EQ(DataManager::WhyUnusable(saved), "") << "the game continues every save it writes";
    }
    static bool BoardWaits() {
        World_Manager* world = World_Manager::instance.Get();
        UI_World_TileInfo_Manager* info = UI_World_TileInfo_Manager::instance.Get();
        return world && world->IsMapReady() && world->TileClickOpen() && !world->IsBusy() &&
               GameManager::gameState == KelmDefine::GameState::World && !RunPlayer::Shown("ClickOK") &&
               !(info && info->IsShown());
    }

    // Plays to the end, checking the board every time it waits for a tile.
    RunPlayer::Outcome PlayChecked(RunPlayer& player, int maxMoves = 4000) {
        for (int i = 0; i < maxMoves; ++i) {
            if (BoardWaits()) ExpectBoardTrue("move " + std::to_string(i));
            if (::testing::Test::HasFailure()) return RunPlayer::Outcome::Stuck;
            RunPlayer::Outcome outcome = player.Move();
            if (outcome != RunPlayer::Outcome::Playing) return outcome;
        }
        return RunPlayer::Outcome::Playing;
    }
};

} // namespace kelm::test
