// The data holder built from the holder fixture with one table replaced by the input. The input's
// first line names the table ("Card", "String_UI", ...); the rest is that table's text. The build
// either stops with a DataError or gives a holder whose dictionaries all point at their own rows,
// whose problems each name a table, a row and a column, and whose texts all look up without
// throwing.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Resources.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/CharacterData_Manager.h"
#include "game/data/DataError.h"
#include "game/data/DataManager.h"
#include "game/data/DialogData_Manager.h"
#include "game/data/EnemyCardData_Manager.h"
#include "game/data/EnemyData_Manager.h"
#include "game/data/EnemyGroupData_Manager.h"
#include "game/data/EnemyPhaseData_Manager.h"
#include "game/data/EquipData_Manager.h"
#include "game/data/PowerData_Manager.h"
#include "game/data/RewardData_Manager.h"
#include "game/data/StartCardData_Manager.h"
#include "game/data/SystemConst.h"
#include "game/data/TableCheck.h"
#include "game/data/TileEventData_Manager.h"
#include "game/text/StringData_Manager.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {

// Every fixture table by name, with its text, to put back after each run.
std::map<std::string, std::string, std::less<>>& Originals() {
    // The initializer runs once per process, on the first input. The transparent comparison lets
    // the table name be looked up as a string_view without building a string.
    static std::map<std::string, std::string, std::less<>> tables = [] {
        std::map<std::string, std::string, std::less<>> t;
        fs::path from = fs::path(KELM_FIXTURE_DIR) / "holder" / "Datas";
        fs::create_directories(fuzz::Scratch() / "Datas");
        for (const auto& e : fs::directory_iterator(from)) {
            std::string file = e.path().filename().string();
            std::string text = fuzz::ReadFile(e.path());
            // The whole fixture is copied, because an input replaces one table and the build still
            // needs the others beside it.
            fuzz::WriteFile(fuzz::Scratch() / "Datas" / file, text);
            // The key is the file name without its suffix: "Card_CSV.csv" has 12 characters, less
            // 8 leaves "Card". TablePath puts the suffix back, so the two must change together.
            t.emplace(file.substr(0, file.size() - std::string_view("_CSV.csv").size()), text);
        }
        // Resources are read from the scratch copy from here on, so the fixture folder itself is
        // not written to.
        engine::Resources::SetRoot(fuzz::Scratch());
        return t;
    }();
    return tables;
}

fs::path TablePath(std::string_view name) {
    return fuzz::Scratch() / "Datas" / (std::string(name) + "_CSV.csv");
}

// Each dictionary entry points at a row of its own list that carries that key.
template <class List, class Dic, class KeyOf> void CheckIndex(const List& list, const Dic& dic, KeyOf keyOf) {
    // Fewer keys than rows is accepted. More would mean that two keys share a row, which the key
    // comparison below could not allow either.
    FUZZ_CHECK(dic.size() <= list.size(), "more keys than rows");
    for (const auto& [key, position] : dic) {
        // The range check comes before the subscript below, and the sign is tested before the
        // cast, since a negative position would turn into a huge size_t.
        FUZZ_CHECK(position >= 0 && static_cast<size_t>(position) < list.size(),
                   "a key points past its list");
        FUZZ_CHECK(keyOf(list[static_cast<size_t>(position)]) == key, "a key points at another row");
    }
}

// Needs a holder that has been built. It walks the dictionaries first, then the recorded problems,
// and looks up texts last.
void CheckBuilt() {
    // A generic lambda, because the row types differ and share just the field name. The two tables
    // keyed by another field pass their own lambda.
    auto byIndex = [](const auto& row) { return row.index; };
    CheckIndex(DataManager::CardData_Manager().cardDataList,
               DataManager::CardData_Manager().Dic_CardDataIndex, byIndex);
    CheckIndex(DataManager::ActionData_Manager().actionDataList,
               DataManager::ActionData_Manager().Dic_ActionDataIndex, byIndex);
    CheckIndex(DataManager::PowerData_Manager().powerDataList,
               DataManager::PowerData_Manager().Dic_PowerDataIndex, byIndex);
    CheckIndex(DataManager::CharacterData_Manager().characterDataList,
               DataManager::CharacterData_Manager().Dic_CharacterDataIndex, byIndex);
    CheckIndex(DataManager::EnemyData_Manager().enemyDataList,
               DataManager::EnemyData_Manager().Dic_EnemyDataIndex, byIndex);
    CheckIndex(DataManager::EnemyCardData_Manager().enemyCardDataList,
               DataManager::EnemyCardData_Manager().Dic_EnemyCardDataIndex, byIndex);
    CheckIndex(DataManager::EnemyGroupData_Manager().enemyGroupDataList,
               DataManager::EnemyGroupData_Manager().Dic_EnemeyGroupDataIndex, byIndex);
    CheckIndex(DataManager::EnemyPhaseData_Manager().enemyPhaseDataList,
               DataManager::EnemyPhaseData_Manager().Dic_EnemyPhaseDataIndex, byIndex);
    CheckIndex(DataManager::EquipData_Manager().equipDataList,
               DataManager::EquipData_Manager().Dic_EquipDataIndex, byIndex);
    CheckIndex(DataManager::RewardData_Manager().rewardDataList,
               DataManager::RewardData_Manager().Dic_RewardDataIndex, byIndex);
    CheckIndex(DataManager::DialogData_Manager().dialogDataList,
               DataManager::DialogData_Manager().Dic_DialogDataIndex, byIndex);
    CheckIndex(DataManager::StartCardData_Manager().startCardDataList,
               DataManager::StartCardData_Manager().Dic_StartCardDataIndex,
               [](const auto& row) { return row.characterIndex; });
    CheckIndex(DataManager::TileEventData_Manager().tileEventDataList,
               DataManager::TileEventData_Manager().Dic_TileEventDataIndex,
               [](const auto& row) { return row.tileEventType; });
    // Here the position is checked for range alone; the name is not compared with the row it leads
    // to.
    for (const auto& [name, position] : DataManager::systemConst().Dic_Index) {
        FUZZ_CHECK(position >= 0 &&
                       static_cast<size_t>(position) < DataManager::systemConst().constList.size(),
                   "constant " + name + " points past the list");
    }

    // A build can succeed and still record problems, so they are checked here and not in the
    // handler for a failed build. A row number of 0 counts as broken.
    for (const TableProblem& p : DataManager::TableProblems()) {
        FUZZ_CHECK(!p.table.empty() && !p.column.empty() && p.row >= 1, p.Message());
    }

    // Every text of the integer tables looks up, tokens and all; only an absent named constant
    // (a token the table text may well hold) is an error.
    const StringData_Manager& strings = DataManager::StringData_Manager();
    for (const auto& [key, position] : strings.Dic_UIIndex) {
        FUZZ_CHECK(position >= 0 && static_cast<size_t>(position) < strings.UIList.size(),
                   "a UI key points past");
        // A row needs one text for each of the three languages, so a shorter one is reported here
        // before the lookup uses it.
        FUZZ_CHECK(strings.UIList[static_cast<size_t>(position)].size() >= 3,
                   "a text row without three languages");
        // A DataError is an accepted outcome for a text. Another exception type would escape and
        // end the run, and a failed FUZZ_CHECK aborts, so this handler cannot hide it.
        try {
            std::string text = strings.GetString(KelmDefine::StringType::UI, key, nullptr);
            // The limit is a loose multiple of the expansion budget plus some slack. It is there
            // to catch runaway growth from texts that name each other, not to pin an exact length.
            FUZZ_CHECK(text.size() <= 4 * StringData_Manager::kMaxExpandedLength + 4096,
                       "a text grew unbounded");
        } catch (const DataError&) {
        }
    }
}

} // namespace

// One run swaps a table, rebuilds the holder, checks the result and puts the table back. For
// "Card\nabc" the line feed is at 4, so the name is "Card" and "abc" becomes the whole text of
// Card_CSV.csv.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    auto& originals = Originals();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t lf = input.find('\n');
    if (lf == std::string_view::npos) return 0;
    std::string_view name = input.substr(0, lf);
    // The match is exact: a first line ending in a carriage return, "Card\r", finds no table.
    // Since the name must be a known key, the input cannot choose a path outside the fixture's
    // tables.
    auto it = originals.find(name);
    if (it == originals.end()) return -1; // not worth keeping in the corpus
    // Nothing after the line feed is a valid case too: the table file is then empty.
    fuzz::WriteFile(TablePath(name), input.substr(lf + 1));

    // Without the reset, a holder left from earlier could stand in for the one this input should
    // produce.
    DataManager::Reset();
    bool built = false;
    try {
        DataManager::Build();
        built = true;
    } catch (const DataError& e) {
        // A build that stops halfway must not leave the holder marked as built, or later readers
        // would use partial tables.
        FUZZ_CHECK(!DataManager::IsBuilt(), "a failed build reads as built");
        FUZZ_CHECK(std::string_view(e.what()).find("Table \"") != std::string_view::npos ||
                       std::string_view(e.what()).find("DataManager") != std::string_view::npos,
                   std::string("a build error that names no table: ") + e.what());
    }
    // This stays outside the try block, so a DataError thrown while checking is not mistaken for a
    // refused build.
    if (built) CheckBuilt();

    // The next input must start from the intact fixture, or replaced tables would pile up and a
    // finding could not be repeated from its input alone. The reset after it drops the holder made
    // from the replaced table.
    fuzz::WriteFile(TablePath(name), it->second);
    DataManager::Reset();
    return 0;
}
