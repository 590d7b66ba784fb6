/*
 * Loads the "System_Const" table into a list of values and a dictionary from name to list
 * position, and holds it against kKnown in both directions. While the rows are read, a known name
 * must fit its range; after the last row, each name in kKnown must have turned up. Rows with other
 * names are loaded as well and can be read through GetConst in the same way.
 */
#include "game/data/SystemConst.h"

#include <string>
#include <string_view>

#include "game/data/CsvTable.h"
#include "game/data/DataError.h"

SystemConst::SystemConst() {
    LoadData();
}

namespace {

using Known = SystemConst::Known;

// Every constant the game reads. Counts, amounts, prices and durations are never below 0; a hand
// must draw and hold a card; no count of cards may pass what a run can hold.
constexpr Known kKnown[] = {
    {"DefaultActionCount", "tile actions per phase"},
    {"DefaultCastleHP", "the castle's hit points at a new map and a new act"},
    {"CastleDamage_Normal", "castle damage from a normal enemy tile left at a phase end"},
    {"CastleDamage_Elite", "castle damage from an elite enemy tile left at a phase end"},
    {"CastleDamage_Boss", "castle damage from the boss tile left at a phase end"},
    {"EnemyTileMinCount", "the fewest enemy tiles dealt per phase"},
    {"EnemyTileMaxCount", "the most enemy tiles dealt per phase"},
    {"MaxStrTileCount", "the most strength tiles per deal"},
    {"MaxDexTileCount", "the most dexterity tiles per deal"},
    {"MaxIntTileCount", "the most intelligence tiles per deal"},
    {"DefaultMana", "the player's mana at battle start"},
    {"DefaultHandCardCount", "cards drawn at each turn start", 1, SystemConst::MostCards},
    {"MaxHandCardCount", "the hand limit", 1, SystemConst::MostCards},
    {"DefaultRewardCard", "cards offered by a card reward", 0, SystemConst::MostCards},
    {"DefaultRewardEquipCard", "equipment items offered after a boss", 0, SystemConst::MostCards},
    {"GoldForForgiveEquip", "gold for refusing the equipment reward"},
    {"DefaultRemoveCardPrice", "the price of removing a card in the shop"},
    {"DialogShowDuration", "seconds a dialog line stays shown"},
};

// nullptr is no error: it marks a name without a range of its own. The plain scan runs once per
// table row, at load, over a short list.
const Known* Find(std::string_view name) {
    for (const Known& k : kKnown)
        if (k.name == name) return &k;
    return nullptr;
}

} // namespace

void SystemConst::LoadData() {
    CsvTable table("System_Const");
    auto name = table.GetColumn("Name");
    auto value = table.GetColumn("Value");
    constList.reserve(table.RowCount());
    Dic_Index.reserve(table.RowCount());
    for (int r = 0; r < table.RowCount(); ++r) {
        const std::string_view key = table.Cell(r, name);
        const Known* known = Find(key);
        int v = known ? table.Count(r, value) : table.Int(r, value);
        // DefaultHandCardCount takes 1 to 1000, so 0 and 1001 are both refused; an entry without
        // its own limits, such as DefaultMana, takes 0 to INT32_MAX.
        if (known && (v < known->least || v > known->most)) {
            table.FailCell(r, value, table.Cell(r, value),
                           "outside " + std::to_string(known->least) + " to " + std::to_string(known->most) +
                               " (" + std::string(known->meaning) + ")");
        }
        // emplace keeps the first entry and reports false when the name is already there, which is
        // how a repeated name is found. The size is read before the push below, so it is the
        // position the value is about to take.
        if (!Dic_Index.emplace(std::string(key), static_cast<int>(constList.size())).second) {
            table.FailCell(r, name, key, "a name that appears twice");
        }
        constList.push_back(v);
    }
    // The game reads these by name at its own moments (a new phase, a battle's start): one the
    // table lacks would stop play in the middle of a run.
    for (const Known& k : kKnown) {
        // The first name missing, in the order of kKnown, ends the load, so a table that lacks
        // several reports them one at a time.
        if (Dic_Index.find(k.name) == Dic_Index.end()) {
            throw DataError("Table \"System_Const\": no constant named \"" + std::string(k.name) +
                            "\", which the game reads (" + std::string(k.meaning) + ")");
        }
    }
}

// The span views a constant array that lives as long as the program, so it can be kept, and it is
// available without loading the table.
std::span<const SystemConst::Known> SystemConst::KnownConstants() {
    return kKnown;
}

int SystemConst::GetConst(std::string_view name) const {
    auto it = Dic_Index.find(name);
    if (it == Dic_Index.end())
        throw DataError("Table \"System_Const\": no constant named \"" + std::string(name) + "\"");
    // The dictionary holds a position, not the value, so constList and Dic_Index must stay in
    // step.
    return constList[it->second];
}
