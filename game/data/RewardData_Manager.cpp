/*
 * Reads the "Reward" table into a list of records on construction and finds them again by INDEX.
 * Each weight list gets one entry per column found for its prefix, so the table's header, not this
 * code, sets how many grades there are.
 */
#include "game/data/RewardData_Manager.h"

#include "game/data/CsvTable.h"
#include "game/data/TableLookup.h"

namespace {

// Entry k comes from the k-th column given; a weight of 0 still takes its place, or the later
// grades would shift down.
std::vector<int> ReadList(const CsvTable& t, int r, const std::vector<CsvTable::Column>& columns) {
    std::vector<int> values;
    values.reserve(columns.size());
    for (const auto& c : columns)
        values.push_back(t.Count(r, c)); // weights
    return values;
}

} // namespace

RewardData_Manager::RewardData_Manager() {
    LoadData();
}

void RewardData_Manager::LoadData() {
    CsvTable t("Reward");
    auto cIndex = t.GetColumn("INDEX"), cGold = t.GetColumn("GOLD");
    auto cAttack = t.NumberedColumns("CARD_ATTACK_"), cSkill = t.NumberedColumns("CARD_SKILL_"),
         cPower = t.NumberedColumns("CARD_POWER_");
    rewardDataList.reserve(t.RowCount());
    for (int r = 0; r < t.RowCount(); ++r) {
        RewardData d;
        d.index = t.Int(r, cIndex);
        d.gold = t.Count(r, cGold);
        d.card_Attack = ReadList(t, r, cAttack);
        d.card_Skill = ReadList(t, r, cSkill);
        d.card_Power = ReadList(t, r, cPower);
        // Added before the push, while the list's size is still the position this record will
        // take.
        t.AddKey(Dic_RewardDataIndex, d.index, static_cast<int>(rewardDataList.size()), r, cIndex);
        rewardDataList.push_back(std::move(d));
    }
}

const RewardData& RewardData_Manager::GetRewardData(int i) const {
    return GetRow("Reward", rewardDataList, Dic_RewardDataIndex, i);
}
