// Start-up on damaged copies of the shipped resource folder, as a modder would make them: the
// tables are built as the game starts them, then the start-up scene runs to the title. Each damage
// is either refused with one message that says what and where, or started with a warning.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "game/data/DataError.h"
#include "game/scenes/ShownTexts.h"
#include "tests/game/shell_fixture.h"

namespace {

namespace fs = std::filesystem;
using kelm::test::ShellTest;

// A table file as lines of cells, to damage one cell or row of the shipped text.
struct TableText {
    // Cells are kept as raw text, with no quoting or trimming.
    std::vector<std::vector<std::string>> rows; // rows[0] is the header

    // Splits at every comma, so a quoted comma would be split too, but Text joins the cells the
    // same way and restores it. The file must have no blank line: it would become a row without
    // cells, and Row and Drop read cell 0.
    static TableText Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        TableText t;
        std::string line;
        while (std::getline(all, line)) {
            std::vector<std::string> cells;
            std::stringstream cut(line);
            std::string cell;
            while (std::getline(cut, cell, ','))
                cells.push_back(cell);
            // getline yields nothing after a final comma. "7,Knight," gives two cells here, and
            // this adds the empty third, without which the row would come out one column short.
            if (!line.empty() && line.back() == ',') cells.emplace_back();
            t.rows.push_back(cells);
        }
        return t;
    }
    // The reverse of Read. Every row ends in a newline, so a file whose last line had none gains
    // one.
    std::string Text() const {
        std::string out;
        for (const auto& cells : rows) {
            for (size_t i = 0; i < cells.size(); ++i)
                out += (i ? "," : "") + cells[i];
            out += "\n";
        }
        return out;
    }
    size_t Column(const std::string& name) const {
        for (size_t i = 0; i < rows[0].size(); ++i)
            if (rows[0][i] == name) return i;
        // Records a failure without throwing, since this runs inside the edit callbacks. Index 0
        // keeps the caller's access valid while the test is already marked as failed.
        ADD_FAILURE() << "no column " << name;
        return 0;
    }
    // The first data row whose first cell is key.
    std::vector<std::string>& Row(const std::string& key) {
        // Starts at 1 so that a key equal to a header name can't match the header.
        for (size_t r = 1; r < rows.size(); ++r)
            if (rows[r][0] == key) return rows[r];
        ADD_FAILURE() << "no row " << key;
        // Needs at least one data row. The reference points into rows and doesn't survive a Drop.
        return rows[1];
    }
    void Set(const std::string& key, const std::string& column, const std::string& value) {
        Row(key)[Column(column)] = value;
    }
    // Removes every row with this key, not just the first, and says nothing if there is none.
    void Drop(const std::string& key) {
        std::erase_if(rows, [&](const std::vector<std::string>& cells) { return cells[0] == key; });
    }
};

// Runs many damaged resource folders through one fixture: Damage prepares the folder, and Start
// then either returns the refusal or brings up the title. The order matters, as Start builds the
// tables from whatever root is set at that moment.
class StartupTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        char pattern[] = "/tmp/kelm-startup-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        scratch = pattern;
        engine::Log::SetEcho(false);
    }
    void TearDown() override {
        engine::Log::SetEcho(true);
        ShellTest::TearDown();
        // The sprites are reloaded while the scratch folder still exists; the folder goes last.
        engine::Sprites::Reload();
        fs::remove_all(scratch);
    }

    // A fresh copy of the shipped tables beside the shipped sprites, with one table changed.
    void Damage(const std::string& table, const std::function<void(TableText&)>& edit,
                const std::function<std::string(std::string)>& raw = nullptr) {
        fs::path root = scratch / "resources";
        // Damage is called once per case in a single test, so what the previous case left has to
        // go first.
        fs::remove_all(root);
        fs::create_directories(root);
        fs::path shipped = fs::path(KELM_FIXTURE_DIR).parent_path().parent_path() / "resources";
        fs::copy(shipped / "Datas", root / "Datas");
        // Sprites are only read, so a link is enough; the tables are copied because one of them is
        // rewritten.
        fs::create_directory_symlink(shipped / "sprites", root / "sprites");
        fs::path file = root / "Datas" / (table + "_CSV.csv");
        TableText t = TableText::Read(file);
        // edit works on cells and raw on the finished text, for damage that cells can't express,
        // such as line ends or a byte-order mark. With neither, the table is still written back
        // through Read and Text, so the "shipped as it is" case proves that round trip harmless
        // too.
        if (edit) edit(t);
        std::string text = t.Text();
        if (raw) text = raw(text);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        // The new root has to be set before the sprites and tables are dropped, or they could be
        // read again from the old folder.
        engine::Resources::SetRoot(root);
        engine::Sprites::Reload();
        DataManager::Reset();
    }

    // The game's start-up: the tables and the texts the screens show first (a failure stops it
    // with its message), then the start-up scene until the title stands. Gives the refusal, or "" once the
    // title is up.
    std::string Start() {
        // Only DataError counts as a refusal; another exception escapes and fails the test. After
        // a refusal the start-up scene isn't loaded at all, which is why the title can't appear.
        try {
            DataManager::Build();
            ShownTexts::Check();
        } catch (const DataError& e) {
            return e.what();
        }
        engine::SceneManager::Load(ShellScenes::Init);
        // A title that doesn't come in time is recorded as a failure here, though the result is
        // still "".
        EXPECT_TRUE(driver.RunUntil([] { return Loaded(ShellScenes::Title); }, 2.0));
        return "";
    }

    fs::path scratch;
};

} // namespace

// Every case goes through the same steps: damage, start, compare, leave the title. A case with a
// refusal expects no title; one without expects the title and exactly the warnings it lists.
TEST_F(StartupTest, DamagedTablesAreRefusedOrStartWithOneWarning) {
    struct Case {
        const char* what;
        const char* table;
        std::function<void(TableText&)> edit;
        std::function<std::string(std::string)> raw;
        const char* refusal; // what the one message that stops start-up says, or null
        const char* warning; // otherwise the one warning logged (null for none)
    } cases[] = {
        {"shipped as it is", "Dialog", nullptr, nullptr, nullptr, nullptr},
        {"no starting hero", "Character", [](TableText& t) { t.Drop("2"); }, nullptr,
         "Table \"Character\": no row with INDEX 2, the hero every new run starts with", nullptr},
        {"an enemy's phase", "Enemy", [](TableText& t) { t.rows[1][t.Column("PHASE_0")] = "999999"; },
         nullptr,
         "Table \"Enemy\", row 1 (line 2), column \"PHASE_0\": 999999 names no row of \"EnemyPhase\"",
         nullptr},
        {"a group's enemy", "EnemyGroup", [](TableText& t) { t.rows[1][t.Column("ENEMY_0")] = "999999"; },
         nullptr,
         "Table \"EnemyGroup\", row 1 (line 2), column \"ENEMY_0\": 999999 names no row of \"Enemy\"",
         nullptr},
        {"a stat tile's card", "TileEvent", [](TableText& t) { t.Set("GetStr", "VALUE", "999999"); }, nullptr,
         "column \"VALUE\": 999999 names no row of \"Card\"", nullptr},
        {"a start card", "StartCard", [](TableText& t) { t.rows[1][t.Column("CARDINDEX")] = "999999"; },
         nullptr,
         "Table \"StartCard\", row 1 (line 2), column \"CARDINDEX\": 999999 names no row of \"Card\"",
         nullptr},
        {"a negative start count", "StartCard", [](TableText& t) { t.rows[1][t.Column("COUNT")] = "-5"; },
         nullptr, "Table \"StartCard\", row 1 (line 2), column \"COUNT\": cell \"-5\" is below 0", nullptr},
        {"a negative hand size", "System_Const",
         [](TableText& t) { t.Set("DefaultHandCardCount", "Value", "-3"); }, nullptr,
         "column \"Value\": cell \"-3\" is below 0", nullptr},
        {"a negative cost", "Card", [](TableText& t) { t.rows[1][t.Column("MANA")] = "-1"; }, nullptr,
         "Table \"Card\", row 1 (line 2), column \"MANA\": cell \"-1\" is below 0", nullptr},
        {"CR LF line ends", "Card", nullptr,
         [](std::string s) {
             // Turns "a\nb\n" into "a\r\nb\r\n", so the last header name also carries a carriage
             // return and is no longer found.
             std::string out;
             for (char ch : s)
                 out += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
             return out;
         },
         "Table \"Card\": the header has no column \"ISSTOREABLE\" (line 1 ends in a carriage return: the "
         "file "
         "has CR LF line ends",
         nullptr},
        {"a text the title shows", "String_UI", [](TableText& t) { t.Drop("200"); }, nullptr,
         "Table \"String_UI\": no row with INDEX 200, a text the game shows (it would read as an error line)",
         nullptr},
        {"a byte-order mark", "Card", nullptr, [](std::string s) { return "\xEF\xBB\xBF" + s; }, nullptr,
         nullptr},
        {"a card's action", "Card", [](TableText& t) { t.rows[1][t.Column("ACTION_0")] = "999999"; }, nullptr,
         nullptr, "Table \"Card\", row 1 (line 2), column \"ACTION_0\": 999999 names no row of \"Action\""},
        // Two rows name the same missing picture: one line for it.
        {"missing art", "Card",
         [](TableText& t) { t.rows[1][t.Column("IMAGE")] = t.rows[2][t.Column("IMAGE")] = "NoSuchArt"; },
         nullptr, nullptr,
         "Table \"Card\", row 1 (line 2), column \"IMAGE\": sprite \"CardImage_0/NoSuchArt\" is drawn as a "
         "placeholder: no image "},
        {"art outside the folder", "Card",
         [](TableText& t) { t.rows[1][t.Column("IMAGE")] = "../../etc/passwd"; }, nullptr, nullptr,
         "sprite \"CardImage_0/../../etc/passwd\" is drawn as a placeholder: resource path "
         "\"sprites/CardImage_0/../../etc/passwd.png\" refused: \"..\" leaves the sprite folder"},
        {"an absolute icon", "Power", [](TableText& t) { t.rows[1][t.Column("IMAGE")] = "/etc"; }, nullptr,
         nullptr,
         "Table \"Power\", row 1 (line 2), column \"IMAGE\": sprite \"UI//etc\" is drawn as a placeholder: "
         "no "
         "image "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Damage(c.table, c.edit, c.raw);
        // Created per case, after Damage and before Start, so it holds only what this start-up
        // logged.
        engine::LogCapture log;
        std::string refusal = Start();
        if (c.refusal) {
            // rfind with position 0 can match only at the very start, so the message has to open
            // with the table's name.
            EXPECT_EQ(refusal.rfind("Table \"" + std::string(c.table) + "\"", 0), 0u) << refusal;
            EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
            // The refusal has to be a single line.
            EXPECT_EQ(refusal.find('\n'), std::string::npos) << refusal;
            // Holds only because the end of the loop left the title of the case before.
            EXPECT_FALSE(Loaded(ShellScenes::Title));
        } else {
            EXPECT_EQ(refusal, "");
            std::vector<std::string> warnings;
            for (const auto& e : log.Entries())
                if (e.level == engine::LogLevel::Warning) warnings.push_back(e.text);
            // Every warning counts here, whatever its text, so a second line for the same missing
            // picture would fail. Asserted because the text check below reads warnings[0].
            ASSERT_EQ(warnings.size(), c.warning ? 1u : 0u) << (warnings.empty() ? "" : warnings[0]);
            if (c.warning) {
                EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
            }
        }
        // Leaves the title before the next case. Otherwise it would still be loaded, failing a
        // refusal's check and letting Start's wait succeed at once.
        engine::SceneManager::Load(std::string(ShellScenes::Main));
        driver.Step(2);
    }
}
