// The table file format: line feeds only, the lost last row, cells cut at commas, typed reads
// and errors that name the table, the row, the column and the cell.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/CsvTable.h"
#include "game/data/DataError.h"
#include "game/data/Util.h"

namespace {

class TableTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetRoot(std::string(KELM_FIXTURE_DIR) + "/tables"); }
    void TearDown() override { engine::Resources::ResetRoot(); }
};

std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const DataError& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

TEST_F(TableTest, RowsAreTheLinesEndedByALineFeed) {
    struct Case {
        const char* table;
        int rows;
        bool warns;
    } cases[] = {
        {"EndsWithLineFeed", 2, false},
        {"NoFinalLineFeed", 1, true},
        {"HeaderOnly", 0, false},
        {"EmptyLine", 3, false},
    };
    engine::Log::SetEcho(false);
    for (const auto& c : cases) {
        engine::LogCapture log;
        CsvTable t(c.table);
        EXPECT_EQ(t.RowCount(), c.rows) << c.table;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warns ? 1 : 0) << c.table;
        if (c.warns) {
            EXPECT_TRUE(log.Contains(c.table));
        }
    }
    CsvTable lost("NoFinalLineFeed");
    engine::Log::SetEcho(true);
    EXPECT_EQ(lost.Text(0, lost.GetColumn("NAME")), "a");
}

TEST_F(TableTest, CarriageReturnsStayInTheLastCellAndHeaderName) {
    CsvTable ints("CarriageReturnInt");
    EXPECT_FALSE(ints.HasColumn("COUNT"));
    EXPECT_EQ(ints.Int(0, ints.GetColumn("COUNT\r")), 12);
    EXPECT_EQ(ints.Text(0, ints.GetColumn("NAME")), "foo");

    CsvTable texts("CarriageReturnText");
    EXPECT_EQ(texts.Int(0, texts.GetColumn("COUNT")), 12);
    EXPECT_EQ(texts.Text(0, texts.GetColumn("NAME\r")), "abc\r");
    // A loader asking for "NAME" finds no such column.
    EXPECT_NE(ErrorOf([&] { texts.Text(0, texts.GetColumn("NAME")); }).find("column \"NAME\""),
              std::string::npos);
}

TEST_F(TableTest, IntegerCells) {
    CsvTable t("Integers");
    auto n = t.GetColumn("N");
    const char* expected[] = {"12",    "-7",    "3",     "2147483647", "-2147483648",
                              nullptr, nullptr, nullptr, nullptr,      nullptr};
    ASSERT_EQ(t.RowCount(), 10);
    for (int r = 0; r < t.RowCount(); ++r) {
        if (expected[r]) {
            EXPECT_EQ(t.Int(r, n), std::stoi(expected[r])) << "row " << r + 1;
        } else {
            EXPECT_THROW(t.Int(r, n), DataError) << "row " << r + 1;
        }
    }
}

// A cell that repeats the one above reads as its own text does: a member, or a bad cell that is
// noted again; a cell of the same length but other letters is read afresh.
TEST_F(TableTest, EnumerationCellsThatRepeatReadAsTheirOwnText) {
    using KelmDefine::CardType;
    CsvTable t("Kinds", std::string("KIND,OTHER\nAttack,Skill\nAttack,Skill\nSkill,Attack\nAtack,Skill\n"
                                    "Atack,Attack\nPower,Power\nSkilx,Skill\n"));
    const auto kind = t.GetColumn("KIND"), other = t.GetColumn("OTHER");
    engine::Log::SetEcho(false);
    engine::LogCapture log;
    const CardType expected[] = {CardType::Attack, CardType::Attack, CardType::Skill, CardType::All,
                                 CardType::All,    CardType::Power,  CardType::All};
    ASSERT_EQ(t.RowCount(), 7);
    for (int r = 0; r < t.RowCount(); ++r) {
        EXPECT_EQ(t.Enum<CardType>(r, kind), expected[r]) << "row " << r + 1;
        // Another column between two reads of the first.
        EXPECT_EQ(t.Enum<CardType>(r, other), DataUtil<CardType>::Parse(t.Cell(r, other))) << "row " << r + 1;
    }
    engine::Log::SetEcho(true);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3) << "each bad cell is noted";
    EXPECT_TRUE(log.Contains("row 5 (line 6), column \"KIND\": \"Atack\" names no member"));
}

TEST_F(TableTest, TruthCells) {
    CsvTable t("Truth");
    auto flag = t.GetColumn("FLAG");
    int expected[] = {1, 0, 1, 0, -1, -1, -1, -1};
    ASSERT_EQ(t.RowCount(), 8);
    for (int r = 0; r < t.RowCount(); ++r) {
        if (expected[r] >= 0) {
            EXPECT_EQ(t.Bool(r, flag), expected[r] == 1) << "row " << r + 1;
        } else {
            EXPECT_THROW(t.Bool(r, flag), DataError) << "row " << r + 1;
        }
    }
}

TEST_F(TableTest, ErrorsNameTableRowColumnAndCell) {
    EXPECT_EQ(ErrorOf([] { CsvTable t("DuplicateHeader"); }),
              "Table \"DuplicateHeader\", header: the column name \"INDEX\" appears twice");

    CsvTable truth("Truth");
    EXPECT_EQ(ErrorOf([&] { truth.Bool(4, truth.GetColumn("FLAG")); }),
              "Table \"Truth\", row 5 (line 6), column \"FLAG\": cell \"1\" is not true or false");

    // An empty line is a row with one empty cell: an integer read fails, a second cell is missing.
    CsvTable empty("EmptyLine");
    EXPECT_EQ(ErrorOf([&] { empty.Int(1, empty.GetColumn("INDEX")); }),
              "Table \"EmptyLine\", row 2 (line 3), column \"INDEX\": cell \"\" is not a 32-bit integer");
    EXPECT_EQ(ErrorOf([&] { empty.Text(1, empty.GetColumn("NAME")); }),
              "Table \"EmptyLine\", row 2 (line 3), column \"NAME\": the row has only 1 cells");

    EXPECT_EQ(ErrorOf([] {
                  CsvTable t("Absent");
              }).rfind("Table \"Absent\": missing resource \"Datas/Absent_CSV.csv\"", 0),
              0u);
    EXPECT_NE(ErrorOf([] { CsvTable t("Binary"); }).find("not a text resource"), std::string::npos);
}

TEST_F(TableTest, CellsBeyondTheHeaderAreIgnoredAndHeaderNamesAreNotTrimmed) {
    CsvTable t("WideRow");
    EXPECT_EQ(t.CellCount(0), 4);
    EXPECT_EQ(t.Text(0, t.GetColumn("NAME")), "a");

    auto dic = Util::MakeDataDic("A, B,C ");
    EXPECT_EQ(dic.size(), 3u);
    EXPECT_EQ(dic.at(" B"), 1);
    EXPECT_EQ(dic.at("C "), 2);
}

// A byte-order mark is no part of the first name; CR LF line ends are kept as carriage returns in
// the last cell, so a loader's column that lost its name to one is reported with that cause.
TEST_F(TableTest, AByteOrderMarkIsSkippedAndCrLfLineEndsAreNamed) {
    CsvTable bom("Bom", "\xEF\xBB\xBFINDEX,NAME\n7,a\n");
    EXPECT_EQ(bom.Int(0, bom.GetColumn("INDEX")), 7);

    CsvTable crlf("CrLf", "INDEX,NAME\r\n7,a\r\n");
    EXPECT_EQ(crlf.Int(0, crlf.GetColumn("INDEX")), 7);
    EXPECT_EQ(ErrorOf([&] { crlf.GetColumn("NAME"); }),
              "Table \"CrLf\": the header has no column \"NAME\" (line 1 ends in a carriage return: the file "
              "has CR LF line ends, and tables use bare line feeds)");
    // A plain missing column says no more than that.
    EXPECT_EQ(ErrorOf([&] { bom.GetColumn("COUNT"); }), "Table \"Bom\": the header has no column \"COUNT\"");
}
