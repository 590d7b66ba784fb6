#pragma once
// One table file cut into its header and data rows, with typed cell readers. Every loader goes
// through it so that all tables share one format and one way of reporting a bad cell.
//
// Format: lines end at line feeds only (a carriage return stays in the last cell); the header is
// the first line; rows are the lines that end in a line feed, so text after the last line feed
// is dropped; cells are cut at every comma, with no quoting. A UTF-8 byte-order mark at the very
// start (spreadsheets write one) is skipped. Carriage returns are kept because cells rely on it,
// so a file with CR LF line ends is not mended: a column it lacks is reported with that cause.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Resources.h"
#include "game/data/DataUtil.h"
#include "game/data/StringMap.h"

class CsvTable {
public:
    // Offsets into the text, written by the cut before they are read: room is made without
    // clearing it, and kept from table to table.
    struct Offsets {
        std::unique_ptr<uint32_t[]> at;
        size_t size = 0;
        size_t capacity = 0;
        // Room for n more offsets after the first `used`, which are kept.
        uint32_t* Room(size_t used, size_t n) {
            if (used + n > capacity) {
                const size_t grown = std::max(used + n, 2 * capacity);
                std::unique_ptr<uint32_t[]> more = std::make_unique_for_overwrite<uint32_t[]>(grown);
                std::copy(at.get(), at.get() + used, more.get());
                at = std::move(more);
                capacity = grown;
            }
            return at.get();
        }
        uint32_t operator[](size_t i) const { return at[i]; }
    };

    // A column as a loader asks for it: its name (a view into the table's header) and header
    // position.
    struct Column {
        int pos = -1;
        std::string_view name;
    };

    // Reads "Datas/<tableName>_CSV" through Util::LoadCSV.
    explicit CsvTable(std::string tableName);
    CsvTable(std::string tableName, std::string text);
    // A text the caller keeps (and may keep the cells of) while the table is in use.
    struct Borrowed {
        std::string_view text;
    };
    CsvTable(std::string tableName, Borrowed text);
    // The same, with the header alone read and checked: the caller walks the rows itself (and
    // reports through Fail, FailRow, FailCell and FailShortRow). RowCount is then 0.
    struct HeaderOf {
        std::string_view text;
    };
    CsvTable(std::string tableName, HeaderOf text);
    // Cells point into the owned text, so the table stays where it was made.
    CsvTable(const CsvTable&) = delete;
    CsvTable& operator=(const CsvTable&) = delete;
    ~CsvTable();

    const std::string& TableName() const { return tableName_; }
    // Tells this table apart from every other made in the process, even one made where it was.
    uint64_t Serial() const { return serial_; }
    int RowCount() const { return static_cast<int>(rowStart_.size) - 1; }
    // Column names in header order (views into the table's text).
    const std::vector<std::string_view>& Header() const { return header_; }
    bool HasColumn(std::string_view name) const { return Find(name) >= 0; }
    // A column the loader needs: a header without it throws DataError naming the table and the
    // column, so a table with no rows is checked as well as a full one.
    Column GetColumn(std::string_view name) const;
    // Columns prefix + 0, 1, 2, ... until the first one the header lacks.
    std::vector<Column> NumberedColumns(std::string_view prefix) const;

    int CellCount(int row) const { return static_cast<int>(rowStart_[row + 1] - rowStart_[row]); }
    // Rows are counted from 0 here; messages count them from 1, as a person reads the file.
    [[gnu::always_inline]] std::string_view Cell(int row, const Column& column) const {
        const uint32_t first = rowStart_[row];
        if (static_cast<uint32_t>(column.pos) >= rowStart_[row + 1] - first) NoSuchCell(row, column);
        // Every cell is followed by its separator: it ends one byte before the next one starts.
        const uint32_t begin = starts_[first + column.pos];
        return {text_.data() + begin, starts_[first + column.pos + 1] - 1 - begin};
    }
    [[gnu::always_inline]] int Int(int row, const Column& column) const {
        return IntIn(row, column, Cell(row, column));
    }
    // The same for the text of that cell, found by the caller.
    [[gnu::always_inline]] int IntIn(int row, const Column& column, std::string_view cell) const {
        // Most cells are a few plain digits: no sign, no trimming, no overflow.
        if (cell.size() - 1 < 9) {
            int value = 0;
            size_t i = 0;
            for (; i < cell.size(); ++i) {
                const unsigned d = static_cast<unsigned char>(cell[i]) - '0';
                if (d > 9) break;
                value = value * 10 + static_cast<int>(d);
            }
            if (i == cell.size()) return value;
        }
        return IntOf(row, column, cell);
    }
    // An integer that is a count, a cost or a size: below 0 throws DataError naming the cell.
    int Count(int row, const Column& column) const;
    bool Bool(int row, const Column& column) const {
        std::string_view cell = Cell(row, column);
        if (cell == "false") return false;
        if (cell == "true") return true;
        return BoolOf(row, column, cell);
    }
    std::string Text(int row, const Column& column) const { return std::string(Cell(row, column)); }
    // The same into a record's text. Most text cells of the number tables are one character ("0"
    // for none), which an empty text takes in its own room, without the call an assignment makes.
    void TextInto(int row, const Column& column, std::string& out) const {
        const std::string_view cell = Cell(row, column);
        if (cell.size() == 1 && out.empty())
            out.push_back(cell[0]);
        else
            out.assign(cell);
    }
    // An enumeration cell. A cell that names no member still reads as DataUtil<T>::Parse reads it
    // (member 0, or its number), and is noted and logged with table, row, column and cell.
    template <KelmDefine::NamedEnum T> T Enum(int row, const Column& column) const {
        return EnumOf<T>(row, column, Cell(row, column));
    }
    // The same for a text the loader took from the cell (after mapping a special value first).
    template <KelmDefine::NamedEnum T> T EnumOf(int row, const Column& column, std::string_view text) const {
        // A column's cells mostly repeat the row above: the last cell read as a T (a view into
        // the text of this table, which is alive) is compared before the text is parsed again.
        struct Last {
            uint64_t serial = 0;
            std::string_view text;
            T value{};
            bool named = false;
        };
        thread_local Last last;
        if (last.serial != serial_ || last.text.size() != text.size() ||
            !DataUtilDetail::SameBytes(last.text.data(), text.data(), text.size())) {
            last.value = DataUtil<T>::Parse(text, last.named);
            // Only a text inside the table's own is kept (another may be gone by the next read).
            const bool inside =
                text.data() >= text_.data() && text.data() + text.size() <= text_.data() + text_.size();
            last.serial = inside ? serial_ : 0;
            last.text = text;
        }
        if (!last.named) NoteBadEnum(row, column, text, KelmDefine::ToString(last.value));
        return last.value;
    }

    // Maps a row's key to its list position; a key seen before throws DataError for that row.
    template <class Map, class Key>
    void AddKey(Map& dic, Key&& key, int position, int row, const Column& keyColumn) const {
        if (!dic.emplace(std::forward<Key>(key), position).second)
            FailCell(row, keyColumn, Cell(row, keyColumn), "a key that appears twice");
    }

    // Throws DataError naming the table, the row, the column and (when given) the cell.
    [[noreturn]] void Fail(int row, const Column& column, std::string_view why) const;
    // The same for a fault of the whole row.
    [[noreturn]] void FailRow(int row, std::string_view why) const;
    [[noreturn]] void FailCell(int row, const Column& column, std::string_view cell,
                               std::string_view why) const;
    // A row that ends before the column: "the row has only <cells> cells".
    [[noreturn]] void FailShortRow(int row, const Column& column, int cells) const;
    // Where the first data row starts in the text.
    uint32_t BodyStart() const { return bodyStart_; }

private:
    // The header, then (unless only the header is wanted) the rows.
    void Cut(bool cutRows = true);
    // Logs that the text after the last line feed (that ends data row `rows`) is ignored.
    void WarnUnended(size_t rows) const;
    // Takes the buffers an earlier table gave back (start-up reads table after table).
    void TakeRoom();
    [[noreturn]] void NoSuchCell(int row, const Column& column) const;
    // What Int and Bool read when the cell is not in the common form.
    int IntOf(int row, const Column& column, std::string_view cell) const;
    bool BoolOf(int row, const Column& column, std::string_view cell) const;
    // The header position of a name, or -1.
    int Find(std::string_view name) const;
    void NoteBadEnum(int row, const Column& column, std::string_view cell, const std::string& readAs) const;

    std::string tableName_;
    uint64_t serial_ = NextSerial();
    static uint64_t NextSerial();
    std::string owned_;                  // the text, when it was given
    engine::Resources::TextBuffer read_; // the text, when the table read it
    std::string_view text_;
    std::vector<std::string_view> header_;
    // Where each cell starts in text_, in file order, and one more entry past the last row's line
    // feed: a cell ends one byte before the next one starts (at its comma or line feed).
    Offsets starts_;
    // Per row, the position in starts_ of its first cell, and one more entry past the last row.
    Offsets rowStart_;
    uint32_t bodyStart_ = 0;
    mutable size_t findFrom_ = 0; // where Find starts looking
    bool headerEndsInCR_ = false;
};
