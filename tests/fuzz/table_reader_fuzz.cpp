// The table reader on any bytes: Util::LoadCSV gives the file back byte for byte (or refuses a
// file that is not text), and CsvTable either refuses the text with a DataError or cuts it so that
// its rows and cells put back together are exactly the text between the header and the last line
// feed, and every typed read either gives a value or a DataError.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Resources.h"
#include "game/data/CsvTable.h"
#include "game/data/DataError.h"
#include "game/data/Util.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void CheckLoad(std::string_view bytes) {
    static const bool ready = [] {
        std::filesystem::create_directories(fuzz::Scratch() / "Datas");
        engine::Resources::SetRoot(fuzz::Scratch());
        return true;
    }();
    (void)ready;
    fuzz::WriteFile(fuzz::Scratch() / "Datas" / "Fuzz_CSV.csv", bytes);
    try {
        std::string text = Util::LoadCSV("Fuzz");
        FUZZ_CHECK(text == bytes, "LoadCSV changed the bytes");
        FUZZ_CHECK(text.find('\0') == std::string::npos, "a file with a NUL byte passed as text");
    } catch (const DataError&) {
        FUZZ_CHECK(bytes.find('\0') != std::string_view::npos, "a text file was refused");
    }
}

void CheckTable(std::string_view bytes) {
    try {
        CsvTable t("Fuzz", std::string(bytes));
        FUZZ_CHECK(!bytes.empty() && bytes.find('\n') != std::string_view::npos,
                   "a table without a whole header line was read");
        // The rows, joined again, are the lines between the header and the last line feed.
        size_t headerEnd = bytes.find('\n');
        size_t lastLf = bytes.rfind('\n');
        std::string_view body = bytes.substr(headerEnd + 1, lastLf - headerEnd);
        std::string joined;
        for (int r = 0; r < t.RowCount(); ++r) {
            FUZZ_CHECK(t.CellCount(r) >= 1, "a row without cells");
            std::string line;
            for (int c = 0; c < t.CellCount(r); ++c) {
                std::string_view cell = t.Cell(r, CsvTable::Column{c, "c"});
                FUZZ_CHECK(cell.find(',') == std::string_view::npos &&
                               cell.find('\n') == std::string_view::npos,
                           "a cell holds a separator");
                if (c > 0) line += ',';
                line += cell;
                // Typed reads give a value or a DataError, nothing else.
                try {
                    (void)t.Int(r, CsvTable::Column{c, "c"});
                } catch (const DataError&) {
                }
                try {
                    (void)t.Bool(r, CsvTable::Column{c, "c"});
                } catch (const DataError&) {
                }
                (void)t.Enum<KelmDefine::ActionType>(r, CsvTable::Column{c, "c"});
            }
            joined += line;
            joined += '\n';
        }
        FUZZ_CHECK(joined == body, "the rows do not give back the text");
        // A cell beyond the row is an error, not a read past the end.
        if (t.RowCount() > 0) {
            try {
                (void)t.Cell(0, CsvTable::Column{t.CellCount(0), "past"});
                FUZZ_CHECK(false, "a cell past the row was read");
            } catch (const DataError&) {
            }
        }
        // A name finds its own position (names are unique, so the first match is it).
        for (size_t pos = 0; pos < t.Header().size(); ++pos)
            FUZZ_CHECK(t.GetColumn(t.Header()[pos]).pos == static_cast<int>(pos),
                       "a header name does not find its column");
    } catch (const DataError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckLoad(bytes);
    CheckTable(bytes);
    return 0;
}
