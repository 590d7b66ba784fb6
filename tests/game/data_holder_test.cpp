// The data holder: one build in a fixed order, errors that stop start-up, and a reset for tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataError.h"
#include "game/data/DataManager.h"
#include "game/data/StartCardData_Manager.h"
#include "game/data/SystemConst.h"
#include "game/data/TableCheck.h"
#include "game/text/StringData_Manager.h"

namespace {

// The resource root and the data holder are shared by the whole process, so a test picks its
// tables through Use or UseChanged before it touches the holder, and TearDown puts both back for
// the next test.
class HolderTest : public ::testing::Test {
protected:
    // The holder builds on first access, not here. Without the Reset it would keep the tables, or
    // the failure, of the folder used before.
    void Use(const std::string& folder) {
        engine::Resources::SetRoot(std::string(KELM_FIXTURE_DIR) + "/" + folder);
        DataManager::Reset();
    }
    // GoogleTest runs this even when an ASSERT has ended the test body early, so the scratch
    // folder goes away in that case too. It is removed last, once the root no longer points into
    // it.
    void TearDown() override {
        DataManager::Reset();
        engine::Resources::ResetRoot();
        if (!scratch.empty()) std::filesystem::remove_all(scratch);
    }
    // The holder fixture copied to a fresh folder with one table's text replaced (or, with
    // append, one line added to it); the holder then reads from that folder.
    void UseChanged(const std::string& table, const std::string& text, bool append = false) {
        UseChanged({Change{table, text, append}});
    }
    // One edit to a table of the copied fixture. With append false the text becomes the whole
    // file, so it must bring its own header; with append true the header and the existing rows
    // stay and the text follows them.
    struct Change {
        // The table's bare name, such as "Dialog"; UseChanged adds "_CSV.csv" to find the file.
        std::string table;
        // Written as it stands, so a row needs its own line end.
        std::string text;
        bool append = false;
    };
    // Makes a fresh copy of the fixture, applies the edits in order, then points the root at the
    // copy and resets the holder. Tests call it in loops, so each case starts from unchanged
    // tables and never sees the edits of the case before.
    void UseChanged(const std::vector<Change>& changes) {
        namespace fs = std::filesystem;
        // mkdtemp writes the chosen name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/kelm-holder-XXXXXX";
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        // The folder of the previous call is deleted before its name is overwritten, so TearDown
        // has at most one folder left to remove.
        if (!scratch.empty()) fs::remove_all(scratch);
        scratch = pattern;
        // The target exists already, made by mkdtemp, so the contents of "holder" land directly in
        // it and "Datas" sits right below scratch.
        fs::copy(std::string(KELM_FIXTURE_DIR) + "/holder", scratch, fs::copy_options::recursive);
        for (const Change& c : changes) {
            // Appending relies on the fixture's table ending with a line end; otherwise the new
            // text would join its last row. The stream closes at the end of each pass, so the text
            // is on disk before a build reads it.
            std::ofstream out(scratch / "Datas" / (c.table + "_CSV.csv"),
                              std::ios::binary | (c.append ? std::ios::app : std::ios::trunc));
            out << c.text;
        }
        engine::Resources::SetRoot(scratch);
        DataManager::Reset();
    }
    std::filesystem::path scratch;

    // Turns a build into one string, the error's text or "(built)", so a test can compare either
    // outcome with a single check. An exception other than DataError is not caught here and fails
    // the test.
    static std::string BuildError() {
        try {
            DataManager::Build();
        } catch (const DataError& e) {
            return e.what();
        }
        return "(built)";
    }
};

} // namespace

// Reading a constant is enough to trigger the build; no explicit Build call is needed first.
TEST_F(HolderTest, BuildsOnFirstTouchAndOnlyOnce) {
    Use("holder");
    EXPECT_FALSE(DataManager::IsBuilt());
    EXPECT_EQ(DataManager::systemConst().GetConst("DefaultMana"), 3);
    EXPECT_TRUE(DataManager::IsBuilt());
    // The address serves as the mark: a second Build must leave the same manager in place, because
    // references handed out earlier still point to it.
    const CardData_Manager* cards = &DataManager::CardData_Manager();
    DataManager::Build();
    EXPECT_EQ(&DataManager::CardData_Manager(), cards);
    EXPECT_EQ(DataManager::StartCardData_Manager().startCardDataList.at(0).cardIndexList.size(), 2u);
    EXPECT_EQ(DataManager::PlayerFile, "PlayerData");
    EXPECT_EQ(DataManager::SettingFile, "SettingData");
    EXPECT_EQ(DataManager::CommonFile, "CommonData");
}

TEST_F(HolderTest, GetConstOfAnAbsentNameFails) {
    Use("holder");
    EXPECT_EQ(DataManager::systemConst().GetConst("CritPercent"), 30);
    // An absent name throws instead of giving 0, so a misspelled constant cannot pass for a real
    // value.
    EXPECT_THROW(DataManager::systemConst().GetConst("NoSuchConstant"), DataError);
}

TEST_F(HolderTest, BuildErrorsNameTheTableRowColumnAndCellAndAreLogged) {
    struct Case {
        const char* folder;
        const char* message;
    } cases[] = {
        {"holder_errors/bad_cell",
         "Table \"System_Const\", row 2 (line 3), column \"Value\": cell \"five\" is not a 32-bit integer"},
        {"holder_errors/repeated_name", "Table \"System_Const\", row 2 (line 3), column \"Name\": cell "
                                        "\"DefaultMana\" is a name that appears twice"},
        // Constants and strings load; the card table stops the build.
        {"holder_errors/bad_card",
         "Table \"Card\", row 1 (line 2), column \"ISSEAL\": cell \"maybe\" is not true or false"},
        {"holder_errors/no_such_folder",
         "Table \"System_Const\": missing resource \"Datas/System_Const_CSV.csv\""},
    };
    engine::Log::SetEcho(false);
    for (const auto& c : cases) {
        // Switching folders also resets the holder; without that, the failure of the first case
        // would be reported again for the others.
        Use(c.folder);
        // Made anew for each case, so a message logged by an earlier case cannot satisfy the check
        // below.
        engine::LogCapture log;
        std::string message = BuildError();
        // rfind with position 0 can match only at the start, so this tests that the message begins
        // with the expected text; more may follow it.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
        EXPECT_TRUE(log.Contains(c.message)) << c.folder;
        EXPECT_FALSE(DataManager::IsBuilt());
    }
    engine::Log::SetEcho(true);
}

// A text's escapes are undone wherever they fall in the file, and a text without one is kept as it
// is even when the cell before it has escapes' characters.
TEST_F(HolderTest, StringTableEscapesAreUndoneWhereverTheyFall) {
    // Three escapes are in use: "@@`" stands for a comma, a backslash followed by n for a line
    // break, and "_^" for a space. The padding grows by one character per pass, which moves the
    // escapes to ever different offsets in the file.
    std::string rows;
    for (int k = 0; k < 40; ++k) {
        const std::string pad(static_cast<size_t>(k), 'x');
        // For k = 2 the first text is the Korean syllable, "xx" and "@@`y", and must come back as
        // the syllable followed by "xx,y". The syllable is given as its three UTF-8 bytes, so the
        // texts also mix character widths.
        rows +=
            std::to_string(200 + k) + ",n_@," + "\xED\x95\x9C" + pad + "@@`y," + pad + "\\nz," + pad + "_^\n";
        // Here the escape stands in the note cell, and the three texts after it have none; they
        // must come back unchanged.
        rows += std::to_string(300 + k) + ",@@`" + pad + ",a,b,c\n";
    }
    // Appended, so the fixture's own rows stay in front of these 80.
    UseChanged("String_UI", rows, true);
    const StringData_Manager& strings = DataManager::StringData_Manager();
    for (int k = 0; k < 40; ++k) {
        SCOPED_TRACE(k);
        const std::string pad(static_cast<size_t>(k), 'x');
        // Dic_UIIndex maps a row's INDEX cell to its position in UIList. The note cell is not part
        // of a StringRow: entry 0 is the row's third cell.
        const StringData_Manager::StringRow& escaped = strings.UIList[strings.Dic_UIIndex.at(200 + k)];
        EXPECT_EQ(escaped[0], "\xED\x95\x9C" + pad + ",y");
        EXPECT_EQ(escaped[1], pad + "\nz");
        EXPECT_EQ(escaped[2], pad + " ");
        const StringData_Manager::StringRow& plain = strings.UIList[strings.Dic_UIIndex.at(300 + k)];
        EXPECT_EQ(plain[0], "a");
        EXPECT_EQ(plain[1], "b");
        EXPECT_EQ(plain[2], "c");
    }
}

// A failure is remembered: a later Build gives the same message without reading the tables again,
// and the accessors throw as well. Only Reset clears it.
TEST_F(HolderTest, AFailedHolderStaysUnusableUntilReset) {
    engine::Log::SetEcho(false);
    Use("holder_errors/bad_cell");
    std::string first = BuildError();
    // Even with good tables in place, the failure stands until Reset.
    engine::Resources::SetRoot(std::string(KELM_FIXTURE_DIR) + "/holder");
    // The root is set directly here because Use would also reset the holder and so clear the
    // failure under test.
    EXPECT_EQ(BuildError(), first);
    EXPECT_THROW(DataManager::CardData_Manager(), DataError);
    engine::Log::SetEcho(true);
    DataManager::Reset();
    EXPECT_EQ(BuildError(), "(built)");
}

// A table that would read as one with no rows stops the build all the same when it is empty, cut
// inside its header, or lacks a column its loader reads.
TEST_F(HolderTest, AnEmptyOrCutTableOrAMissingColumnStopsTheBuildEvenWithoutRows) {
    struct Case {
        const char* table;
        const char* text;
        const char* message;
    } cases[] = {
        {"Dialog", "", "Table \"Dialog\": the file is empty"},
        {"Dialog", "INDEX,IMA", "Table \"Dialog\": the file ends inside its header"},
        {"Dialog", "INDEX,IMAGE", "Table \"Dialog\": the file ends inside its header"},
        {"Dialog", "INDEX\n", "Table \"Dialog\": the header has no column \"IMAGE\""},
        {"Equip", "INDEX,FOLDER,MODEL,ICON,USE,GRADE,PART,SLOT\n",
         "Table \"Equip\": the header has no column \"CARDINDEX\""},
        {"System_Const", "Name\n", "Table \"System_Const\": the header has no column \"Value\""},
    };
    engine::Log::SetEcho(false);
    for (const auto& c : cases) {
        // The fixture's other tables stay valid, so the one error comes from the replaced table.
        UseChanged(c.table, c.text);
        std::string message = BuildError();
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.table << " \"" << c.text << "\": " << message;
        EXPECT_FALSE(DataManager::IsBuilt());
    }
    engine::Log::SetEcho(true);
}

// Counts, costs and sizes below 0 stop the build naming the cell; other numbers may be negative.
TEST_F(HolderTest, NegativeCountsCostsAndSizesStopTheBuild) {
    struct Case {
        const char* table;
        const char* line;
        const char* message; // null: it builds
    } cases[] = {
        {"StartCard", "2,100,-5\n",
         "Table \"StartCard\", row 2 (line 3), column \"COUNT\": cell \"-5\" is below 0 (a count, cost or "
         "size cannot be)"},
        {"System_Const", "DefaultHandCardCount,-3\n",
         "Table \"System_Const\", row 20 (line 21), column \"Value\": cell \"-3\" is below 0 (a count, cost "
         "or "
         "size cannot be)"},
        {"System_Const", "CritPercent2,-3\n", nullptr},
        {"Card",
         "101,0,0,Enemy,false,0,1,0,0,Attack,false,0,false,0,0,false,0,Sword,0,Fix,-1,Red,0,true,true,true\n",
         "Table \"Card\", row 2 (line 3), column \"MANA\": cell \"-1\" is below 0 (a count, cost or size "
         "cannot be)"},
        {"Character", "3,Hero,Mage,player,Blue,-70,1,0,0,2\n",
         "Table \"Character\", row 2 (line 3), column \"HP\": cell \"-70\" is below 0 (a count, cost or size "
         "cannot be)"},
    };
    engine::Log::SetEcho(false);
    for (const auto& c : cases) {
        // The line goes below the fixture's rows, so the row numbers in the messages depend on how
        // many rows the fixture has; adding a row there shifts them.
        UseChanged(c.table, c.line, /*append=*/true);
        // The whole message is compared here, not just its beginning.
        EXPECT_EQ(BuildError(), c.message ? c.message : "(built)") << c.table << " " << c.line;
    }
    engine::Log::SetEcho(true);
}

// A reference to a row another table lacks stops the build with table, row, column, value and the
// table it should name, unless the lookup gives none by design (actions, a summoned enemy). Those,
// and an enumeration cell that names no member, are found once, logged and listed.
TEST_F(HolderTest, BadReferencesStopTheBuildOrAreLoggedAndListed) {
    struct Case {
        const char* table;
        const char* line;
        // The full text expected, either as the build's error or as the one listed problem. The 0
        // in cells such as ENEMY_0 is not reported: it means no reference.
        const char* problem;
        // False by default: the tables build, and the problem is logged and listed. Cases that
        // must stop the build set it to true.
        bool stops = false;
    } cases[] = {
        {"StartCard", "2,555,1\n",
         "Table \"StartCard\", row 2 (line 3), column \"CARDINDEX\": 555 names no row of \"Card\"", true},
        {"StartCard", "7,100,1\n",
         "Table \"StartCard\", row 2 (line 3), column \"INDEX\": 7 names no row of \"Character\"", true},
        {"Card",
         "101,0,0,Enemy,false,0,1,0,9,Attack,false,0,false,0,0,false,0,Sword,0,Fix,1,Red,0,true,true,true\n",
         "Table \"Card\", row 2 (line 3), column \"ACTION_2\": 9 names no row of \"Action\""},
        {"Card",
         "101,0,0,Enemy,false,0,1,0,0,Attack,true,12,false,0,0,false,0,Sword,0,Fix,1,Red,0,true,true,true\n",
         "Table \"Card\", row 2 (line 3), column \"SEALACTION\": 12 names no row of \"Action\""},
        {"Character", "3,Hero,Mage,player,Blue,70,1,0,404,2\n",
         "Table \"Character\", row 2 (line 3), column \"SKILLCARDINDEX\": 404 names no row of \"Card\"",
         true},
        {"Action", "2,None,0,Power,Self,42,1,0,0,0,0,0,false,0,0,0,0,0,0,0,0,0\n",
         "Table \"Action\", row 2 (line 3), column \"VALUE_0\": 42 names no row of \"Power\"", true},
        {"Action", "2,None,0,AddCard,Hand,300,1,0,0,0,0,0,false,0,0,0,0,0,0,0,0,0\n",
         "Table \"Action\", row 2 (line 3), column \"VALUE_0\": 300 names no row of \"Card\"", true},
        {"Action", "2,None,0,Spawn,Self,6,1,0,0,0,0,0,false,0,0,0,0,0,0,0,0,0\n",
         "Table \"Action\", row 2 (line 3), column \"VALUE_0\": 6 names no row of \"Enemy\""},
        {"Power",
         "1,Icon,false,false,false,false,false,false,false,None,0,TurnEnd,None,Buff,false,0,false,false,0,3,"
         "0\n",
         "Table \"Power\", row 1 (line 2), column \"ACTION_1\": 3 names no row of \"Action\""},
        {"EnemyGroup", "1,1,First,Zombie,1,0,777,0,1,0,true\n",
         "Table \"EnemyGroup\", row 2 (line 3), column \"ENEMY_1\": 777 names no row of \"Enemy\"", true},
        {"Enemy", "1,Enemy,Zombie,Zombie,Normal,false,10,12,1,5,4,0,0\n",
         "Table \"Enemy\", row 1 (line 2), column \"PHASE_0\": 4 names no row of \"EnemyPhase\"", true},
        {"EnemyPhase", "5,FirstCard,33,0,0,false,0\n",
         "Table \"EnemyPhase\", row 1 (line 2), column \"INTVALUE_0\": 33 names no row of \"EnemyCard\"",
         true},
        {"EnemyPhase", "5,StartAction,8,0,0,false,0\n",
         "Table \"EnemyPhase\", row 1 (line 2), column \"INTVALUE_0\": 8 names no row of \"Action\""},
        {"EnemyPhase", "5,EnemyCard,34,50,0,false,0\n",
         "Table \"EnemyPhase\", row 1 (line 2), column \"INTVALUE_0\": 34 names no row of \"EnemyCard\"",
         true},
        {"EnemyCard", "1,Player,false,None,0,0,0,0,5,0,0,Attack\n",
         "Table \"EnemyCard\", row 1 (line 2), column \"ACTION_0\": 5 names no row of \"Action\""},
        {"Equip", "1,Armor,Plate,plate,true,0,Armor,Body,900\n",
         "Table \"Equip\", row 1 (line 2), column \"CARDINDEX\": 900 names no row of \"Card\"", true},
        {"TileEvent", "GetAttackCard,true,tile,8,1\n",
         "Table \"TileEvent\", row 1 (line 2), column \"VALUE\": 8 names no row of \"Reward\"", true},
        {"TileEvent", "GetStr,true,tile,1001000,1\n",
         "Table \"TileEvent\", row 1 (line 2), column \"VALUE\": 1001000 names no row of \"Card\"", true},
        {"Card",
         "101,0,0,Enemy,false,0,1,0,0,Atack,false,0,false,0,0,false,0,Sword,0,Fix,1,Red,0,true,true,true\n",
         "Table \"Card\", row 2 (line 3), column \"CARDTYPE\": \"Atack\" names no member; it reads as "
         "\"All\""},
        {"Action", "2,None,0,Attack,Self,1,1,0,Strenght,0,0,0,false,0,0,0,0,0,0,0,0,0\n",
         "Table \"Action\", row 2 (line 3), column \"METHODTYPE\": \"Strenght\" names no member; it reads as "
         "\"Armor\""},
    };
    engine::Log::SetEcho(false);
    for (const auto& c : cases) {
        UseChanged(c.table, c.line, /*append=*/true);
        // Starts after the switch of tables and before the build, so what it holds comes from this
        // case's build.
        engine::LogCapture log;
        if (c.stops) {
            EXPECT_EQ(BuildError(), c.problem);
            EXPECT_FALSE(DataManager::IsBuilt());
            EXPECT_TRUE(log.Contains(c.problem)) << c.problem;
            // A build that stopped is fully checked by now; the list of problems is looked at only
            // for builds that succeed.
            continue;
        }
        // ASSERT, because the list below is meaningful only after a successful build.
        ASSERT_EQ(BuildError(), "(built)") << c.problem;
        const std::vector<TableProblem>& problems = DataManager::TableProblems();
        // Exactly one: the rest of the added row must be valid, and a single bad cell must not be
        // listed twice.
        ASSERT_EQ(problems.size(), 1u)
            << c.problem << "\nfirst: " << (problems.empty() ? "" : problems[0].Message());
        // The list and the log carry the same text.
        EXPECT_EQ(problems[0].Message(), c.problem);
        EXPECT_TRUE(log.Contains(c.problem)) << c.problem;
    }
    // The holder fixture itself is clean, and the list is made once per build.
    UseChanged("Dialog", "", /*append=*/true);
    EXPECT_TRUE(DataManager::TableProblems().empty());
    engine::Log::SetEcho(true);
}

// What would start and then stop play or go silently wrong is refused at start-up, naming the
// table, the row and the column (or the constant, or the folder).
TEST_F(HolderTest, TablesNoRunCouldPlayStopTheBuild) {
    // The holder fixture's constants, with one left out or changed.
    auto constants = [](const std::string& leaveOut, const std::string& change = "") {
        std::string text = "Name,Value\n";
        for (const char* line :
             {"DefaultActionCount,3", "DefaultCastleHP,30", "CastleDamage_Normal,1", "CastleDamage_Elite,2",
              "CastleDamage_Boss,5", "EnemyTileMinCount,2", "EnemyTileMaxCount,4", "MaxStrTileCount,1",
              "MaxDexTileCount,1", "MaxIntTileCount,1", "DefaultMana,3", "DefaultHandCardCount,5",
              "MaxHandCardCount,10", "DefaultRewardCard,3", "DefaultRewardEquipCard,3",
              "GoldForForgiveEquip,50", "DefaultRemoveCardPrice,75", "DialogShowDuration,3",
              "CritPercent,30"}) {
            // The name is the part before the comma.
            std::string name = std::string(line).substr(0, std::string(line).find(','));
            if (name == leaveOut) continue;
            // The comma is part of the comparison, so a change is applied to the constant of
            // exactly that name and not to one whose name is only the beginning of it.
            text += (!change.empty() && change.starts_with(name + ",") ? change : std::string(line)) + "\n";
        }
        return text;
    };
    // A Power row with INDEX 1, cut off before its three action cells. A case adds them: power +
    // "2,0,0\n" makes ACTION_0 name action 2. "5" + power.substr(1) swaps the one-digit INDEX for
    // 5 and keeps the rest.
    const std::string power =
        "1,Icon,false,false,false,false,false,false,false,None,0,TurnEnd,None,Buff,false,0,"
        "false,false,";
    const std::string givesPower = ",None,0,Power,Self,"; // INDEX + this + power + ",1,0,0,0,0,0,false,..."
    // The three pieces form a whole action row: "2" + givesPower + "5" + rest is action 2, which
    // gives power 5.
    const std::string rest = ",1,0,0,0,0,0,false,0,0,0,0,0,0,0,0,0\n";
    // The cases about powers replace the Action table instead of adding to it, so their actions
    // are rows 1 and 2, as the expected chains say.
    const std::string actionHeader =
        "INDEX,CONDITIONTYPE,CONDITIONVALUE,ACTIONTYPE,TARGETTYPE,VALUE_0,VALUE_1,VALUE_2,"
        "METHODTYPE,METHODCONDITION,METHODVALUE,METHODTARGET,ISANIMATION,ACTIVE_FX,"
        "ACTION_FX,WORLDFX,TARGET_FX,ANINAME,ACTIVEFXDELAY,ACTIONFXDELAY,WORLDFXDEALY,"
        "TARGETFXDELAY\n";
    // Used alone it makes a table with a complete header and no rows, which is not the same as an
    // empty file.
    const std::string groupHeader =
        "INDEX,ACT,ENEMYGROUPTYPE,ENEMYTYPE,GROUP,ENEMY_0,ENEMY_1,ENEMY_2,RATE,SHOWENEMY,USE\n";
    struct Case {
        const char* what;
        // Changes applied together. The cycle cases need two tables at once: power 1 names action
        // 2, which gives power 5, which names action 3, which gives power 1 again. With power 5
        // naming no action the path ends, so naming action 2 twice is accepted.
        std::vector<Change> changes;
        const char* refusal; // null: it builds
    } cases[] = {
        {"a constant the game reads is missing",
         {{"System_Const", constants("DefaultActionCount")}},
         "Table \"System_Const\": no constant named \"DefaultActionCount\", which the game reads (tile "
         "actions per "
         "phase)"},
        {"a hand of no cards",
         {{"System_Const", constants("", "DefaultHandCardCount,0")}},
         "Table \"System_Const\", row 12 (line 13), column \"Value\": cell \"0\" is outside 1 to 1000 (cards "
         "drawn "
         "at each turn start)"},
        {"a hand limit past what a run holds",
         {{"System_Const", constants("", "MaxHandCardCount,200000")}},
         "Table \"System_Const\", row 13 (line 14), column \"Value\": cell \"200000\" is outside 1 to 1000 "
         "(the "
         "hand limit)"},
        {"a start deck of 200,000 cards",
         {{"StartCard", "2,100,200000\n", true}},
         "Table \"StartCard\", row 2 (line 3), column \"COUNT\": cell \"200000\" is more cards than a run "
         "can hold: "
         "the start deck of character 2 would hold 200002 (at most 1000)"},
        {"a start deck of 1,000 cards", {{"StartCard", "2,100,998\n", true}}, nullptr},
        {"no enemy groups",
         {{"EnemyGroup", groupHeader}},
         "Table \"EnemyGroup\": the table has no rows, and every fight tile needs a group"},
        {"no enemy group that may be dealt",
         {{"EnemyGroup", groupHeader + "10,1,First,Zombie,1,0,0,0,1,0,false\n"}},
         "Table \"EnemyGroup\", column \"USE\": no row is true, and every fight tile needs a group"},
        {"a comma inside a text",
         {{"String_UI", "77,note,하나,One, two,一つ\n", true}},
         "Table \"String_UI\", row 16 (line 17): the row has 6 cells and the header 5: a comma inside a text "
         "cuts "
         "it in two (a text writes a comma as \"@@`\")"},
        {"a text that is not UTF-8",
         {{"String_UI", "77,note,\xEA\xB2,One,一つ\n", true}},
         "Table \"String_UI\", row 16 (line 17), column \"KOREAN\": the text is not UTF-8 (byte 1 of the "
         "cell, "
         "0xEA, starts no character; tables are saved as UTF-8)"},
        // The note is no text the game shows.
        {"a note that is not UTF-8", {{"String_UI", "77,\xFF,하나,One,一つ\n", true}}, nullptr},
        {"a power that gives itself",
         {{"Power", power + "2,0,0\n", true}, {"Action", actionHeader + "2" + givesPower + "1" + rest}},
         "Table \"Power\", row 1 (line 2), column \"ACTION_0\": 2 gives this power again: Power 1 (row 1) "
         "ACTION_0 "
         "-> Action 2 (row 1) -> Power 1 (row 1) (a power may not give itself, directly or through other "
         "powers)"},
        {"two powers that give each other",
         {{"Power", power + "0,2,0\n5" + power.substr(1) + "0,0,3\n", true},
          {"Action", actionHeader + "2" + givesPower + "5" + rest + "3" + givesPower + "1" + rest}},
         "Table \"Power\", row 1 (line 2), column \"ACTION_1\": 2 gives this power again: Power 1 (row 1) "
         "ACTION_1 "
         "-> Action 2 (row 1) -> Power 5 (row 2) ACTION_2 -> Action 3 (row 2) -> Power 1 (row 1) (a power "
         "may not "
         "give itself, directly or through other powers)"},
        // A power given twice over by another is no cycle.
        {"a power that gives another twice",
         {{"Power", power + "2,2,0\n5" + power.substr(1) + "0,0,0\n", true},
          {"Action", actionHeader + "2" + givesPower + "5" + rest}},
         nullptr},
    };
    engine::Log::SetEcho(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseChanged(c.changes);
        // A null refusal expects "(built)"; otherwise the whole message must match.
        EXPECT_EQ(BuildError(), c.refusal ? c.refusal : "(built)");
    }
    // A table's file that is a folder is not called missing.
    UseChanged("Dialog", "");
    std::filesystem::remove(scratch / "Datas" / "Dialog_CSV.csv");
    std::filesystem::create_directory(scratch / "Datas" / "Dialog_CSV.csv");
    // The scratch folder has a new name on each run, so the expected path is put together here.
    EXPECT_EQ(BuildError(), "Table \"Dialog\": " + (scratch / "Datas" / "Dialog_CSV.csv").string() +
                                " is a folder, not a table file");
    engine::Log::SetEcho(true);
}
