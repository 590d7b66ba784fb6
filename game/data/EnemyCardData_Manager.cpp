/*
 * Loads the enemy cards at construction, one record per row in table order, and keys each by its
 * INDEX. A lookup goes from INDEX to a list position and from there to the record. Action numbers
 * are also noted with TableCheck as references to another table.
 */
#include "game/data/EnemyCardData_Manager.h"

#include "game/data/CsvTable.h"
#include "game/data/TableCheck.h"
#include "game/data/TableLookup.h"

using namespace KelmDefine;

EnemyCardData_Manager::EnemyCardData_Manager() {
    LoadData();
}

void EnemyCardData_Manager::LoadData() {
    CsvTable t("EnemyCard");
    auto cIndex = t.GetColumn("INDEX"), cFaction = t.GetColumn("TARGET_FACTION"),
         cSplash = t.GetColumn("ISSPLASH"), cCondition = t.GetColumn("CONDITIONTYPE"),
         cConditionValue = t.GetColumn("CONDITIONVALUE"), cBefore = t.GetColumn("BEFOREDIALOG"),
         cAfter = t.GetColumn("AFTERDIALOG"), cMain = t.GetColumn("MAINACTION"),
         cIcon = t.GetColumn("ACTIONICON");
    CsvTable::Column cAction[3] = {t.GetColumn("ACTION_0"), t.GetColumn("ACTION_1"), t.GetColumn("ACTION_2")};

    // Room for all rows at once, so that growing does not move the records already filled.
    enemyCardDataList.reserve(t.RowCount());
    for (int r = 0; r < t.RowCount(); ++r) {
        // Filled where it stays.
        const int position = static_cast<int>(enemyCardDataList.size());
        // Nothing else is added to the list during this pass, so d stays valid to its end.
        EnemyCardData& d = enemyCardDataList.emplace_back();
        d.index = t.Int(r, cIndex);
        d.targetFaction = t.Enum<Faction>(r, cFaction);
        d.isSplash = t.Bool(r, cSplash);
        d.conditionType = t.Enum<ConditionType>(r, cCondition);
        t.TextInto(r, cConditionValue, d.conditionValue);
        d.beforeDialog = t.Int(r, cBefore);
        d.afterDialog = t.Int(r, cAfter);
        d.mainAction = t.Int(r, cMain);
        for (int k = 0; k < 3; ++k) {
            d.action[k] = t.Int(r, cAction[k]);
            // 0 or less names no action, so it is stored but not noted.
            if (d.action[k] > 0)
                TableCheck::Reference(t, r, cAction[k], d.action[k], TableCheck::Target::Action);
        }
        d.actionIcon = t.Enum<ActionIcon>(r, cIcon);
        t.AddKey(Dic_EnemyCardDataIndex, d.index, position, r, cIndex);
    }
}

// The result refers into enemyCardDataList, so it holds only as long as that list is unchanged.
const EnemyCardData& EnemyCardData_Manager::GetEnemyCardData(int i) const {
    return GetRow("EnemyCard", enemyCardDataList, Dic_EnemyCardDataIndex, i);
}
