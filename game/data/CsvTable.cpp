#include "game/data/CsvTable.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"
#include "game/data/DataError.h"
#include "game/data/TableCheck.h"
#include "game/data/Util.h"
#include "game/data/WordScan.h"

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

// b is lower-case letters: a matches it in any letter case (ASCII only, as the cells are read).
bool EqualsNoCase(std::string_view a, std::string_view lower) {
    if (a.size() != lower.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}

} // namespace

namespace {

// The buffers of the last table read, kept for the next one.
struct Room {
    engine::Resources::TextBuffer text;
    std::vector<std::string_view> header;
    CsvTable::Offsets starts, rowStart;
};
thread_local Room spare;

} // namespace

uint64_t CsvTable::NextSerial() {
    static std::atomic<uint64_t> made{0};
    return made.fetch_add(1, std::memory_order_relaxed) + 1;
}

CsvTable::CsvTable(std::string tableName) : tableName_(std::move(tableName)) {
    std::swap(read_, spare.text);
    TakeRoom();
    Util::LoadCSV(tableName_, read_);
    text_ = read_.View();
    Cut();
}

CsvTable::CsvTable(std::string tableName, std::string text)
    : tableName_(std::move(tableName)), owned_(std::move(text)), text_(owned_) {
    TakeRoom();
    Cut();
}

CsvTable::CsvTable(std::string tableName, Borrowed text)
    : tableName_(std::move(tableName)), text_(text.text) {
    TakeRoom();
    Cut();
}

CsvTable::CsvTable(std::string tableName, HeaderOf text)
    : tableName_(std::move(tableName)), text_(text.text) {
    TakeRoom();
    Cut(false);
}

CsvTable::~CsvTable() {
    // The larger buffers are kept (a table read while another is open keeps its own).
    if (read_.room > spare.text.room) std::swap(spare.text, read_);
    if (starts_.capacity > spare.starts.capacity) std::swap(spare.starts, starts_);
    if (rowStart_.capacity > spare.rowStart.capacity) std::swap(spare.rowStart, rowStart_);
    if (header_.capacity() > spare.header.capacity()) spare.header.swap(header_);
}

void CsvTable::TakeRoom() {
    std::swap(starts_, spare.starts);
    std::swap(rowStart_, spare.rowStart);
    header_.swap(spare.header);
}

namespace {

constexpr size_t kMostBytes = size_t{1} << 30;

} // namespace

void CsvTable::Cut(bool cutRows) {
    // A table is at least a header ended by a line feed: an empty file, or one that stops inside
    // its header, would otherwise read as a table with no rows (and perhaps a cut column name).
    if (text_.empty()) throw DataError("Table \"" + tableName_ + "\": the file is empty");
    // Cells are kept as 32-bit offsets into the text.
    if (text_.size() > kMostBytes) {
        throw DataError("Table \"" + tableName_ + "\": the file is larger than " +
                        std::to_string(kMostBytes >> 20) + " MB");
    }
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
    Util::CutHeader(header, tableName_, header_);

    const char* base = text_.data();
    bodyStart_ = static_cast<uint32_t>(all.data() + headerEnd + 1 - base);
    if (!cutRows) {
        starts_.size = 0;
        rowStart_.Room(0, 1)[0] = 0;
        rowStart_.size = 1;
        // The same warning the cut gives, before any row is looked at.
        if (text_.back() != '\n') {
            WarnUnended(static_cast<size_t>(std::count(text_.begin() + bodyStart_, text_.end(), '\n')));
        }
        return;
    }

    // One pass over the body, a block of bytes at a time: each comma or line feed ends a cell and
    // starts the next; a line feed also starts a row. Before each stretch of text the lists get
    // room for a separator at every byte of it, so the pass writes without checking.
    constexpr uint32_t kStretch = 1 << 16;
    const uint32_t bodyStart = bodyStart_;
    const uint32_t end = static_cast<uint32_t>(text_.size());
    uint32_t* cells = starts_.Room(0, 1);
    uint32_t* rows = rowStart_.Room(0, 1);
    uint32_t cellCount = 0, rowCount = 0;
    cells[cellCount++] = bodyStart;
    rows[rowCount++] = 0;
    // Two blocks a step, their marks in one word: half the loop's turns, and half its ends.
    constexpr uint32_t kStep = 2 * WordScan::kBlock;
    uint32_t at = bodyStart;
    while (end - at >= kStep) {
        const uint32_t stretchEnd = end - at > kStretch ? at + kStretch : end;
        cells = starts_.Room(cellCount, stretchEnd - at);
        rows = rowStart_.Room(rowCount, stretchEnd - at);
        for (; stretchEnd - at >= kStep; at += kStep) {
            const uint32_t lines = WordScan::PairMarks<'\n'>(base + at);
            const uint32_t marks = lines | WordScan::PairMarks<','>(base + at);
            // A row starts at the cell after each line feed: the step's cells before it are
            // the marks below it (line feeds are a few in a hundred bytes).
            for (uint32_t l = lines; l != 0; l &= l - 1)
                rows[rowCount++] = cellCount + WordScan::Count(marks & ((l & (0 - l)) - 1));
            for (uint32_t m = marks; m != 0; m &= m - 1)
                cells[cellCount++] = at + static_cast<uint32_t>(WordScan::First(m)) + 1;
        }
    }
    cells = starts_.Room(cellCount, end - at + 1);
    rows = rowStart_.Room(rowCount, end - at + 1);
    for (; at < end; ++at) {
        if (base[at] == ',' || base[at] == '\n') {
            cells[cellCount++] = at + 1;
            if (base[at] == '\n') rows[rowCount++] = cellCount - 1;
        }
    }
    rowStart_.size = rowCount;
    // Commas after the last line feed cut no row: the piece there is not a row.
    const uint32_t rowTotal = rowCount - 1;
    starts_.size = rows[rowTotal] + 1;

    // The piece after the last line feed is empty in a well-formed file; a non-empty one is a last
    // row that lost its line feed, which is easy to miss by eye.
    if (starts_[starts_.size - 1] != end) WarnUnended(rowTotal);
}

void CsvTable::WarnUnended(size_t rows) const {
    engine::Log::Warning("Table \"" + tableName_ + "\": the text after the last line feed is ignored (line " +
                         std::to_string(rows + 2) + " has no line feed)");
}

int CsvTable::Find(std::string_view name) const {
    // Names of one length are many (VALUE_0, VALUE_1, ...): their last letters tell most apart
    // before a whole comparison. Loaders ask for their columns mostly in header order, so the
    // search starts after the last name found (the names are unique, so the order changes
    // nothing but the time).
    const size_t count = header_.size();
    const size_t from = findFrom_ < count ? findFrom_ : 0;
    for (size_t k = 0; k < count; ++k) {
        const size_t i = from + k < count ? from + k : from + k - count;
        const std::string_view h = header_[i];
        if (h.size() == name.size() && (h.empty() || (h.back() == name.back() && h == name))) {
            findFrom_ = i + 1;
            return static_cast<int>(i);
        }
    }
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
    return Column{pos, header_[static_cast<size_t>(pos)]};
}

std::vector<CsvTable::Column> CsvTable::NumberedColumns(std::string_view prefix) const {
    std::vector<Column> columns;
    for (int k = 0;; ++k) {
        std::string name = std::string(prefix) + std::to_string(k);
        int pos = Find(name);
        if (pos < 0) break;
        columns.push_back(Column{pos, header_[static_cast<size_t>(pos)]});
    }
    return columns;
}

void CsvTable::NoSuchCell(int row, const Column& column) const {
    if (column.pos < 0) Fail(row, column, "the header has no such column");
    FailShortRow(row, column, CellCount(row));
}

void CsvTable::FailShortRow(int row, const Column& column, int cells) const {
    Fail(row, column, "the row has only " + std::to_string(cells) + " cells");
}

int CsvTable::IntOf(int row, const Column& column, std::string_view cell) const {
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

bool CsvTable::BoolOf(int row, const Column& column, std::string_view cell) const {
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

void CsvTable::FailRow(int row, std::string_view why) const {
    throw DataError("Table \"" + tableName_ + "\", row " + std::to_string(row + 1) + " (line " +
                    std::to_string(row + 2) + "): " + std::string(why));
}

void CsvTable::FailCell(int row, const Column& column, std::string_view cell, std::string_view why) const {
    Fail(row, column, "cell \"" + Visible(cell) + "\" is " + std::string(why));
}
