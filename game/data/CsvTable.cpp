#include "game/data/CsvTable.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>

#include "engine/core/Log.h"
#include "game/data/DataError.h"
#include "game/data/TableCheck.h"
#include "game/data/Util.h"

namespace {

// Cells are quoted in messages with their line-end characters made visible.
std::string Visible(std::string_view cell) {
    std::string out;
    for (char c : cell) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

CsvTable::CsvTable(std::string tableName) : tableName_(std::move(tableName)) {
    text_ = Util::LoadCSV(tableName_);
    Cut();
}

CsvTable::CsvTable(std::string tableName, std::string text)
    : tableName_(std::move(tableName)), text_(std::move(text)) {
    Cut();
}

void CsvTable::Cut() {
    // A table is at least a header ended by a line feed: an empty file, or one that stops inside
    // its header, would otherwise read as a table with no rows (and perhaps a cut column name).
    if (text_.empty()) throw DataError("Table \"" + tableName_ + "\": the file is empty");
    std::string_view all = text_;
    // A byte-order mark is no part of the first column's name.
    if (all.starts_with("\xEF\xBB\xBF")) all.remove_prefix(3);
    size_t headerEnd = all.find('\n');
    if (headerEnd == std::string_view::npos) {
        throw DataError("Table \"" + tableName_ +
                        "\": the file ends inside its header (there is no line feed after it)");
    }
    std::string_view header = all.substr(0, headerEnd);
    headerEndsInCR_ = !header.empty() && header.back() == '\r';
    header_ = Util::CutHeader(header, tableName_);

    // Every line feed after the header's ends a row; the piece after the last one is not a row.
    size_t rows = static_cast<size_t>(
        std::count(all.begin() + static_cast<std::ptrdiff_t>(headerEnd) + 1, all.end(), '\n'));
    rowStart_.reserve(rows + 1);
    cells_.reserve(rows * std::max<size_t>(header_.size(), 1));
    rowStart_.push_back(0);
    const char* p = all.data() + headerEnd + 1;
    const char* end = all.data() + all.size();
    for (size_t i = 0; i < rows; ++i) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        while (true) {
            const char* comma = static_cast<const char*>(std::memchr(p, ',', static_cast<size_t>(lf - p)));
            if (!comma) break;
            cells_.emplace_back(p, static_cast<size_t>(comma - p));
            p = comma + 1;
        }
        cells_.emplace_back(p, static_cast<size_t>(lf - p));
        p = lf + 1;
        rowStart_.push_back(static_cast<uint32_t>(cells_.size()));
    }

    // The piece after the last line feed is empty in a well-formed file; a non-empty one is a last
    // row that lost its line feed, which is easy to miss by eye.
    if (p != end) {
        engine::Log::Warning("Table \"" + tableName_ +
                             "\": the text after the last line feed is ignored (line " +
                             std::to_string(rows + 2) + " has no line feed)");
    }
}

int CsvTable::Find(std::string_view name) const {
    for (size_t i = 0; i < header_.size(); ++i)
        if (header_[i] == name) return static_cast<int>(i);
    return -1;
}

CsvTable::Column CsvTable::GetColumn(std::string_view name) const {
    int pos = Find(name);
    if (pos < 0) {
        std::string why = "Table \"" + tableName_ + "\": the header has no column \"" + Visible(name) + "\"";
        // A header cut from a CR LF file ends in a carriage return: its last name reads "NAME\r".
        if (headerEndsInCR_) {
            why += " (line 1 ends in a carriage return: the file has CR LF line ends, and tables use "
                   "bare line feeds)";
        }
        throw DataError(why);
    }
    return Column{pos, std::string(name)};
}

std::vector<CsvTable::Column> CsvTable::NumberedColumns(std::string_view prefix) const {
    std::vector<Column> columns;
    for (int k = 0;; ++k) {
        std::string name = std::string(prefix) + std::to_string(k);
        int pos = Find(name);
        if (pos < 0) break;
        columns.push_back(Column{pos, std::move(name)});
    }
    return columns;
}

std::string_view CsvTable::Cell(int row, const Column& column) const {
    if (column.pos < 0) Fail(row, column, "the header has no such column");
    if (column.pos >= CellCount(row)) {
        Fail(row, column, "the row has only " + std::to_string(CellCount(row)) + " cells");
    }
    return cells_[rowStart_[row] + column.pos];
}

int CsvTable::Int(int row, const Column& column) const {
    std::string_view cell = Cell(row, column);
    int32_t value = 0;
    if (!DataUtilDetail::ParseInt32(DataUtilDetail::Trim(cell), value)) {
        FailCell(row, column, cell, "not a 32-bit integer");
    }
    return value;
}

int CsvTable::Count(int row, const Column& column) const {
    int value = Int(row, column);
    if (value < 0) FailCell(row, column, Cell(row, column), "below 0 (a count, cost or size cannot be)");
    return value;
}

bool CsvTable::Bool(int row, const Column& column) const {
    std::string_view cell = Cell(row, column);
    std::string_view t = DataUtilDetail::Trim(cell);
    if (EqualsNoCase(t, "true")) return true;
    if (EqualsNoCase(t, "false")) return false;
    FailCell(row, column, cell, "not true or false");
}

void CsvTable::NoteBadEnum(int row, const Column& column, std::string_view cell,
                           const std::string& readAs) const {
    TableCheck::BadEnumCell(*this, row, column, Visible(cell), "\"" + readAs + "\"");
}

void CsvTable::Fail(int row, const Column& column, std::string_view why) const {
    throw DataError("Table \"" + tableName_ + "\", row " + std::to_string(row + 1) + " (line " +
                    std::to_string(row + 2) + "), column \"" + Visible(column.name) +
                    "\": " + std::string(why));
}

void CsvTable::FailCell(int row, const Column& column, std::string_view cell, std::string_view why) const {
    Fail(row, column, "cell \"" + Visible(cell) + "\" is " + std::string(why));
}
