/*
 * Loads the enemy groups at construction, and refuses a table in which no row is in use. Rows out
 * of use are still stored and keyed, so a lookup by INDEX finds them too and a caller has to look
 * at isUse itself. The check runs after the last row, and its DataError leaves the constructor, so
 * no manager exists without a usable group.
 */
#include "game/data/EnemyGroupData_Manager.h"

#include <algorithm>

#include "game/data/CsvTable.h"
#include "game/data/DataError.h"
#include "game/data/TableCheck.h"
#include "game/data/TableLookup.h"

using namespace KelmDefine;

EnemyGroupData_Manager::EnemyGroupData_Manager() {
    LoadData();
}

void EnemyGroupData_Manager::LoadData() {
    CsvTable t("EnemyGroup");
    auto cIndex = t.GetColumn("INDEX"), cAct = t.GetColumn("ACT"), cGroupType = t.GetColumn("ENEMYGROUPTYPE"),
         cType = t.GetColumn("ENEMYTYPE"), cGroup = t.GetColumn("GROUP"), cRate = t.GetColumn("RATE"),
         cShow = t.GetColumn("SHOWENEMY"), cUse = t.GetColumn("USE");
    CsvTable::Column cEnemy[3] = {t.GetColumn("ENEMY_0"), t.GetColumn("ENEMY_1"), t.GetColumn("ENEMY_2")};

    enemyGroupDataList.reserve(t.RowCount());
    for (int r = 0; r < t.RowCount(); ++r) {
        EnemyGroupData d;
        d.index = t.Int(r, cIndex);
        d.act = t.Int(r, cAct);
        d.enemyGroupType = t.Enum<EnemyGroupType>(r, cGroupType);
        d.enemyType = t.Enum<EnemyType>(r, cType);
        d.group = t.Int(r, cGroup);
        for (int k = 0; k < 3; ++k) {
            d.enemyList[k] = t.Int(r, cEnemy[k]);
            // An empty slot keeps its place: cells 12, 0, 15 fill slots 0 and 2, leave slot 1
            // empty, and note only 12 and 15.
            if (d.enemyList[k] > 0)
                TableCheck::Reference(t, r, cEnemy[k], d.enemyList[k], TableCheck::Target::Enemy);
        }
        d.rate = t.Count(r, cRate);
        d.showEnemy = t.Int(r, cShow);
        d.isUse = t.Bool(r, cUse);
        t.AddKey(Dic_EnemeyGroupDataIndex, d.index, static_cast<int>(enemyGroupDataList.size()), r, cIndex);
        // Copied, not moved: the record has only plain values and a fixed array, so a move would
        // save nothing.
        enemyGroupDataList.push_back(d);
    }
    // Every enemy tile is dealt a group: with none to deal, each would turn into a castle and no
    // boss could be met, so no run could be won.
    if (std::none_of(enemyGroupDataList.begin(), enemyGroupDataList.end(),
                     [](const EnemyGroupData& g) { return g.isUse; })) {
        // none_of is also true for an empty list, so one test covers both cases and the message
        // tells them apart.
        throw DataError(
            enemyGroupDataList.empty()
                ? "Table \"EnemyGroup\": the table has no rows, and every fight tile needs a group"
                : "Table \"EnemyGroup\", column \"USE\": no row is true, and every fight tile "
                  "needs a group");
    }
}

const EnemyGroupData& EnemyGroupData_Manager::GetEnemyGroupData(int groupIndex) const {
    return GetRow("EnemyGroup", enemyGroupDataList, Dic_EnemeyGroupDataIndex, groupIndex);
}
