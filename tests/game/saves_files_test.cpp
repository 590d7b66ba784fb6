// The three save files: a run survives exactly, damaged or unusable files never start a run or
// stop the game, settings fall back to sound values, and the default language follows the locale.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "game/data/SaveFailure.h"
#include "tests/game/runstate_tables.h"

using namespace runstate_test;
using namespace KelmDefine;
namespace fs = std::filesystem;

namespace {

// Every field of a record, flattened to "name=value" lines in visiting order, so two records
// compare field by field and a failure names the field.
struct Flattener {
    // One entry per value, plus a size entry per list, so an empty list leaves a trace too.
    std::vector<std::string> lines;
    // The path of the record being visited, ending in a dot, or empty at the top level.
    std::string prefix;

    // Called by a record's Visit for each field it lists. A field that Visit leaves out is not
    // flattened, so no comparison here would notice it.
    template <class T> void operator()(const char* name, T& field) { Add(prefix + name, field); }

    // Picks the form by type. Strings are tested before lists because a string has size() and
    // begin() too and would be split into characters. A list X holding just 7 gives "X.size=1" and
    // "X[0]=7"; whatever fits no other branch is taken for a record with its own Visit.
    template <class T> void Add(const std::string& name, T& field) {
        if constexpr (std::is_enum_v<T>) {
            // The number is printed rather than a name, so a value with no enumerator, such as
            // TileEventType(40), still flattens.
            lines.push_back(name + "=" + std::to_string(static_cast<int64_t>(field)));
        } else if constexpr (std::is_arithmetic_v<T>) {
            // A bool comes out as 0 or 1, and a floating-point value keeps six significant digits,
            // the stream's default.
            std::ostringstream s;
            s << field;
            lines.push_back(name + "=" + s.str());
        } else if constexpr (std::is_same_v<T, std::string>) {
            lines.push_back(name + "=" + field);
        } else if constexpr (requires {
                                 field.size();
                                 field.begin();
                             }) {
            lines.push_back(name + ".size=" + std::to_string(field.size()));
            size_t i = 0;
            for (auto& item : field)
                Add(name + "[" + std::to_string(i++) + "]", item);
        } else {
            // The name already includes the outer path, so the new prefix is built from it alone.
            // The old one is put back afterwards because the fields that follow belong to the
            // outer record.
            std::string saved = prefix;
            prefix = name + ".";
            field.Visit(*this);
            prefix = saved;
        }
    }
};

// Takes the record by value: Visit works on non-const fields, and this way a temporary such as
// PlayerData() can be passed and the caller's run stays untouched.
template <class R> std::vector<std::string> Flatten(R record) {
    Flattener f;
    record.Visit(f);
    return f.lines;
}

// A run with every field away from its default.
PlayerData FullRun() {
    // The run must also pass the checks made on loading, because the refusal tests start from it
    // and spoil one thing at a time.
    PlayerData run;
    run.isNewGame = true;
    run.Money = 4321;
    BattleCard card;
    card.cardDataIndex = 1005;
    card.mana = 7;
    card.turnMana = 6;
    card.UseCount = 3;
    card.isDummy = true;
    card.isSeal = true;
    card.isVolatileze = true;
    card.turnDamage = 11;
    card.battleDamage = 22;
    card.faction = Faction::Enemy;
    // The numbers 5 and 2 are out of order and don't match the positions, so a load that
    // renumbered or sorted the cards would be caught.
    run.HaveCardList = {{5, card}, {2, BattleCard{1000, 1, 1}}};
    // The first hero wears items 1 to 5, which are the five owned items on the next line. The
    // second has 60 HP of 61, close enough to its maximum for a test to step over it with 62.
    run.HaveCharacterList = {{0, 2, 17, 80, {1, 2, 3, 4, 5}, 2}, {1, 4, 60, 61, {}, 0}};
    run.HaveEquipItemList = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 6}};
    for (int i = 0; i < 4; ++i) {
        // Each tile differs from its neighbours and the two lists differ from each other, so
        // swapped tiles or lists would not compare equal.
        run.worldTileUpList[i] = {TileEventType::Enemy_Boss_Zombie, i % 2 == 0, 10, {i + 1, 20, 30}};
        run.worldTileDownList[i] = {static_cast<TileEventType>(13 + i), i % 2 == 1, 0, {0, i, 0}};
    }
    run.EnemyNormalGroupList = {1, 2, 3};
    run.EnemyEliteGroupList = {7};
    run.act = 3;
    run.turnCount = 2;
    run.totalTurnCount = 8;
    run.actionCount = 1;
    // One past the highest haveIndex in the equipment list.
    run.equipCount = 6;
    run.castleHP = 42;
    return run;
}

// The worldTileUpList of a run written with only three tiles: the run's own field list, with that
// one field swapped.
struct ShortTileRun : PlayerData {
    // Three default tiles, which take the place of the full list when the run is visited.
    std::vector<WorldTile> shortUp = std::vector<WorldTile>(3);
    // Hides PlayerData::Visit instead of overriding it, so it takes effect only where the object
    // is handled as a ShortTileRun.
    template <class V> void Visit(V& v) {
        // Stands between PlayerData::Visit and the real visitor: fields pass through under their
        // own names, except the one replaced.
        auto swapTiles = [&](const char* name, auto& field) {
            // The type test, made at compile time, narrows the choice to fields of the up list's
            // type; the name then picks the one meant.
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, decltype(worldTileUpList)>) {
                if (std::string_view(name) == "worldTileUpList") {
                    v(name, shortUp);
                    // Without this return the full list would be visited as well, under the same
                    // name.
                    return;
                }
            }
            v(name, field);
        };
        PlayerData::Visit(swapTiles);
    }
};

// Gives each test its own save folder and a fixed locale, and puts the process environment back
// afterwards.
class SavesTest : public RunStateTest {
protected:
    void SetUp() override {
        RunStateTest::SetUp();
        // Remembered before anything is changed. nullopt marks a variable that was not set, which
        // TearDown has to tell apart from one set to an empty string.
        for (const char* name : {"KELM_SAVE_DIR", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(name);
            savedEnv.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
        // mkdtemp writes the folder's real name over the X characters, so this has to be a
        // writable array.
        char pattern[] = "/tmp/kelm-saves-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        setenv("KELM_SAVE_DIR", dir.c_str(), 1);
        // Pins the default language to 0 whatever locale the machine running the tests has.
        SetLocale(nullptr, nullptr, nullptr, "ko_KR.UTF-8");
        engine::Log::SetEcho(false);
    }
    void TearDown() override {
        engine::Log::SetEcho(true);
        for (auto& [name, value] : savedEnv) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        // With an error code, a folder that can't be removed does not throw out of the tear-down.
        std::error_code ec;
        fs::remove_all(dir, ec);
        RunStateTest::TearDown();
    }

    // nullptr removes a variable, while "" leaves it set but empty; the locale test needs both.
    static void SetLocale(const char* language, const char* all, const char* messages, const char* lang) {
        const std::pair<const char*, const char*> vars[] = {
            {"LANGUAGE", language}, {"LC_ALL", all}, {"LC_MESSAGES", messages}, {"LANG", lang}};
        for (auto [name, value] : vars) {
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
    }

    // What is on disk once the saves asked for have landed.
    std::vector<fs::path> Files() const {
        // Saves may still be on their way to disk when the call that asked for them returns, so
        // the folder is listed after the flush.
        engine::SaveStore::Flush();
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir))
            out.push_back(e.path());
        // Directory order is unspecified; sorting makes the list comparable.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The one file a save left in the folder.
    fs::path OnlyFile() const {
        auto files = Files();
        EXPECT_EQ(files.size(), 1u);
        // The check above does not stop the test, so an empty folder must not be indexed.
        return files.empty() ? fs::path() : files[0];
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const fs::path& p, const std::string& bytes) {
        // Truncating matters for the damage tests: shorter bytes must not leave the old tail
        // behind.
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    // The run cannot be continued: an empty run in memory, the file gone from its name but kept.
    void ExpectRunRefused(const engine::LogCapture& log) {
        // Callers leave a full run in memory, or whatever they had, and the load itself has to
        // replace it with an empty one. The log capture must already exist when this is called, as
        // the errors it counts are raised by this load.
        EXPECT_FALSE(DataManager::LoadPlayer());
        EXPECT_EQ(Flatten(Run()), Flatten(PlayerData()));
        EXPECT_FALSE(engine::SaveStore::Exists(DataManager::PlayerFile));
        EXPECT_GE(Files().size(), 1u); // kept aside, not deleted
        EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
    }

    std::string dir;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv;
};

} // namespace

TEST_F(SavesTest, EveryFieldOfARunSurvivesSaveAndLoad) {
    Run() = FullRun();
    DataManager::SavePlayer();
    EXPECT_TRUE(engine::SaveStore::Exists(DataManager::PlayerFile));
    // Emptied so that the values compared below can have come only from the file.
    Run() = PlayerData();
    ASSERT_TRUE(DataManager::LoadPlayer());
    EXPECT_EQ(Flatten(Run()), Flatten(FullRun()));
}

TEST_F(SavesTest, MissingRunLoadsEmptyAndDeleteKeepsTheRunInMemory) {
    Run() = FullRun();
    // With no file the load reports false, and it also clears the full run that was in memory.
    EXPECT_FALSE(DataManager::LoadPlayer());
    EXPECT_EQ(Flatten(Run()), Flatten(PlayerData()));

    Run() = FullRun();
    DataManager::SavePlayer();
    DataManager::DeletePlayer();
    EXPECT_FALSE(engine::SaveStore::Exists(DataManager::PlayerFile));
    // Deleting touches the file alone, unlike the failed load above, which empties the run.
    EXPECT_EQ(Flatten(Run()), Flatten(FullRun()));
    DataManager::DeletePlayer(); // nothing to delete
    EXPECT_TRUE(Files().empty());
}

TEST_F(SavesTest, DamagedRunFilesAreKeptAsideAndStartNoRun) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as none of the lambdas captures anything.
        std::string (*damage)(std::string);
    } cases[] = {
        {"truncated", [](std::string b) { return b.substr(0, b.size() / 2); }},
        {"empty", [](std::string) { return std::string(); }},
        {"garbage", [](std::string b) { return std::string(b.size(), '\x5a'); }},
        {"one byte flipped",
         [](std::string b) {
             // Flips a single bit in the middle byte. The length stays right, so the damage can be
             // noticed only from the content.
             b[b.size() / 2] ^= 0x40;
             return b;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left its file kept aside, and OnlyFile expects exactly one file in the
        // folder.
        for (const auto& f : Files())
            fs::remove(f);
        Run() = FullRun();
        DataManager::SavePlayer();
        fs::path file = OnlyFile();
        Write(file, c.damage(Read(file)));
        engine::LogCapture log;
        ExpectRunRefused(log);
    }
}

// Runs that name what the tables lack, or hold values no play can reach.
TEST_F(SavesTest, RunsThatCannotBeContinuedAreKeptAsideAndStartNoRun) {
    struct Case {
        const char* name;
        // Changes the run before it is saved, so the file itself is well formed and the refusal
        // has to come from the values.
        void (*change)(PlayerData&);
        // Text the log must contain, so that a run refused for some other reason fails the test.
        const char* why;
    } cases[] = {
        {"no hero", [](PlayerData& r) { r.HaveCharacterList.clear(); }, "no hero"},
        {"unknown card", [](PlayerData& r) { r.HaveCardList[1].battleCard.cardDataIndex = 999; }, "card 999"},
        {"unknown hero", [](PlayerData& r) { r.HaveCharacterList[1].characterDataIndex = 99; }, "hero 99"},
        {"unknown item", [](PlayerData& r) { r.HaveEquipItemList[2].equipDataIndex = 98; }, "equipment 98"},
        {"worn item not owned", [](PlayerData& r) { r.HaveCharacterList[0].equipHaveIndex[4] = 9; },
         "equipment 9"},
        {"unknown enemy group", [](PlayerData& r) { r.worldTileUpList[3].enemyGroupIndex = 77; }, "group 77"},
        {"unknown tile event",
         [](PlayerData& r) { r.worldTileDownList[0].tileEventType = TileEventType(40); }, "event 40"},
        {"unknown dealt group", [](PlayerData& r) { r.EnemyNormalGroupList.push_back(55); },
         "group number 55"},
        {"a normal group dealt as elite", [](PlayerData& r) { r.EnemyEliteGroupList = {1}; },
         "elite enemy group number 1"},
        {"lead hero below 0 HP of max 0",
         [](PlayerData& r) {
             // Both numbers are wrong here, and the message looked for is the one about the
             // maximum.
             r.HaveCharacterList[0].currentHP = -50;
             r.HaveCharacterList[0].maxHP = 0;
         },
         "max HP is 0"},
        {"lead hero dead", [](PlayerData& r) { r.HaveCharacterList[0].currentHP = 0; },
         "HP is 0, outside 1 to 80"},
        {"hero above its max", [](PlayerData& r) { r.HaveCharacterList[1].currentHP = 62; }, "HP is 62"},
        {"negative money", [](PlayerData& r) { r.Money = std::numeric_limits<int>::min(); },
         "money is -2147483648"},
        {"money past its cap", [](PlayerData& r) { r.Money = PlayerData::MoneyMax + 1; }, "money is 100000"},
        {"castle below 0", [](PlayerData& r) { r.castleHP = -5; }, "castle's HP is -5"},
        {"act 99", [](PlayerData& r) { r.act = 99; }, "act is 99"},
        {"act 0", [](PlayerData& r) { r.act = 0; }, "act is 0"},
        {"more actions than a phase deals",
         [](PlayerData& r) { r.actionCount = std::numeric_limits<int>::max(); },
         "action count is 2147483647"},
        {"negative actions", [](PlayerData& r) { r.actionCount = -1; }, "action count is -1"},
        {"negative phase count", [](PlayerData& r) { r.turnCount = -1; }, "phase count is -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is compared as a whole below, so files from the case before have to go.
        for (const auto& f : Files())
            fs::remove(f);
        Run() = FullRun();
        c.change(Run());
        // Saving writes the impossible values without complaint; they are checked on loading.
        DataManager::SavePlayer();
        engine::LogCapture log;
        ExpectRunRefused(log);
        EXPECT_TRUE(log.Contains(c.why));
        // The refused file is the only one left, renamed with ".unusable" added to its name.
        EXPECT_EQ(Files(), (std::vector<fs::path>{fs::path(dir) / "PlayerData.sav.unusable"}));
    }
}

TEST_F(SavesTest, RunsAtTheEdgesOfWhatPlayReachesAreContinued) {
    struct Case {
        const char* name;
        void (*change)(PlayerData&);
    } cases[] = {
        {"no money, first act, no actions left, fallen castle",
         [](PlayerData& r) {
             // The lowest values accepted: the act starts at 1, while money, actions, counts and
             // the castle's HP may all be 0.
             r.Money = 0;
             r.act = 1;
             r.actionCount = 0;
             r.castleHP = 0;
             r.turnCount = r.totalTurnCount = 0;
         }},
        {"full purse, last act, a whole phase",
         [](PlayerData& r) {
             // The highest money is 99999; the refusal test shows that one more, 100000, is turned
             // away.
             r.Money = PlayerData::MoneyMax;
             r.act = 3;
             r.actionCount = 3;
         }},
        {"lead hero at 1 HP, a second hero fallen",
         [](PlayerData& r) {
             // Only the lead hero has to be alive: 1 HP is enough for the first, and the second
             // may be at 0.
             r.HaveCharacterList[0].currentHP = 1;
             r.HaveCharacterList[1].currentHP = 0;
         }},
        {"nothing dealt yet",
         [](PlayerData& r) { r.EnemyNormalGroupList.clear(), r.EnemyEliteGroupList.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run() = FullRun();
        c.change(Run());
        // Taken after the change, since the loaded run must match this variant and not FullRun
        // itself.
        const auto saved = Flatten(Run());
        DataManager::SavePlayer();
        Run() = PlayerData();
        EXPECT_TRUE(DataManager::LoadPlayer());
        EXPECT_EQ(Flatten(Run()), saved);
    }
}

TEST_F(SavesTest, ARunWithAShortTileLineIsRefused) {
    ShortTileRun shortRun;
    // Assigns the PlayerData part alone, so shortUp keeps its three default tiles.
    static_cast<PlayerData&>(shortRun) = FullRun();
    // Saved directly because SavePlayer writes the shared run, which has no short list. Passing
    // the derived type is what brings its own Visit into play.
    engine::SaveStore::Save(DataManager::PlayerFile, shortRun);
    engine::LogCapture log;
    ExpectRunRefused(log);
}

// Each setting falls back alone: in the row with NaN and 1.5 the language stays 1 while both
// volumes become 1.0. Volumes from 0 to 1 are kept, ends included. One outside is replaced by the
// default and not clamped, so -0.1 gives 1.0, not 0. Languages 3 and -1 give 0, the default under
// the Korean locale of the set-up.
TEST_F(SavesTest, SettingsOutOfRangeFallBackToTheirDefaults) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        int language;
        float bgm, sfx;
        int expectedLanguage;
        float expectedBgm, expectedSfx;
    } cases[] = {
        {2, 0.25f, 0.75f, 2, 0.25f, 0.75f}, {0, 0.0f, 1.0f, 0, 0.0f, 1.0f}, {3, 0.5f, 0.5f, 0, 0.5f, 0.5f},
        {-1, 0.5f, 0.5f, 0, 0.5f, 0.5f},    {1, nan, 1.5f, 1, 1.0f, 1.0f},  {1, -0.1f, inf, 1, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        DataManager::settingData = SettingData();
        DataManager::settingData.LanguageIndex = c.language;
        DataManager::settingData.value_BGM = c.bgm;
        DataManager::settingData.value_SFX = c.sfx;
        DataManager::SaveSetting();
        // Back to the defaults, so a value kept from the case can only have been read from the
        // file.
        DataManager::settingData = SettingData();
        DataManager::LoadSetting();
        EXPECT_EQ(DataManager::settingData.LanguageIndex, c.expectedLanguage) << c.language;
        EXPECT_EQ(DataManager::settingData.value_BGM, c.expectedBgm) << c.bgm;
        EXPECT_EQ(DataManager::settingData.value_SFX, c.expectedSfx) << c.sfx;
        EXPECT_EQ(DataManager::LanguageIndex(), c.expectedLanguage);
    }
}

TEST_F(SavesTest, CorruptSettingsAndCommonFilesGiveDefaults) {
    // Makes the default language 1, which differs both from the 2 saved below and from the usual
    // 0.
    SetLocale(nullptr, nullptr, nullptr, "ja_JP.UTF-8");
    DataManager::settingData.LanguageIndex = 2;
    DataManager::settingData.value_BGM = 0.3f;
    DataManager::SaveSetting();
    DataManager::commonData.isViewTutorial = true;
    DataManager::SaveCommon();
    // Overwrites the settings and the common file alike.
    for (const auto& f : Files())
        Write(f, "not a save");

    // Memory still holds language 2 and volume 0.3, so a load that gave up without writing
    // defaults would leave them there.
    EXPECT_NO_THROW(DataManager::LoadSetting());
    EXPECT_NO_THROW(DataManager::LoadCommon());
    EXPECT_EQ(DataManager::settingData.LanguageIndex, 1); // the default of a Japanese device
    EXPECT_EQ(DataManager::settingData.value_BGM, 1.0f);
    EXPECT_EQ(DataManager::settingData.value_SFX, 1.0f);
    EXPECT_FALSE(DataManager::commonData.isViewTutorial);
}

TEST_F(SavesTest, SettingsAndCommonAreLoadedWhenTheHolderIsBuiltButTheRunIsNot) {
    DataManager::settingData.LanguageIndex = 2;
    DataManager::settingData.value_SFX = 0.5f;
    DataManager::SaveSetting();
    DataManager::commonData.isViewTutorial = true;
    DataManager::SaveCommon();
    Run() = FullRun();
    DataManager::SavePlayer();

    // All three records are emptied in memory, so whatever is filled in after Build was read from
    // disk.
    DataManager::settingData = SettingData();
    DataManager::commonData = CommonData();
    Run() = PlayerData();
    DataManager::Reset();
    DataManager::Build();
    EXPECT_EQ(DataManager::settingData.LanguageIndex, 2);
    EXPECT_EQ(DataManager::LanguageIndex(), 2);
    EXPECT_EQ(DataManager::settingData.value_SFX, 0.5f);
    EXPECT_TRUE(DataManager::commonData.isViewTutorial);
    // The run waits for an explicit LoadPlayer: memory stays empty and the file stays in place.
    EXPECT_EQ(Flatten(Run()), Flatten(PlayerData()));
    EXPECT_TRUE(engine::SaveStore::Exists(DataManager::PlayerFile));
}

TEST_F(SavesTest, DefaultLanguageFollowsTheDeviceLocale) {
    struct Case {
        // In the order they are consulted: the first that is set and not empty decides. With
        // LANGUAGE empty and LC_ALL unset, "ja_JP" in LC_MESSAGES wins over a Korean LANG and
        // gives 1. The match is case-sensitive, so "jA_JP" gives 0.
        const char *language, *all, *messages, *lang;
        int expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", 1}, // Japanese devices start in English
        {nullptr, nullptr, nullptr, "ko_KR.UTF-8", 0}, {nullptr, nullptr, nullptr, "en_US.UTF-8", 0},
        {nullptr, nullptr, nullptr, "C", 0},           {nullptr, nullptr, nullptr, nullptr, 0},
        {"ja:en", nullptr, nullptr, "en_US.UTF-8", 1}, // LANGUAGE comes first
        {"", nullptr, "ja_JP", "ko_KR.UTF-8", 1},      // an empty variable is skipped
        {nullptr, "ko_KR.UTF-8", "ja_JP", nullptr, 0}, // LC_ALL before LC_MESSAGES
        {nullptr, nullptr, nullptr, "jA_JP", 0},
    };
    for (const Case& c : cases) {
        SetLocale(c.language, c.all, c.messages, c.lang);
        EXPECT_EQ(SettingData::DefaultLanguageIndex(), c.expected) << (c.lang ? c.lang : "(no LANG)");
        // A fresh SettingData takes the same default, read from the environment as it is now.
        EXPECT_EQ(SettingData().LanguageIndex, c.expected);
    }
}

TEST_F(SavesTest, CommonRecordRoundTrips) {
    DataManager::commonData.isViewTutorial = true;
    DataManager::SaveCommon();
    // Cleared first, so the true checked below has to come from the file.
    DataManager::commonData = CommonData();
    DataManager::LoadCommon();
    EXPECT_TRUE(DataManager::commonData.isViewTutorial);
}

// A failed save's notice names what the player can mend, as the save folder shows it: a file
// where the folder (or a folder above it) should be, or a disk with no room; otherwise neither.
TEST_F(SavesTest, AFailedSavesCauseIsReadAtItsFolder) {
    // An ordinary file that the last two cases use as the save folder and as its parent.
    Write(fs::path(dir) / "file", "a file, not a folder");
    // 2 to the power of 30 bytes, or 1 GiB.
    const uint64_t plenty = uint64_t{1} << 30;
    struct Case {
        const char* what;
        fs::path folder;
        // Passed in, so a full disk can be tried without filling one; nullopt means the free space
        // is not known, which is not taken for a full disk.
        std::optional<uint64_t> freeBytes;
        SaveFailure cause;
    } cases[] = {
        {"a folder with room", dir, plenty, SaveFailure::Unknown},
        {"a folder still to be made", fs::path(dir) / "new" / "kelm", plenty, SaveFailure::Unknown},
        {"room not known", dir, std::nullopt, SaveFailure::Unknown},
        {"a full disk", dir, 0, SaveFailure::NoSpace},
        {"a full disk under a folder to be made", fs::path(dir) / "new", 4096, SaveFailure::NoSpace},
        {"a file for the folder", fs::path(dir) / "file", plenty, SaveFailure::FolderNotWritable},
        {"a file above the folder", fs::path(dir) / "file" / "kelm", 0, SaveFailure::FolderNotWritable},
    };
    // A folder not made yet is no cause by itself, but 4096 free bytes still count as no room for
    // it. In the last case both causes apply, a file in the way and 0 bytes free, and the folder
    // is the one reported.
    for (const Case& c : cases)
        EXPECT_EQ(SaveFailureAt(c.folder, c.freeBytes), c.cause) << c.what;
    // The folder as it is: this one has room.
    EXPECT_EQ(SaveFailureAt(dir), SaveFailure::Unknown);
}
