#include "game/data/SystemConst.h"

#include <string>
#include <string_view>

#include "game/data/CsvTable.h"
#include "game/data/DataError.h"

SystemConst::SystemConst() {
    LoadData();
}

namespace {

// The constants the game reads as counts, amounts, prices or durations: none can be below 0.
constexpr std::string_view kNeverNegative[] = {
    "DefaultActionCount",
    "DefaultCastleHP",
    "CastleDamage_Normal",
    "CastleDamage_Elite",
    "CastleDamage_Boss",
    "EnemyTileMinCount",
    "EnemyTileMaxCount",
    "MaxStrTileCount",
    "MaxDexTileCount",
    "MaxIntTileCount",
    "DefaultMana",
    "DefaultHandCardCount",
    "MaxHandCardCount",
    "DefaultRewardCard",
    "DefaultRewardEquipCard",
    "GoldForForgiveEquip",
    "DefaultRemoveCardPrice",
    "DialogShowDuration",
};

bool NeverNegative(std::string_view name) {
    for (std::string_view n : kNeverNegative)
        if (n == name) return true;
    return false;
}

} // namespace

void SystemConst::LoadData() {
    CsvTable table("System_Const");
    auto name = table.GetColumn("Name");
    auto value = table.GetColumn("Value");
    constList.reserve(table.RowCount());
    for (int r = 0; r < table.RowCount(); ++r) {
        std::string key = table.Text(r, name);
        int v = NeverNegative(key) ? table.Count(r, value) : table.Int(r, value);
        if (!Dic_Index.emplace(key, static_cast<int>(constList.size())).second) {
            table.FailCell(r, name, key, "a name that appears twice");
        }
        constList.push_back(v);
    }
}

int SystemConst::GetConst(std::string_view name) const {
    auto it = Dic_Index.find(name);
    if (it == Dic_Index.end())
        throw DataError("Table \"System_Const\": no constant named \"" + std::string(name) + "\"");
    return constList[it->second];
}
