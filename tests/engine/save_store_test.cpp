// The save store: every field kind round trips; bad files give the default and are kept aside.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/save/SaveStore.h"
#include "tests/support/AllocationCount.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

enum class Job { None = 0, Warrior = 3, Ghost = -2 };

struct Slot {
    int id = 0;
    std::string label;
    bool operator==(const Slot&) const = default;
    template <class V> void Visit(V& v) {
        v("id", id);
        v("label", label);
    }
};

struct Everything {
    bool flag = false;
    int32_t small = 0;
    int64_t big = 0;
    float ratio = 0;
    double precise = 0;
    std::string text;
    Job job = Job::None;
    Slot nested;
    std::vector<int> numbers;
    std::vector<std::vector<int>> grid;
    std::vector<Slot> slots;
    std::vector<bool> marks;
    std::vector<std::string> names;
    std::array<int, 3> triple{};
    std::array<Slot, 2> pair{};
    bool operator==(const Everything&) const = default;
    template <class V> void Visit(V& v) {
        v("flag", flag);
        v("small", small);
        v("big", big);
        v("ratio", ratio);
        v("precise", precise);
        v("text", text);
        v("job", job);
        v("nested", nested);
        v("numbers", numbers);
        v("grid", grid);
        v("slots", slots);
        v("marks", marks);
        v("names", names);
        v("triple", triple);
        v("pair", pair);
    }
};

struct Hero {
    std::vector<int> cards;
    std::string name;
    Job job = Job::None;
    bool operator==(const Hero&) const = default;
    template <class V> void Visit(V& v) {
        v("cards", cards);
        v("name", name);
        v("job", job);
    }
};

// Hero as it grew: a level added (an old hero's level is its card count), then the name dropped.
struct Hero2 {
    static constexpr uint32_t SaveVersion = 2;
    using SavePrevious = Hero;
    static Hero2 SaveUpgrade(Hero&& old) {
        const int level = static_cast<int>(old.cards.size());
        return {std::move(old.cards), std::move(old.name), old.job, level};
    }
    std::vector<int> cards;
    std::string name;
    Job job = Job::None;
    int level = 1;
    template <class V> void Visit(V& v) {
        v("cards", cards);
        v("name", name);
        v("job", job);
        v("level", level);
    }
};
struct Hero3 {
    static constexpr uint32_t SaveVersion = 3;
    using SavePrevious = Hero2;
    static Hero3 SaveUpgrade(Hero2&& old) { return {std::move(old.cards), old.job, old.level}; }
    std::vector<int> cards;
    Job job = Job::None;
    int level = 1;
    bool operator==(const Hero3&) const = default;
    template <class V> void Visit(V& v) {
        v("cards", cards);
        v("job", job);
        v("level", level);
    }
};
// Heroes in a list, each led by its own version.
struct Party {
    std::vector<Hero3> heroes;
    template <class V> void Visit(V& v) { v("heroes", heroes); }
};
struct OldParty {
    std::vector<Hero> heroes;
    template <class V> void Visit(V& v) { v("heroes", heroes); }
};

// Written in place of a Hero, its job holds a number no Job can take: read as one, it would save
// again as another.
struct WideJob {
    std::vector<int> cards{1};
    std::string name = "hero";
    int64_t job = 0;
    template <class V> void Visit(V& v) {
        v("cards", cards);
        v("name", name);
        v("job", job);
    }
};

// Written in place of a Hero, its first field reads as a huge card count.
struct Liar {
    uint32_t count = 0xFFFFFFF0u;
    template <class V> void Visit(V& v) { v("count", count); }
};

Everything Full() {
    Everything e;
    e.flag = true;
    e.small = -123456;
    e.big = -(int64_t(1) << 40);
    e.ratio = 0.3f;
    e.precise = 1.0 / 3.0;
    e.text = std::string("a\r\nb\0c 한국어", 16);
    e.job = Job::Ghost;
    e.nested = {7, "seven"};
    e.numbers = {1, -2, 3};
    e.grid = {{1, 2}, {}, {3}};
    e.slots = {{1, "one"}, {2, ""}};
    e.marks = {true, false, true};
    e.names = {"", "x"};
    e.triple = {9, 8, 7};
    e.pair = {Slot{1, "a"}, Slot{2, "b"}};
    return e;
}

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("KELM_SAVE_DIR")) previous = old;
        dir = fs::temp_directory_path() /
              (std::string("kelm_save_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
               "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        ::setenv("KELM_SAVE_DIR", dir.c_str(), 1);
        Log::SetEcho(false);
    }
    void TearDown() override {
        Log::SetEcho(true);
        SaveStore::SetWriteHook(nullptr);
        if (previous) {
            ::setenv("KELM_SAVE_DIR", previous->c_str(), 1);
        } else {
            ::unsetenv("KELM_SAVE_DIR");
        }
        fs::remove_all(dir);
    }
    std::string FileBytes(const char* name) {
        std::ifstream in(SaveStore::PathOf(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Overwrite(const char* name, const std::string& bytes) {
        std::ofstream(SaveStore::PathOf(name), std::ios::binary | std::ios::trunc) << bytes;
    }

    fs::path dir;
    std::optional<std::string> previous;
};

TEST_F(SaveStoreTest, EveryFieldKindRoundTrips) {
    Everything saved = Full();
    ASSERT_TRUE(SaveStore::Save("PlayerData", saved));
    EXPECT_TRUE(SaveStore::Exists("PlayerData"));
    EXPECT_TRUE(fs::exists(dir / "PlayerData.sav"));
    Everything loaded;
    EXPECT_TRUE(SaveStore::Load("PlayerData", loaded, Everything{}));
    EXPECT_EQ(loaded, saved);

    EXPECT_TRUE(SaveStore::Delete("PlayerData"));
    EXPECT_FALSE(SaveStore::Exists("PlayerData"));
    EXPECT_FALSE(SaveStore::Delete("PlayerData"));
}

// A file written before a record grew loads into the grown record through each upgrade; a file
// of a newer record than the game knows is kept aside.
TEST_F(SaveStoreTest, ARecordThatGrewReadsTheFilesOfItsFormerVersions) {
    const Hero3 expected{{1, 2, 3}, Job::Warrior, 3};
    auto fixture = [] {
        std::ifstream in(std::string(KELM_FIXTURE_DIR) + "/saves/Hero.sav", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    auto saved = [&](auto record) {
        EXPECT_TRUE(SaveStore::Save("Hero", record));
        return FileBytes("Hero");
    };
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"the first file format, records without versions", fixture()},
        {"version 1", saved(Hero{{1, 2, 3}, "hero", Job::Warrior})},
        {"version 2", saved(Hero2{{1, 2, 3}, "hero", Job::Warrior, 3})},
        {"version 3", saved(expected)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.bytes.empty());
        Overwrite("Hero", c.bytes);
        Hero3 hero;
        EXPECT_TRUE(SaveStore::Load("Hero", hero, Hero3{}));
        EXPECT_EQ(hero, expected);
    }
    // A list of records: each element is upgraded.
    ASSERT_TRUE(SaveStore::Save("Party", OldParty{{Hero{{1}, "a", Job::Ghost}, Hero{{}, "b", Job::None}}}));
    Party party;
    EXPECT_TRUE(SaveStore::Load("Party", party, Party{}));
    EXPECT_EQ(party.heroes, (std::vector<Hero3>{{{1}, Job::Ghost, 1}, {{}, Job::None, 0}}));

    // An older game meets a newer record.
    ASSERT_TRUE(SaveStore::Save("Hero", expected));
    LogCapture log;
    Hero2 older;
    EXPECT_FALSE(SaveStore::Load("Hero", older, Hero2{}));
    EXPECT_TRUE(fs::exists(dir / "Hero.sav.damaged"));
}

// A save in the background is seen by every later call as if it had been written at once, a
// later one of the same name wins, and one still on its way when the process ends lands first.
TEST_F(SaveStoreTest, SavesInTheBackgroundLandBeforeAnythingThatReadsThem) {
    SaveStore::SaveInBackground("Hero", Hero{{1}, "first"});
    EXPECT_TRUE(SaveStore::Exists("Hero"));
    for (int i = 0; i < 50; ++i)
        SaveStore::SaveInBackground("Hero", Hero{{i}, "again"});
    Hero hero;
    EXPECT_TRUE(SaveStore::Load("Hero", hero, Hero{}));
    EXPECT_EQ(hero, (Hero{{49}, "again"}));

    SaveStore::SaveInBackground("Hero", Hero{{2}, "doomed"});
    EXPECT_TRUE(SaveStore::Delete("Hero"));
    SaveStore::Flush();
    EXPECT_FALSE(fs::exists(dir / "Hero.sav"));

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SaveStore::SaveInBackground("Hero", Hero{std::vector<int>(100000, 7), "last words"});
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_TRUE(SaveStore::Load("Hero", hero, Hero{}));
    EXPECT_EQ(hero.name, "last words");
    EXPECT_FALSE(fs::exists(dir / "Hero.sav.tmp"));
}

// A save that cannot be written keeps the old file whole, and is logged and told to the listener
// once, with the path and the reason, however often it fails again; after a good save a new
// failure is told again. These break the write in ways that hold for root too.
TEST_F(SaveStoreTest, AFailedSaveKeepsTheOldFileAndIsToldOnce) {
    struct Case {
        const char* what;
        const char* reason;
        void (*breakStore)(const fs::path& dir);
    } cases[] = {
        {"a full disk", "No space left on device",
         [](const fs::path& dir) {
             fs::remove(dir / "Hero.sav.tmp");
             fs::create_symlink("/dev/full", dir / "Hero.sav.tmp");
         }},
        {"a folder that cannot be made", "Not a directory",
         [](const fs::path& dir) {
             std::ofstream(dir / "file") << "x";
             ::setenv("KELM_SAVE_DIR", (dir / "file" / "saves").c_str(), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        ::setenv("KELM_SAVE_DIR", dir.c_str(), 1);
        ASSERT_TRUE(SaveStore::Save("Hero", Hero{{1}, "kept"}));
        const std::string before = FileBytes("Hero");
        std::vector<std::string> told;
        SaveStore::SetFailureListener([&](std::string_view name) { told.emplace_back(name); });
        LogCapture log;

        c.breakStore(dir);
        const fs::path path = SaveStore::PathOf("Hero");
        EXPECT_FALSE(SaveStore::Save("Hero", Hero{{2}, "lost"}));
        c.breakStore(dir);
        SaveStore::SaveInBackground("Hero", Hero{{3}, "lost"});
        SaveStore::Flush();
        EXPECT_EQ(told, std::vector<std::string>{"Hero"});
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(path.string()));
        EXPECT_TRUE(log.Contains(c.reason));

        ::setenv("KELM_SAVE_DIR", dir.c_str(), 1);
        std::error_code ec;
        fs::remove(dir / "Hero.sav.tmp", ec);
        std::ifstream in(dir / "Hero.sav", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before) << "the old save is whole";

        ASSERT_TRUE(SaveStore::Save("Hero", Hero{{4}, "written"}));
        c.breakStore(dir);
        // From the background, at the end of a frame. The writer thread goes at the machine's
        // pace: the deadline only guards against a hang.
        SaveStore::SaveInBackground("Hero", Hero{{5}, "lost"});
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (told.size() < 2 && std::chrono::steady_clock::now() < giveUp) {
            Runtime::Step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(told.size(), 2u) << "a failure after a good save is told again";
        SaveStore::SetFailureListener(nullptr);
    }
}

// A background save is reported at the end of a later frame, which may be one in the middle of a
// battle: even the first report of a name allocates nothing there.
TEST_F(SaveStoreTest, TheReportOfABackgroundSaveAllocatesNothing) {
    SaveStore::SaveInBackground("FirstOfItsName", Hero{{1}, "new"});
    EXPECT_EQ(kelm::test::AllocationsOf([] { SaveStore::Flush(); }), 0);
    EXPECT_EQ(SaveStore::ProblemOf("FirstOfItsName"), SaveStore::Problem::None);
    Hero loaded;
    EXPECT_TRUE(SaveStore::Load("FirstOfItsName", loaded, Hero{}));
    EXPECT_EQ(loaded.name, "new");
}

TEST_F(SaveStoreTest, MissingFileGivesTheDefaultQuietly) {
    LogCapture log;
    Hero hero{{1}, "old"};
    Hero fallback{{}, "new"};
    EXPECT_FALSE(SaveStore::Load("PlayerData", hero, fallback));
    EXPECT_EQ(hero, fallback);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SaveStoreTest, DamagedFilesGiveTheDefaultAndAreKeptAside) {
    ASSERT_TRUE(SaveStore::Save("Good", Hero{{1, 2, 3}, "hero"}));
    const std::string good = FileBytes("Good");
    ASSERT_TRUE(SaveStore::Save("Liar", Liar{}));
    const std::string liar = FileBytes("Liar");
    auto wideJob = [&](int64_t job) {
        EXPECT_TRUE(SaveStore::Save("Wide", WideJob{.job = job}));
        return FileBytes("Wide");
    };

    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"truncated header", good.substr(0, 10)},
        {"truncated payload", good.substr(0, good.size() - 3)},
        {"garbage", std::string(200, '\x5a')},
        {"wrong version",
         [&] {
             std::string b = good;
             b[8] = 9;
             return b;
         }()},
        {"flipped payload byte",
         [&] {
             std::string b = good;
             b[b.size() - 1] ^= 0x40;
             return b;
         }()},
        {"extra bytes", good + "xx"},
        {"huge count with a valid checksum", liar},
        {"enum value past its type", wideJob(int64_t(1) << 33)},
        {"enum value below its type", wideJob(-(int64_t(1) << 40))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        Overwrite("PlayerData", c.bytes);
        LogCapture log;
        Hero hero{{5}, "kept?"};
        Hero fallback{{}, "default"};
        EXPECT_FALSE(SaveStore::Load("PlayerData", hero, fallback));
        EXPECT_EQ(hero, fallback);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("PlayerData"));
        EXPECT_FALSE(SaveStore::Exists("PlayerData")) << "treated as absent from now on";
        ASSERT_TRUE(fs::exists(dir / "PlayerData.sav.damaged"));
        std::ifstream in(dir / "PlayerData.sav.damaged", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes) << "kept byte for byte";
    }
    // A second damaged file does not overwrite the first one kept aside.
    Overwrite("PlayerData", "junk");
    Hero hero;
    SaveStore::Load("PlayerData", hero, Hero{});
    EXPECT_TRUE(fs::exists(dir / "PlayerData.sav.damaged.2"));
}

TEST_F(SaveStoreTest, SetAsideKeepsAReadableButUnusableFileUnderANewName) {
    ASSERT_TRUE(SaveStore::Save("PlayerData", Hero{{1}, "first"}));
    const std::string first = FileBytes("PlayerData");
    LogCapture log;
    fs::path aside = SaveStore::SetAside("PlayerData", "it names a missing row", "unusable");
    EXPECT_EQ(aside, dir / "PlayerData.sav.unusable");
    EXPECT_FALSE(SaveStore::Exists("PlayerData"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("it names a missing row"));
    std::ifstream in(aside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), first);

    ASSERT_TRUE(SaveStore::Save("PlayerData", Hero{{2}, "second"}));
    EXPECT_EQ(SaveStore::SetAside("PlayerData", "again", "unusable"), dir / "PlayerData.sav.unusable.2");
    EXPECT_TRUE(fs::exists(dir / "PlayerData.sav.unusable")) << "the first one is not overwritten";

    // Nothing to move: an empty path and the error in the log.
    EXPECT_EQ(SaveStore::SetAside("PlayerData", "gone"), fs::path());
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST_F(SaveStoreTest, ASaveInterruptedBeforeTheRenameLeavesTheOldFileWhole) {
    using Moment = SaveStore::WriteMoment;
    for (Moment crash :
         {Moment::Started, Moment::TemporaryOpened, Moment::TemporaryWritten, Moment::TemporaryFlushed}) {
        SCOPED_TRACE(static_cast<int>(crash));
        ASSERT_TRUE(SaveStore::Save("PlayerData", Hero{{1}, "old"}));
        SaveStore::SetWriteHook([crash](Moment now) {
            if (now == crash) throw std::runtime_error("power cut");
        });
        LogCapture log;
        EXPECT_FALSE(SaveStore::Save("PlayerData", Hero{{2, 2}, "new"}));
        SaveStore::SetWriteHook(nullptr);
        EXPECT_TRUE(log.Contains("interrupted"));
        EXPECT_TRUE(log.Contains("power cut"));

        Hero hero;
        EXPECT_TRUE(SaveStore::Load("PlayerData", hero, Hero{}));
        EXPECT_EQ(hero, (Hero{{1}, "old"}));
        // The next save replaces the leftover temporary file too.
        EXPECT_TRUE(SaveStore::Save("PlayerData", Hero{{3}, "next"}));
        EXPECT_TRUE(SaveStore::Load("PlayerData", hero, Hero{}));
        EXPECT_EQ(hero.name, "next");
        EXPECT_FALSE(fs::exists(dir / "PlayerData.sav.tmp"));
    }
}

// Runs `check` in a child process as a user who may not open the test's folder (root reads any
// folder, so root's child becomes "nobody"); its exit code is the child's count of failed checks.
int AsUserLockedOut(const fs::path& dir, int (*check)()) {
    if (::geteuid() != 0) fs::permissions(dir, fs::perms::none);
    pid_t child = fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(100);
        _exit(check());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (::geteuid() != 0) fs::permissions(dir, fs::perms::owner_all);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

// A file that is there but cannot be read is not taken for no file: it is logged and told once,
// and nothing writes over it or deletes it until it reads again.
TEST_F(SaveStoreTest, AFileThatCannotBeReadIsToldAndNeverWrittenOver) {
    fs::create_directories(dir);
    fs::create_symlink("Hero.sav", dir / "Hero.sav"); // a link to itself: no one can read it
    std::vector<std::string> told;
    SaveStore::SetFailureListener([&](std::string_view name) { told.emplace_back(name); });
    LogCapture log;
    Hero hero{{9}, "in memory"};
    EXPECT_FALSE(SaveStore::Exists("Hero"));
    EXPECT_FALSE(SaveStore::Load("Hero", hero, Hero{{1}, "default"}));
    EXPECT_EQ(hero.name, "default");
    EXPECT_EQ(SaveStore::ProblemOf("Hero"), SaveStore::Problem::NotReadable);
    EXPECT_FALSE(SaveStore::Save("Hero", Hero{{2}, "new run"}));
    SaveStore::SaveInBackground("Hero", Hero{{3}, "new run"});
    SaveStore::Flush();
    EXPECT_FALSE(SaveStore::Delete("Hero"));
    EXPECT_TRUE(fs::is_symlink(dir / "Hero.sav")) << "the file that could not be read is as it was";
    EXPECT_EQ(told, std::vector<std::string>{"Hero"});
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains((dir / "Hero.sav").string()));
    EXPECT_TRUE(log.Contains("Too many levels of symbolic links"));
    EXPECT_TRUE(SaveStore::Save("Other", Hero{{4}, "other"})) << "other names save as ever";

    fs::remove(dir / "Hero.sav"); // mended: once it reads as absent, saves go on
    EXPECT_FALSE(SaveStore::Exists("Hero"));
    EXPECT_TRUE(SaveStore::Save("Hero", Hero{{5}, "saved"}));
    EXPECT_EQ(SaveStore::ProblemOf("Hero"), SaveStore::Problem::None);
    SaveStore::SetFailureListener(nullptr);

    // A folder the user may not open, the common case.
    ASSERT_TRUE(SaveStore::Save("Hero", Hero{{6}, "kept"}));
    const std::string before = FileBytes("Hero");
    EXPECT_EQ(AsUserLockedOut(dir,
                              [] {
                                  Hero h;
                                  int failed = 0;
                                  failed += SaveStore::Exists("Hero");
                                  failed += SaveStore::Load("Hero", h, Hero{});
                                  failed += SaveStore::ProblemOf("Hero") != SaveStore::Problem::NotReadable;
                                  failed += SaveStore::Save("Hero", Hero{{7}, "lost"});
                                  failed += SaveStore::Delete("Hero");
                                  return failed;
                              }),
              0);
    EXPECT_EQ(FileBytes("Hero"), before);
}

// Blocks on a pipe until the other process writes to it.
void AwaitSignal(int fd) {
    char c = 0;
    while (::read(fd, &c, 1) < 0 && errno == EINTR) {
    }
}
void Signal(int fd) {
    const char c = 1;
    (void)!::write(fd, &c, 1);
}

// One process holds the folder at a time; the lock goes with the process.
TEST_F(SaveStoreTest, OneProcessHoldsTheFolderAtATime) {
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool held = SaveStore::LockFolder() == SaveStore::FolderLock::Held;
        Signal(toParent[1]);
        AwaitSignal(toChild[0]);
        _exit(held ? 0 : 1);
    }
    AwaitSignal(toParent[0]);
    std::string why;
    EXPECT_EQ(SaveStore::LockFolder(&why), SaveStore::FolderLock::Taken);
    EXPECT_NE(why.find(dir.string()), std::string::npos) << why;
    Signal(toChild[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(SaveStore::LockFolder(), SaveStore::FolderLock::Held);
    EXPECT_EQ(SaveStore::LockFolder(), SaveStore::FolderLock::Held) << "asking again changes nothing";
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]})
        ::close(fd);
}

// Another process's save on its way holds its temporary file: start-up leaves it, and a save of
// the same name here fails without touching it, so the other save lands whole.
TEST_F(SaveStoreTest, ATemporaryFileAnotherProcessIsWritingIsLeftToIt) {
    ASSERT_TRUE(SaveStore::Save("Hero", Hero{{1}, "old"}));
    std::ofstream(dir / "Stale.sav.tmp") << "killed half way";
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SaveStore::SetWriteHook([&](SaveStore::WriteMoment moment) {
            if (moment != SaveStore::WriteMoment::TemporaryWritten) return;
            Signal(toParent[1]);
            AwaitSignal(toChild[0]);
        });
        _exit(SaveStore::Save("Hero", Hero{std::vector<int>(5000, 7), "other copy"}) ? 0 : 1);
    }
    AwaitSignal(toParent[0]);
    const std::string writing = [&] {
        std::ifstream in(dir / "Hero.sav.tmp", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    LogCapture log;
    EXPECT_EQ(SaveStore::RemoveStaleTemporaries(), 1);
    EXPECT_FALSE(fs::exists(dir / "Stale.sav.tmp"));
    EXPECT_TRUE(fs::exists(dir / "Hero.sav.tmp"));
    EXPECT_FALSE(SaveStore::Save("Hero", Hero{{2}, "this copy"}));
    EXPECT_TRUE(log.Contains("another copy of the game is writing this save"));
    std::ifstream in(dir / "Hero.sav.tmp", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), writing) << "its file untouched";
    Signal(toChild[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other save landed";
    Hero hero;
    EXPECT_TRUE(SaveStore::Load("Hero", hero, Hero{}));
    EXPECT_EQ(hero.name, "other copy");
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]})
        ::close(fd);
}

TEST_F(SaveStoreTest, NamesCannotReachOutsideTheFolder) {
    for (const char* name : {"", "../PlayerData", "a/b", "/etc/passwd", "a.b", "x\\y"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(SaveStore::Exists(name), std::invalid_argument);
        EXPECT_THROW(SaveStore::Save(name, Hero{}), std::invalid_argument);
    }
}

TEST_F(SaveStoreTest, FolderComesFromTheEnvironment) {
    const char* home = std::getenv("HOME");
    std::optional<std::string> xdg;
    if (const char* x = std::getenv("XDG_DATA_HOME")) xdg = x;
    EXPECT_EQ(SaveStore::Folder(), dir);
    ::unsetenv("KELM_SAVE_DIR");
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(SaveStore::Folder(), fs::path("/data/home/kelm"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    if (home) {
        EXPECT_EQ(SaveStore::Folder(), fs::path(home) / ".local/share/kelm");
    }
    if (xdg) {
        ::setenv("XDG_DATA_HOME", xdg->c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    ::setenv("KELM_SAVE_DIR", dir.c_str(), 1);
}

} // namespace
