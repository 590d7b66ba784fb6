// The run save as a player meets it: the last save comes back after a lost battle, Continue after
// quitting in the middle of a phase gives the same board, and a process killed while saving
// leaves the last good save loadable.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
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
#include "game/shell/Title_Manager.h"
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

// A language change in a battle asks with a question that says the battle will start again, and
// it does: Continue on the title brings back the run and the board as they were saved before the
// battle, its tile still to be fought (the hero's HP the battle had taken is back).
TEST_F(RunSavesTest, ALanguageChangeInABattleSaysTheBattleStartsAgainAndItDoes) {
    ASSERT_TRUE(Boot());
    RunPlayer player(driver, 11);
    ASSERT_TRUE(player.NewGame());
    ASSERT_TRUE(WaitForBoard());
    const std::string board = Board();
    const std::string run = ToText(Saved());
    Tile* enemy = nullptr; // a tile's battle, not the boss's (the first tile of the upper line)
    const World_Manager& world = *World_Manager::instance;
    for (const auto* line : {&world.tilesList_Up, &world.tileList_Down})
        for (const engine::Ref<Tile>& tile : *line)
            if (!enemy && tile && tile != world.tilesList_Up[0] &&
                TileEventData_Manager::IsEnemyEventType(tile->tileData.tileEventType))
                enemy = tile.Get();
    ASSERT_NE(enemy, nullptr) << board;
    ASSERT_TRUE(Tap(enemy->GetObject(), 0.3) && Tap("ClickSelect"));
    ASSERT_TRUE(WaitFor([] { return GameManager::gameState == KelmDefine::GameState::Battle; }, 10));
    driver.RunFor(2);
    DataManager::playerData.HaveCharacterList.at(0).currentHP -= 7; // as a blow in the fight does

    ASSERT_TRUE(Tap("ClickSetting") && Tap("ClickLangaugeChange") && Tap("ClickLangauge_2"));
    ASSERT_TRUE(WaitFor([] { return Shown("ButtonYes"); }, 3));
    const engine::Label& question = *UI_Common_Manager::instance->PopMessageWindow->label_Comment;
    EXPECT_EQ(question.Text(), DataManager::StringData_Manager().GetString(
                                   KelmDefine::StringType::Message, "ChangeLanguageInBattle", nullptr));
    ASSERT_TRUE(Tap("ButtonYes", 1));
    ASSERT_TRUE(WaitFor([] { return Shown("ClickContinue"); }, 10));
    ASSERT_TRUE(Tap("ClickContinue"));
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(DataManager::LanguageIndex(), 2);
    EXPECT_EQ(GameManager::gameState, KelmDefine::GameState::World);
    EXPECT_EQ(ToText(DataManager::playerData), run);
    EXPECT_EQ(Board(), board);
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
    EXPECT_EQ(window->label_Comment->Text(),
              DataManager::StringData_Manager().GetString(
                  KelmDefine::StringType::Message,
                  std::string_view(UI_PopMessageWindow::SaveFailedNoSpaceKey), nullptr));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("No space left on device"));
    driver.RunFor(0.6);
    ASSERT_TRUE(Tap(*window->GetObject().FindDescendant("ButtonOK")));
    EXPECT_TRUE(WaitForBoard());
    engine::Log::SetEcho(true);

    std::filesystem::remove(temp);
    EXPECT_EQ(ToText(Saved()), before);
}

// A run save that is there but cannot be read is told at the title, never offered for Continue,
// and never written over by the new run started instead.
TEST_F(RunSavesTest, ARunSaveThatCannotBeReadIsToldOnceAndNeverWrittenOver) {
    const std::filesystem::path file = engine::SaveStore::PathOf(DataManager::PlayerFile);
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::create_symlink(file.filename(), file); // a link to itself: no one can read it
    engine::Log::SetEcho(false);
    engine::LogCapture log;
    ASSERT_TRUE(Boot());
    UI_PopMessageWindow* window = Title_Manager::instance->popMessageWindow.Get();
    ASSERT_TRUE(WaitFor([&] { return window->IsShown(); }, 2));
    EXPECT_EQ(window->label_Comment->Text(),
              DataManager::StringData_Manager().GetString(
                  KelmDefine::StringType::Message, std::string_view(UI_PopMessageWindow::SaveUnreadableKey),
                  nullptr));
    EXPECT_EQ(Title_Manager::instance->widget_Continue->Alpha(), 0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(file.string()));
    driver.RunFor(0.6);
    ASSERT_TRUE(Tap(*window->GetObject().FindDescendant("ButtonOK")));
    driver.RunFor(1);
    EXPECT_FALSE(window->IsShown()) << "told once, for however many files";

    RunPlayer player(driver, 7);
    ASSERT_TRUE(player.NewGame());
    ASSERT_TRUE(WaitForBoard());
    engine::SaveStore::Flush();
    driver.Step(2);
    EXPECT_TRUE(std::filesystem::is_symlink(file)) << "the run that could not be read is as it was";
    EXPECT_FALSE(UI_Common_Manager::instance->PopMessageWindow->IsShown()) << "the player knows already";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    engine::Log::SetEcho(true);
}

// The title's reset cannot delete a run save it could not read: it says so, not a fresh title
// that looks as if the run were gone.
TEST_F(RunSavesTest, AResetThatCannotDeleteAnUnreadableRunSaveSaysSo) {
    const std::filesystem::path file = engine::SaveStore::PathOf(DataManager::PlayerFile);
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::create_symlink(file.filename(), file); // a link to itself: no one can read it
    engine::Log::SetEcho(false);
    ASSERT_TRUE(Boot());
    auto notice = [] { return Title_Manager::instance->popMessageWindow.Get(); };
    ASSERT_TRUE(WaitFor([&] { return notice()->IsShown(); }, 2));
    driver.RunFor(0.6);
    ASSERT_TRUE(Tap(*notice()->GetObject().FindDescendant("ButtonOK")));
    driver.RunFor(1);
    ASSERT_FALSE(notice()->IsShown());

    ASSERT_TRUE(Tap("ClickReset", 1.0));
    // Asked first when the file could be looked at (this one cannot even be).
    if (Shown("ButtonYes")) {
        ASSERT_TRUE(Tap("ButtonYes", 1.0));
    }
    ASSERT_TRUE(WaitFor([&] { return notice() && notice()->IsShown(); }, 3)) << "the reset is told as done";
    EXPECT_EQ(notice()->label_Comment->Text(),
              DataManager::StringData_Manager().GetString(
                  KelmDefine::StringType::Message, std::string_view(UI_PopMessageWindow::SaveUnreadableKey),
                  nullptr));
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    engine::Log::SetEcho(true);
}

// Temporary files of saves killed before their rename go at start-up, with one line; the saves
// themselves stay.
TEST_F(RunSavesTest, StartUpRemovesTheTemporaryFilesOfKilledSaves) {
    DataManager::Build();
    DataManager::playerData.Init();
    DataManager::SavePlayer();
    const std::string run = ToText(Saved());
    const std::filesystem::path folder = engine::SaveStore::Folder();
    // Made neither in order nor in reverse: the line names them in order, whatever order the
    // folder lists them in (some file systems list by age, some by a hash of the name).
    for (const char* name : {"PlayerData.sav.tmp", "SettingData.sav.tmp", "CommonData.sav.tmp"})
        std::ofstream(folder / name) << "half a save";
    DataManager::Reset();

    engine::LogCapture log;
    ASSERT_TRUE(Boot());
    for (const char* name : {"PlayerData.sav.tmp", "SettingData.sav.tmp", "CommonData.sav.tmp"})
        EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("CommonData.sav.tmp, PlayerData.sav.tmp, SettingData.sav.tmp"));
    EXPECT_EQ(ToText(Saved()), run);
}

// A child process that saves the run over and over, one gold more each time, in the background as
// the game does, each save landing before the next is asked for. It tells the parent through a pipe where it
// stands: a byte for each moment of each write, and one when a save has landed. When held, it
// waits for the parent's answer at each of them, so the parent kills it at a moment it chose, not
// at one a sleep happened to hit; when not held, it only tells of the saves that landed and goes
// on, so the kill falls wherever it falls.
class SavingChild {
public:
    using Moment = engine::SaveStore::WriteMoment;
    static constexpr char Landed = 'L';
    static char Code(Moment moment) { return static_cast<char>('0' + static_cast<int>(moment)); }

    SavingChild(int firstMoney, bool held) {
        int up[2], down[2];
        if (::pipe(up) != 0 || ::pipe(down) != 0) return;
        pid = fork();
        if (pid == 0) {
            ::close(up[0]);
            ::close(down[1]);
            const int to = up[1], from = down[0];
            auto tell = [to, from, held](char what) {
                char go = 0;
                if (::write(to, &what, 1) != 1 || (held && ::read(from, &go, 1) != 1)) _exit(1);
            };
            if (held) engine::SaveStore::SetWriteHook([tell](Moment moment) { tell(Code(moment)); });
            for (int money = firstMoney;; ++money) {
                DataManager::playerData.Money = money;
                DataManager::SavePlayer();
                engine::SaveStore::Flush();
                tell(Landed);
            }
        }
        ::close(up[1]);
        ::close(down[0]);
        hear = up[0];
        answer = down[1];
    }
    SavingChild(const SavingChild&) = delete;
    SavingChild& operator=(const SavingChild&) = delete;
    ~SavingChild() {
        if (pid > 0) (void)Kill();
        if (hear >= 0) ::close(hear);
        if (answer >= 0) ::close(answer);
    }
    bool Started() const { return pid > 0; }
    // What the child tells next; 0 when it is gone.
    char Hear() const {
        char what = 0;
        return ::read(hear, &what, 1) == 1 ? what : 0;
    }
    bool Go() const {
        const char go = 'g';
        return ::write(answer, &go, 1) == 1;
    }
    // Kills it where it stands; true when it died of that.
    bool Kill() {
        int status = 0;
        bool killed = ::kill(pid, SIGKILL) == 0 && waitpid(pid, &status, 0) == pid && WIFSIGNALED(status);
        pid = -1;
        return killed;
    }

private:
    pid_t pid = -1;
    int hear = -1, answer = -1;
};

// A process killed at any moment of a save, or between two, leaves a save that loads, holds one
// whole record (the last one that landed, or the one being written once it is in place), and
// nothing is put aside as damaged. Each moment of a write is hit on purpose, in the first and in
// a later save of a process; then processes are killed wherever they are, once some saves have
// landed.
TEST_F(RunSavesTest, AProcessKilledWhileSavingLeavesTheLastGoodSave) {
    using Moment = SavingChild::Moment;
    DataManager::Build();
    DataManager::playerData.Init();
    DataManager::playerData.Money = 0;
    DataManager::SavePlayer();
    const std::filesystem::path folder = engine::SaveStore::Folder();
    std::filesystem::path temp = engine::SaveStore::PathOf(DataManager::PlayerFile);
    temp += ".tmp";
    int lastSeen = 0;

    // What a round leaves: the save that loads, as the game takes it.
    auto expectLeft = [&](int least, int most) {
        PlayerData loaded;
        ASSERT_TRUE(engine::SaveStore::Load(DataManager::PlayerFile, loaded, PlayerData()));
        EXPECT_GE(loaded.Money, least);
        EXPECT_LE(loaded.Money, most);
        PlayerData expected = DataManager::playerData;
        expected.Money = loaded.Money;
        EXPECT_EQ(ToText(loaded), ToText(expected)) << "a whole record, not a mix of two";
        lastSeen = loaded.Money;
        ASSERT_TRUE(DataManager::LoadPlayer()) << "the game itself takes it";
        DataManager::playerData = expected;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos) << entry.path();
    };

    const struct {
        char at;
        bool written; // the save being written is in place once the child is there
    } moments[] = {
        {SavingChild::Code(Moment::Started), false},
        {SavingChild::Code(Moment::TemporaryOpened), false},
        {SavingChild::Code(Moment::TemporaryWritten), false},
        {SavingChild::Code(Moment::TemporaryFlushed), false},
        {SavingChild::Code(Moment::Renamed), true},
        {SavingChild::Landed, true},
    };
    for (int save = 1; save <= 2; ++save) {
        for (const auto& moment : moments) {
            SCOPED_TRACE(testing::Message() << "save " << save << ", moment " << moment.at);
            SavingChild child(lastSeen + 1, /*held=*/true);
            ASSERT_TRUE(child.Started());
            for (int saving = 0;;) {
                const char now = child.Hear();
                ASSERT_NE(now, 0) << "the child ended by itself";
                if (now == SavingChild::Code(Moment::Started)) ++saving;
                if (saving == save && now == moment.at) break;
                ASSERT_LE(saving, save) << "the save went by without that moment";
                ASSERT_TRUE(child.Go());
            }
            ASSERT_TRUE(child.Kill());
            const bool halfDone = !moment.written && moment.at != SavingChild::Code(Moment::Started);
            if (halfDone) {
                EXPECT_TRUE(std::filesystem::exists(temp)) << "killed with a save half made";
            }
            const int expected = lastSeen + save - (moment.written ? 0 : 1);
            expectLeft(expected, expected);
            if (HasFatalFailure()) return;
        }
    }

    for (int landed = 1; landed <= 4; ++landed) {
        SCOPED_TRACE(testing::Message() << "killed anywhere after " << landed << " saves");
        SavingChild child(lastSeen + 1, /*held=*/false);
        ASSERT_TRUE(child.Started());
        for (int heard = 0; heard < landed; ++heard)
            ASSERT_EQ(child.Hear(), SavingChild::Landed) << "the child ended by itself";
        ASSERT_TRUE(child.Kill());
        expectLeft(lastSeen + landed, std::numeric_limits<int>::max());
        if (HasFatalFailure()) return;
    }
}

} // namespace
