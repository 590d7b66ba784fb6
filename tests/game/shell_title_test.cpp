// Start-up, the title's four buttons and the loading gate, driven headless by taps.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Widget.h"
#include "game/common/UI_PopMessageWindow.h"
#include "game/shell/Loading.h"
#include "game/shell/Title_Manager.h"
#include "game/shell/UI_SettingWindow.h"
#include "game/text/StringData_Manager.h"
#include "tests/game/shell_fixture.h"

namespace {

using kelm::test::ShellTest;

class TitleTest : public ShellTest {
protected:
    Title_Manager& Title() { return *Title_Manager::instance; }
    float ContinueAlpha() { return Title().widget_Continue->Alpha(); }
    bool PromptShown() { return Title().popMessageWindow->IsShown(); }
};

TEST_F(TitleTest, StartUpReachesTheTitleAfterTheFontsAndAShortWait) {
    SaveRun();
    DataManager::SaveSetting();
    DataManager::Reset(); // the start-up scene builds the holder itself
    engine::LogCapture log;
    engine::SceneManager::Load(ShellScenes::Init);
    driver.Step(2);
    EXPECT_TRUE(Loaded(ShellScenes::Init));
    EXPECT_TRUE(DataManager::IsBuilt());
    EXPECT_TRUE(log.Contains("LanguageIndex : 1"));
    driver.RunFor(0.1);
    EXPECT_FALSE(Loaded(ShellScenes::Title)); // still waiting its 0.2 s
    ASSERT_TRUE(driver.RunUntil([] { return Loaded(ShellScenes::Title); }, 1.0));
    driver.Step(1);
    EXPECT_FALSE(Loaded(ShellScenes::Init));
    ASSERT_TRUE(Title_Manager::instance);
    EXPECT_EQ(ContinueAlpha(), 1.0f);
    EXPECT_FALSE(PromptShown());
    EXPECT_FALSE(Title().settingWindow->IsShown());
    // Nothing but the start line and real warnings.
    for (const auto& entry : log.Entries()) {
        if (entry.level == engine::LogLevel::Log) {
            EXPECT_EQ(entry.text, "LanguageIndex : 1");
        }
    }
}

// Start-up looks at the disk (killed saves' files) in frames of its own behind the start screen,
// after the tables' frame: all of it is done by the time the title is built, and the title takes
// its first tap.
TEST_F(TitleTest, StartUpsDiskChecksAreDoneWhenTheTitleIsBuilt) {
    const std::filesystem::path folder = engine::SaveStore::Folder();
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "PlayerData.sav.tmp") << "half a save";
    engine::LogCapture log;
    int titles = 0;
    bool checkedBeforeTitle = false;
    engine::SceneManager::AddLoadedListener([&](engine::Scene& scene) {
        if (scene.Name() != ShellScenes::Title) return;
        ++titles;
        checkedBeforeTitle =
            !std::filesystem::exists(folder / "PlayerData.sav.tmp") &&
            log.Contains("unfinished save file left by an interrupted save: PlayerData.sav.tmp");
    });
    engine::SceneManager::Load(ShellScenes::Init);
    driver.Step(2);
    EXPECT_TRUE(DataManager::IsBuilt());
    ASSERT_TRUE(driver.RunUntil([] { return Loaded(ShellScenes::Title); }, 1.0));
    EXPECT_EQ(titles, 1);
    EXPECT_TRUE(checkedBeforeTitle);
    driver.Step(1);
    Press("ClickNewGame");
    EXPECT_TRUE(Loaded(ShellScenes::Loading));
}

// A save that cannot be written is told on screen, and the saved run is kept whole. The ways of
// breaking the store hold for root too (a folder's mode does not stop root).
TEST_F(TitleTest, AFailedSaveIsToldOnScreenAndTheSavedRunIsKept) {
    namespace fs = std::filesystem;
    const fs::path folder = engine::SaveStore::Folder();
    // The notice names the cause the store met: no room on the device, or a folder it cannot write.
    struct Case {
        const char* what;
        void (*breakStore)(const fs::path& folder);
        const char* notice;
    } cases[] = {
        {"a full device",
         [](const fs::path& folder) {
             fs::remove(folder / "PlayerData.sav.tmp");
             fs::create_symlink("/dev/full", folder / "PlayerData.sav.tmp");
         },
         UI_PopMessageWindow::SaveFailedNoSpaceKey},
        {"a folder that cannot be written",
         [](const fs::path& folder) {
             std::ofstream(folder / "blocked") << "a file, not a folder";
             ::setenv("KELM_SAVE_DIR", (folder / "blocked" / "kelm").c_str(), 1);
         },
         UI_PopMessageWindow::SaveFailedFolderKey},
    };
    for (const Case& c : cases) {
        const std::string notice = DataManager::StringData_Manager().GetString(
            KelmDefine::StringType::Message, std::string_view(c.notice), nullptr);
        ASSERT_EQ(notice.find("Error"), std::string::npos) << notice;
        SCOPED_TRACE(c.what);
        SaveRun(42);
        std::ifstream saved(engine::SaveStore::PathOf(DataManager::PlayerFile), std::ios::binary);
        const std::string before(std::istreambuf_iterator<char>(saved), {});
        Open(ShellScenes::Title);
        ASSERT_FALSE(PromptShown());

        engine::Log::SetEcho(false);
        engine::LogCapture log;
        c.breakStore(folder);
        DataManager::playerData.Init();
        DataManager::SavePlayer();
        engine::SaveStore::Flush(); // the writer thread is done; the failure is told
        ASSERT_TRUE(driver.RunUntil([&] { return PromptShown(); }, 1.0));
        EXPECT_EQ(Title().popMessageWindow->label_Comment->Text(), notice);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        driver.RunFor(0.6); // the window pops in, then its button
        Press("ButtonOK");
        EXPECT_FALSE(PromptShown());
        engine::Log::SetEcho(true);

        ::setenv("KELM_SAVE_DIR", folder.c_str(), 1);
        std::error_code ec;
        fs::remove(folder / "PlayerData.sav.tmp", ec);
        fs::remove(folder / "blocked", ec);
        std::ifstream after(engine::SaveStore::PathOf(DataManager::PlayerFile), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), before);
        PlayerData run;
        ASSERT_TRUE(engine::SaveStore::Load(DataManager::PlayerFile, run, PlayerData()));
        EXPECT_EQ(run.Money, 42);
    }
}

// Continue is offered only for a run that can really be continued; a damaged save, or one that
// names rows the tables lack, is put aside by the save rules and the title acts as if none existed.
// A save that fails while no screen is up (between two scenes) is told by the next one.
TEST_F(TitleTest, AFailedSaveWithNoScreenUpIsToldByTheNextScreen) {
    const std::filesystem::path folder = engine::SaveStore::Folder();
    std::filesystem::create_directories(folder);
    engine::Log::SetEcho(false);
    // An earlier failure of another record, for another cause (a folder it cannot write), names
    // nothing of the last one: the notice tells the cause of the save that failed last.
    std::ofstream(folder / "blocked") << "a file, not a folder";
    ::setenv("KELM_SAVE_DIR", (folder / "blocked" / "kelm").c_str(), 1);
    DataManager::SavePlayer();
    engine::SaveStore::Flush();
    ::setenv("KELM_SAVE_DIR", folder.c_str(), 1);
    std::filesystem::create_symlink("/dev/full", folder / "SettingData.sav.tmp");
    DataManager::SaveSetting();
    engine::SaveStore::Flush();
    engine::Log::SetEcho(true);
    Open(ShellScenes::Title);
    EXPECT_TRUE(PromptShown());
    EXPECT_EQ(Title().popMessageWindow->label_Comment->Text(),
              DataManager::StringData_Manager().GetString(
                  KelmDefine::StringType::Message,
                  std::string_view(UI_PopMessageWindow::SaveFailedNoSpaceKey), nullptr));
}

TEST_F(TitleTest, ContinueIsShownExactlyForAUsableRunSave) {
    enum class Save { None, Usable, Damaged, Unusable };
    struct Case {
        const char* name;
        Save save;
        bool shown;
    } cases[] = {
        {"none", Save::None, false},
        {"usable", Save::Usable, true},
        {"damaged", Save::Damaged, false},
        {"unknown card", Save::Unusable, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SaveStore::Delete(DataManager::PlayerFile);
        DataManager::playerData = PlayerData();
        if (c.save == Save::Usable) SaveRun();
        if (c.save == Save::Damaged) {
            SaveRun();
            std::ofstream(engine::SaveStore::PathOf(DataManager::PlayerFile), std::ios::binary)
                << "not a save";
        }
        if (c.save == Save::Unusable) {
            DataManager::playerData.Init();
            DataManager::playerData.HaveCardList[0].battleCard.cardDataIndex = 999999;
            DataManager::SavePlayer();
            DataManager::playerData = PlayerData();
        }
        Open(ShellScenes::Title);
        EXPECT_EQ(ContinueAlpha(), c.shown ? 1.0f : 0.0f);
        EXPECT_EQ(engine::SaveStore::Exists(DataManager::PlayerFile), c.shown);
        // The check leaves the run in memory alone.
        EXPECT_TRUE(DataManager::playerData.HaveCardList.empty());

        if (c.shown) continue;
        // A hidden Continue takes no tap; New Game then starts at once, without a warning about
        // a run that cannot be played.
        Press("ClickContinue");
        EXPECT_TRUE(Loaded(ShellScenes::Title));
        EXPECT_FALSE(Loaded(ShellScenes::Loading));
        Press("ClickNewGame");
        EXPECT_TRUE(Loaded(ShellScenes::Loading));
    }
}

TEST_F(TitleTest, NewGameWithoutASaveStartsAtOnce) {
    GameManager::gameState = KelmDefine::GameState::Battle;
    Open(ShellScenes::Title);
    Press("ClickNewGame");
    EXPECT_TRUE(Loaded(ShellScenes::Loading));
    EXPECT_FALSE(Loaded(ShellScenes::Title));
    EXPECT_EQ(GameManager::gameState, KelmDefine::GameState::World);
    const PlayerData& run = DataManager::playerData;
    EXPECT_TRUE(run.isNewGame);
    EXPECT_EQ(run.act, 1);
    EXPECT_EQ(run.HaveCharacterList.size(), 1u);
    EXPECT_EQ(run.HaveCardList.size(), 3u); // the fixture's start deck of hero 2
}

TEST_F(TitleTest, NewGameOverASavedRunAsksAndOnlyYesDeletesIt) {
    SaveRun(42);
    Open(ShellScenes::Title);
    Press("ClickNewGame");
    ASSERT_TRUE(PromptShown());
    driver.RunFor(0.5); // the window pops in before its buttons show
    Press("ButtonNo");
    EXPECT_FALSE(PromptShown());
    EXPECT_TRUE(Loaded(ShellScenes::Title));
    EXPECT_TRUE(engine::SaveStore::Exists(DataManager::PlayerFile));

    Press("ClickNewGame");
    ASSERT_TRUE(PromptShown());
    driver.RunFor(0.5);
    Press("ButtonYes");
    EXPECT_FALSE(engine::SaveStore::Exists(DataManager::PlayerFile));
    EXPECT_TRUE(Loaded(ShellScenes::Loading));
    EXPECT_TRUE(DataManager::playerData.isNewGame);
    EXPECT_NE(DataManager::playerData.Money, 42);
}

// Over a run save the player may not read, New Game cannot delete it and saves nothing of the
// new run (nothing writes over such a file): the question says that, not that the run is lost; the
// reset cannot delete it either and says so without asking. Root reads every file, so the title
// runs in a child process as "nobody".
TEST_F(TitleTest, NewGameAndResetOverARunSaveThatCannotBeReadSayWhatTheyDoWithIt) {
    namespace fs = std::filesystem;
    SaveRun(42);
    const fs::path file = engine::SaveStore::PathOf(DataManager::PlayerFile);
    const fs::perms keep = fs::status(file.parent_path().parent_path()).permissions();
    fs::permissions(file.parent_path().parent_path(), fs::perms::all);
    fs::permissions(file.parent_path(), fs::perms::all);
    fs::permissions(file, fs::perms::none);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
        engine::Log::SetEcho(false);
        int failed = 0;
        auto check = [&failed](bool ok, const char* what) {
            if (!ok) std::fprintf(stderr, "child: %s\n", what);
            failed += !ok;
        };
        Open(ShellScenes::Title);
        check(ContinueAlpha() == 0.0f, "Continue is not offered");
        if (PromptShown()) { // the notice that the saves could not be read
            driver.RunFor(0.6);
            driver.TapOn("ButtonOK");
            driver.RunFor(0.5);
        }
        driver.TapOn("ClickNewGame");
        driver.RunFor(0.5);
        check(PromptShown(), "New Game asks first");
        const std::string asked = Title().popMessageWindow->label_Comment->Text();
        check(asked == DataManager::StringData_Manager().GetString(
                           KelmDefine::StringType::Message,
                           std::string_view(Title_Manager::WarningNewGameUnreadableKey), nullptr),
              asked.c_str());
        check(asked.find("Error") == std::string::npos, "the question has a text");
        driver.RunFor(0.5); // the window pops in before its buttons show
        // The reset cannot delete it either, and says so rather than ask whether to lose it.
        check(driver.TapOn("ButtonNo"), "No can be pressed");
        driver.RunFor(0.5);
        driver.TapOn("ClickReset");
        driver.RunFor(0.5);
        check(PromptShown(), "Reset tells");
        const std::string told = Title().popMessageWindow->label_Comment->Text();
        check(told == DataManager::StringData_Manager().GetString(
                          KelmDefine::StringType::Message,
                          std::string_view(UI_PopMessageWindow::SaveUnreadableKey), nullptr),
              told.c_str());
        driver.RunFor(0.5);
        check(driver.TapOn("ButtonOK"), "the notice closes");
        driver.RunFor(0.5);
        driver.TapOn("ClickNewGame");
        driver.RunFor(1.0);
        check(driver.TapOn("ButtonYes"), "Yes can be pressed");
        driver.RunFor(0.5);
        check(Loaded(ShellScenes::Loading), "Yes starts the new run");
        check(DataManager::playerData.isNewGame, "a new run");
        ::_exit(failed);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(file.parent_path().parent_path(), keep);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "checks failed in the child";
    PlayerData run;
    ASSERT_TRUE(engine::SaveStore::Load(DataManager::PlayerFile, run, PlayerData()));
    EXPECT_EQ(run.Money, 42) << "the run that could not be read is as it was";

    // A run save that reads well is still said to be lost, and is.
    Open(ShellScenes::Title);
    Press("ClickNewGame");
    ASSERT_TRUE(PromptShown());
    EXPECT_EQ(Title().popMessageWindow->label_Comment->Text(),
              DataManager::StringData_Manager().GetString(KelmDefine::StringType::Message,
                                                          std::string_view(Title_Manager::WarningNewGameKey),
                                                          nullptr));
}

// A new run that cannot be set up leaves the saved one where it was, and the title stays.
TEST_F(TitleTest, ANewRunThatFailsToSetUpKeepsTheSavedRun) {
    SaveRun(42);
    Open(ShellScenes::Title);
    // The first card added to the new deck fails.
    RunStateHooks::worldUpdateHaveCardDummy = [] { throw std::runtime_error("the deck view broke"); };
    engine::LogCapture log;
    Press("ClickNewGame");
    driver.RunFor(0.5);
    Press("ButtonYes");
    EXPECT_TRUE(log.Contains("a new run could not be set up: the deck view broke"));
    EXPECT_TRUE(engine::SaveStore::Exists(DataManager::PlayerFile));
    EXPECT_TRUE(Loaded(ShellScenes::Title));
    EXPECT_FALSE(Loaded(ShellScenes::Loading));
    RunStateHooks::worldUpdateHaveCardDummy = nullptr;
    ASSERT_TRUE(DataManager::LoadPlayer());
    EXPECT_EQ(DataManager::playerData.Money, 42);
}

TEST_F(TitleTest, ContinueLoadsTheSavedRun) {
    SaveRun(42);
    Open(ShellScenes::Title);
    Press("ClickContinue");
    EXPECT_TRUE(Loaded(ShellScenes::Loading));
    EXPECT_EQ(DataManager::playerData.Money, 42);
    EXPECT_EQ(GameManager::gameState, KelmDefine::GameState::World);
}

TEST_F(TitleTest, ContinueOnASaveDamagedAfterTheTitleOpenedStaysOnTheTitle) {
    SaveRun(42);
    Open(ShellScenes::Title);
    std::ofstream(engine::SaveStore::PathOf(DataManager::PlayerFile), std::ios::binary) << "broken";
    engine::Log::SetEcho(false);
    Press("ClickContinue");
    engine::Log::SetEcho(true);
    EXPECT_TRUE(Loaded(ShellScenes::Title));
    EXPECT_FALSE(Loaded(ShellScenes::Loading));
    EXPECT_EQ(ContinueAlpha(), 0.0f);
}

// One tap must not lose a run: Reset asks over a saved run, No keeps it, only Yes deletes it and
// opens a fresh title without Continue.
TEST_F(TitleTest, ResetOverASavedRunAsksAndOnlyYesDeletesIt) {
    SaveRun();
    Open(ShellScenes::Title);
    engine::Ref<Title_Manager> first = Title_Manager::instance;
    Press("ClickReset");
    ASSERT_TRUE(PromptShown());
    EXPECT_TRUE(first); // still the same title
    driver.RunFor(0.5); // the window pops in before its buttons show
    Press("ButtonNo");
    EXPECT_FALSE(PromptShown());
    EXPECT_TRUE(engine::SaveStore::Exists(DataManager::PlayerFile));
    EXPECT_TRUE(first);
    EXPECT_EQ(ContinueAlpha(), 1.0f);

    Press("ClickReset");
    ASSERT_TRUE(PromptShown());
    driver.RunFor(0.5);
    Press("ButtonYes");
    driver.Step(1);
    EXPECT_FALSE(engine::SaveStore::Exists(DataManager::PlayerFile));
    EXPECT_FALSE(first); // a fresh title
    ASSERT_TRUE(Title_Manager::instance);
    EXPECT_EQ(ContinueAlpha(), 0.0f);
    EXPECT_FALSE(PromptShown());
}

TEST_F(TitleTest, MainAppearsOnceLoadedAndAfterOneSecondOfGameTime) {
    Open(ShellScenes::Loading);
    Loading* loading = engine::Object::Find("UI Root")->GetComponent<Loading>();
    ASSERT_NE(loading, nullptr);
    driver.RunFor(0.5);
    EXPECT_FALSE(Loaded(ShellScenes::Main));
    EXPECT_EQ(mainLoads, 0);
    EXPECT_GT(loading->slider->Value(), 0.0f); // the bar moves
    // Game time stopped: the gate never opens.
    engine::Time::SetScale(0);
    driver.Step(120);
    EXPECT_FALSE(Loaded(ShellScenes::Main));
    engine::Time::SetScale(1);
    ASSERT_TRUE(driver.RunUntil([] { return Loaded(ShellScenes::Main); }, 1.0));
    EXPECT_EQ(mainLoads, 1);
    EXPECT_FALSE(Loaded(ShellScenes::Loading));
}

TEST_F(TitleTest, ALoadOfASceneThatDoesNotExistIsLoggedAndLeavesTheScreenAsItIs) {
    engine::Object* o = Make("Loader");
    auto* loading = o->AddComponent<Loading>();
    loading->SetEnabled(false); // only the routine below runs
    engine::LogCapture log;
    engine::Log::SetEcho(false);
    loading->StartRoutine(loading->StartLoad("NoSuchScene"));
    driver.Step(3);
    engine::Log::SetEcho(true);
    EXPECT_TRUE(log.Contains("NoSuchScene"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_FALSE(loading->IsDone);
    EXPECT_TRUE(engine::SceneManager::Get("Test"));
}

} // namespace
