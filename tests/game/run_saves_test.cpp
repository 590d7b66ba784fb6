// The run save as a player meets it: the last save comes back after a lost battle, Continue after
// quitting in the middle of a phase gives the same board, and a process killed while saving
// leaves the last good save loadable.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Label.h"
#include "game/common/GameManager.h"
#include "game/common/UI_Common_Manager.h"
#include "game/common/UI_PopMessageWindow.h"
#include "game/data/DataManager.h"
#include "game/data/TileEventData_Manager.h"
#include "game/scenes/WorldScenes.h"
#include "game/text/StringData_Manager.h"
#include "game/world/Tile.h"
#include "game/world/World_Manager.h"
#include "tests/game/run_fixture.h"

namespace {

using kelm::test::RunPlayer;
using kelm::test::ToText;
using KelmDefine::TileEventType;

class RunSavesTest : public kelm::test::RunTest {
protected:
    static PlayerData Saved() {
        PlayerData saved;
        EXPECT_TRUE(engine::SaveStore::Load(DataManager::PlayerFile, saved, PlayerData()));
        return saved;
    }
    // What the board shows, tile by tile: event, used, enemy group.
    static std::string Board() {
        std::string text;
        World_Manager& world = *World_Manager::instance;
        for (const auto* line : {&world.tilesList_Up, &world.tileList_Down}) {
            for (const engine::Ref<Tile>& tile : *line) {
                if (!tile || !tile->GetObject().ActiveInHierarchy()) {
                    text += "- ";
                    continue;
                }
                text += std::string(KelmDefine::ToString(tile->tileData.tileEventType)) +
                        (tile->tileData.isUsed ? "*" : "") + ":" +
                        std::to_string(tile->tileData.enemyGroupIndex) + " ";
            }
            text += "| ";
        }
        return text;
    }
    // Plays tiles that are neither battles nor the last action until one has been used.
    bool UseOneQuietTile(RunPlayer& player) {
        int before = DataManager::playerData.actionCount;
        player.chooseTile = [](RunPlayer& p, const std::vector<Tile*>& tiles) -> Tile* {
            std::vector<Tile*> quiet;
            for (Tile* t : tiles)
                if (!TileEventData_Manager::IsEnemyEventType(t->tileData.tileEventType) &&
                    t->tileData.tileEventType != TileEventType::Castle)
                    quiet.push_back(t);
            return quiet.empty() ? nullptr
                                 : quiet[static_cast<size_t>(p.Random(static_cast<int>(quiet.size())))];
        };
        for (int i = 0; i < 100 && DataManager::playerData.actionCount == before; ++i)
            if (player.Move() != RunPlayer::Outcome::Playing) return false;
        return DataManager::playerData.actionCount == before - 1 && WaitForBoard();
    }
};

TEST_F(RunSavesTest, ContinueAfterQuittingMidPhaseGivesTheSameBoardAndCounters) {
    ASSERT_TRUE(Boot());
    RunPlayer player(driver, 7);
    ASSERT_TRUE(player.NewGame());
    ASSERT_TRUE(UseOneQuietTile(player)) << player.Trail();
    ASSERT_GT(DataManager::playerData.actionCount, 0);
    const std::string board = Board();
    const std::string run = ToText(DataManager::playerData);
    EXPECT_EQ(ToText(Saved()), run) << "the used tile was saved";

    Restart(); // the process ends here
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Tap("ClickContinue"));
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(ToText(DataManager::playerData), run);
}

TEST_F(RunSavesTest, EquipmentPutOnAtRestIsStillWornAfterARestart) {
    ASSERT_TRUE(Boot());
    RunPlayer player(driver, 7);
    ASSERT_TRUE(player.NewGame());
    ASSERT_TRUE(WaitForBoard());
    // The run owns a cap it does not wear, saved with the board.
    PlayerData& run = DataManager::playerData;
    PlayerData::HaveEquip cap;
    cap.haveIndex = run.equipCount++;
    cap.equipDataIndex = 5001;
    run.HaveEquipItemList.push_back(cap);
    World_Manager::instance->SaveTileToPlayerData();

    // Put on in the inventory by taps, and the game quit right after the close.
    ASSERT_TRUE(Tap("ClickButtonInventory", 1));
    ASSERT_TRUE(
        WaitFor([] { return Shown("EquipItem_" + std::to_string(DataManager::playerData.equipCount - 1)); }));
    ASSERT_TRUE(Tap("EquipItem_" + std::to_string(cap.haveIndex)));
    ASSERT_TRUE(Tap("ClickEquip"));
    ASSERT_TRUE(Tap("Close", 1));
    ASSERT_EQ(run.HaveCharacterList.at(0).equipHaveIndex[0], cap.haveIndex);
    ASSERT_TRUE(WaitForBoard());
    const std::string dressed = ToText(run);

    Restart();
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Tap("ClickContinue"));
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(DataManager::playerData.HaveCharacterList.at(0).equipHaveIndex[0], cap.haveIndex);
    EXPECT_EQ(ToText(DataManager::playerData), dressed);
}

TEST_F(RunSavesTest, ReloadAfterALostBattleRestoresTheLastSave) {
    ASSERT_TRUE(Boot());
    RunPlayer player(driver, 11);
    ASSERT_TRUE(player.NewGame());
    ASSERT_TRUE(UseOneQuietTile(player)) << player.Trail();
    const std::string board = Board();
    const std::string run = ToText(Saved());

    // A battle lost by ending every turn without a card: the hero's HP and the deck change in
    // the fight, none of it saved.
    player.chooseTile = [](RunPlayer&, const std::vector<Tile*>& tiles) -> Tile* {
        for (Tile* t : tiles)
            if (TileEventData_Manager::IsEnemyEventType(t->tileData.tileEventType)) return t;
        return nullptr;
    };
    player.fight = FightByTouch(/*passive=*/true);
    ASSERT_EQ(player.Play(), RunPlayer::Outcome::Lost) << player.Trail();
    EXPECT_EQ(DataManager::playerData.HaveCharacterList.at(0).currentHP, 0);
    ASSERT_TRUE(WaitFor([] { return Shown("ClickButtonGoLastSave"); }, 8));

    ASSERT_TRUE(Tap("ClickButtonGoLastSave"));
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(ToText(DataManager::playerData), run);
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(GameManager::gameState, KelmDefine::GameState::World);
}

// The run as a later version of the game might keep it: a field added, filled from the run's
// own record when an older file is read.
struct GrownRun : PlayerData {
    static constexpr uint32_t SaveVersion = 2;
    using SavePrevious = PlayerData;
    static GrownRun SaveUpgrade(PlayerData&& old) {
        GrownRun run;
        static_cast<PlayerData&>(run) = std::move(old);
        run.heroesEverOwned = static_cast<int>(run.HaveCharacterList.size());
        return run;
    }
    int heroesEverOwned = 0;
    template <class V> void Visit(V& v) {
        PlayerData::Visit(v);
        v("heroesEverOwned", heroesEverOwned);
    }
};

// A run saved by the game as it was before records carried versions: Continue offers it and it
// plays on, and a grown run record still reads it.
TEST_F(RunSavesTest, ARunSavedBeforeRecordsHadVersionsIsContinued) {
    const std::filesystem::path fixture = std::string(KELM_FIXTURE_DIR) + "/saves/PlayerData.sav";
    const std::filesystem::path file = engine::SaveStore::PathOf(DataManager::PlayerFile);
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::copy_file(fixture, file);

    GrownRun grown;
    ASSERT_TRUE(engine::SaveStore::Load(DataManager::PlayerFile, grown, GrownRun()));
    EXPECT_EQ(grown.heroesEverOwned, 1);
    ASSERT_TRUE(engine::SaveStore::Save(DataManager::PlayerFile, grown));
    GrownRun again;
    ASSERT_TRUE(engine::SaveStore::Load(DataManager::PlayerFile, again, GrownRun()));
    EXPECT_EQ(ToText(static_cast<PlayerData&>(again)), ToText(static_cast<PlayerData&>(grown)));
    EXPECT_EQ(again.heroesEverOwned, 1);

    std::filesystem::copy_file(fixture, file, std::filesystem::copy_options::overwrite_existing);
    const std::string run = ToText(Saved());
    EXPECT_EQ(ToText(static_cast<PlayerData&>(grown)), run);
    CommonData seen;
    seen.isViewTutorial = true; // no tutorial over the board
    ASSERT_TRUE(engine::SaveStore::Save(DataManager::CommonFile, seen));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Shown("ClickContinue"));
    ASSERT_TRUE(Tap("ClickContinue"));
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(ToText(DataManager::playerData), run);
}

// A save of the board that cannot be written (the disk is full) is told over the board, and the
// last good save stays whole.
TEST_F(RunSavesTest, AFailedSaveOnTheBoardIsToldAndTheLastSaveStays) {
    ASSERT_TRUE(Boot());
    RunPlayer player(driver, 7);
    ASSERT_TRUE(player.NewGame());
    ASSERT_TRUE(WaitForBoard());
    const std::filesystem::path file = engine::SaveStore::PathOf(DataManager::PlayerFile);
    const std::string before = ToText(Saved());
    std::filesystem::path temp = file;
    temp += ".tmp";
    std::filesystem::create_symlink("/dev/full", temp);

    engine::Log::SetEcho(false);
    engine::LogCapture log;
    (void)UseOneQuietTile(player); // the tile's save fails; the notice holds the board
    engine::SaveStore::Flush();
    UI_PopMessageWindow* window = UI_Common_Manager::instance->PopMessageWindow.Get();
    ASSERT_TRUE(WaitFor([&] { return window->IsShown(); }, 2));
    EXPECT_EQ(
        window->label_Comment->Text(),
        DataManager::StringData_Manager().GetString(
            KelmDefine::StringType::Message, std::string_view(UI_PopMessageWindow::SaveFailedKey), nullptr));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("No space left on device"));
    driver.RunFor(0.6);
    ASSERT_TRUE(Tap(*window->GetObject().FindDescendant("ButtonOK")));
    EXPECT_TRUE(WaitForBoard());
    engine::Log::SetEcho(true);

    std::filesystem::remove(temp);
    EXPECT_EQ(ToText(Saved()), before);
}

// Temporary files of saves killed before their rename go at start-up, with one line; the saves
// themselves stay.
TEST_F(RunSavesTest, StartUpRemovesTheTemporaryFilesOfKilledSaves) {
    DataManager::Build();
    DataManager::playerData.Init();
    DataManager::SavePlayer();
    const std::string run = ToText(Saved());
    const std::filesystem::path folder = engine::SaveStore::Folder();
    for (const char* name : {"PlayerData.sav.tmp", "SettingData.sav.tmp"})
        std::ofstream(folder / name) << "half a save";
    DataManager::Reset();

    engine::LogCapture log;
    ASSERT_TRUE(Boot());
    EXPECT_FALSE(std::filesystem::exists(folder / "PlayerData.sav.tmp"));
    EXPECT_FALSE(std::filesystem::exists(folder / "SettingData.sav.tmp"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("PlayerData.sav.tmp, SettingData.sav.tmp"));
    EXPECT_EQ(ToText(Saved()), run);
}

// A child process saves the run over and over, each time with more gold, and is killed at a
// different moment each round. The save that is left always loads, holds one whole record, and
// nothing was put aside as damaged.
TEST_F(RunSavesTest, AProcessKilledWhileSavingLeavesTheLastGoodSave) {
    DataManager::Build();
    DataManager::playerData.Init();
    DataManager::playerData.Money = 0;
    DataManager::SavePlayer();
    const std::filesystem::path folder = engine::SaveStore::Folder();
    int lastSeen = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int money = lastSeen + 1;; ++money) {
                DataManager::playerData.Money = money;
                DataManager::SavePlayer();
            }
        }
        usleep(static_cast<useconds_t>(1000 + round * 1700));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        PlayerData loaded;
        ASSERT_TRUE(engine::SaveStore::Load(DataManager::PlayerFile, loaded, PlayerData()));
        EXPECT_GE(loaded.Money, lastSeen);
        PlayerData expected = DataManager::playerData;
        expected.Money = loaded.Money;
        EXPECT_EQ(ToText(loaded), ToText(expected)) << "a whole record, not a mix of two";
        lastSeen = loaded.Money;
        ASSERT_TRUE(DataManager::LoadPlayer()) << "the game itself takes it";
        DataManager::playerData = expected;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos) << entry.path();
    }
    EXPECT_GT(lastSeen, 0) << "the child never finished a save";
}

} // namespace
