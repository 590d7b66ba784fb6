/*
 * Fills the list of powers from the "Power" table while the object is being built, one record per
 * row in table order, and keys each record's list position by its INDEX. GetPowerData goes back
 * from an index through that dictionary to the record. TableCheck::PowerCycle walks the same list
 * and dictionary and reports a list position as a row number, so a row skipped or reordered here
 * would make its messages name the wrong row.
 */
#include "game/data/PowerData_Manager.h"

#include "game/data/CsvTable.h"
#include "game/data/TableCheck.h"
#include "game/data/TableLookup.h"

using namespace KelmDefine;

PowerData_Manager::PowerData_Manager() {
    LoadData();
}

void PowerData_Manager::LoadData() {
    CsvTable t("Power");
    auto cIndex = t.GetColumn("INDEX"), cImage = t.GetColumn("IMAGE"), cStack = t.GetColumn("ISSTACK"),
         cSimple = t.GetColumn("USESIMPLEDESC"), cRemoveEnd = t.GetColumn("ISREMOVETURNEND"),
         cRemoveStart = t.GetColumn("ISREMOVETURNSTART"), cLifePlus = t.GetColumn("LIFEPLUS"),
         cResetTurn = t.GetColumn("RESETLIFETURN"), cResetActive = t.GetColumn("RESETLIFEACTIVE"),
         cCondition = t.GetColumn("CONDITIONTYPE"), cConditionValue = t.GetColumn("CONDITIONVALUE"),
         cLife = t.GetColumn("BUFFLIFETYPE"), cUiLife = t.GetColumn("UIBUFFLIFETYPE"),
         cPowerType = t.GetColumn("POWERTYPE"), cLifeRemove = t.GetColumn("BUFFLIFEREMOVE"),
         cMain = t.GetColumn("MAINACTION"), cNoAction = t.GetColumn("NOACTION"),
         cDead = t.GetColumn("DEADACTION");
    CsvTable::Column cAction[3] = {t.GetColumn("ACTION_0"), t.GetColumn("ACTION_1"), t.GetColumn("ACTION_2")};

    powerDataList.reserve(t.RowCount());
    Dic_PowerDataIndex.reserve(t.RowCount());
    for (int r = 0; r < t.RowCount(); ++r) {
        // Filled where it stays.
        const int position = static_cast<int>(powerDataList.size());
        // position was taken before this call, so it names the new record: the first row gets 0,
        // although the list's size is 1 from here on.
        PowerData& d = powerDataList.emplace_back();
        d.index = t.Int(r, cIndex);
        t.TextInto(r, cImage, d.image);
        d.isStack = t.Bool(r, cStack);
        d.isUseSimpleDesc = t.Bool(r, cSimple);
        d.isRemoveTurnEnd = t.Bool(r, cRemoveEnd);
        d.isRemoveTurnStart = t.Bool(r, cRemoveStart);
        d.isLifePlus = t.Bool(r, cLifePlus);
        d.isResetLifeTurn = t.Bool(r, cResetTurn);
        d.isResetLifeActive = t.Bool(r, cResetActive);
        d.conditionType = t.Enum<ConditionType>(r, cCondition);
        // "0" is how the table writes "no argument"; only the exact cell counts.
        std::string_view value = t.Cell(r, cConditionValue);
        // A cell of "0" leaves conditionValue empty, while a cell such as "00" is kept as text.
        if (value != "0") d.conditionValue = std::string(value);
        d.BuffLifeType = t.Enum<KelmDefine::BuffLifeType>(r, cLife);
        d.uiBuffLifeType = t.Enum<UIBuffLifeType>(r, cUiLife);
        d.powerType = t.Enum<PowerType>(r, cPowerType);
        d.isBuffLifeRemove = t.Bool(r, cLifeRemove);
        d.mainAction = t.Int(r, cMain);
        d.isNoAction = t.Bool(r, cNoAction);
        d.isDeadAction = t.Bool(r, cDead);
        for (int k = 0; k < 3; ++k) {
            d.action[k] = t.Int(r, cAction[k]);
            // 0 or less means the slot has no action. During a build the reference is only noted
            // here and looked up in TableCheck::Finish, where a missing action gives a warning and
            // does not stop the load.
            if (d.action[k] > 0)
                TableCheck::Reference(t, r, cAction[k], d.action[k], TableCheck::Target::Action);
        }
        t.AddKey(Dic_PowerDataIndex, d.index, position, r, cIndex);
    }
}

const PowerData& PowerData_Manager::GetPowerData(int i) const {
    return GetRow("Power", powerDataList, Dic_PowerDataIndex, i);
}
