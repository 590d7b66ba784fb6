/*
 * Loads the enemies at construction, one record per row: figure, health range, size, reward and
 * phases. The phase columns are taken from the header by number, so a table can give its enemies
 * more phases by adding columns. Each record is completed, keyed by its position and then moved
 * into the list.
 */
#include "game/data/EnemyData_Manager.h"

#include "game/data/CsvTable.h"
#include "game/data/FigureModel.h"
#include "game/data/TableCheck.h"
#include "game/data/TableLookup.h"

using namespace KelmDefine;

EnemyData_Manager::EnemyData_Manager() {
    LoadData();
}

void EnemyData_Manager::LoadData() {
    CsvTable t("Enemy");
    auto cIndex = t.GetColumn("INDEX"), cFolder = t.GetColumn("FOLDER"), cModel = t.GetColumn("MODEL"),
         cType = t.GetColumn("ENEMYTYPE"), cGrade = t.GetColumn("ENEMYGRADE"),
         cArmor = t.GetColumn("ISTAKEONARMOR"), cHpMin = t.GetColumn("HP_MIN"),
         cHpMax = t.GetColumn("HP_MAX"), cSize = t.GetColumn("SIZE"), cGold = t.GetColumn("REWARD_GOLD");
    // PHASE_0, PHASE_1, ... up to the first number the header lacks.
    std::vector<CsvTable::Column> cPhase = t.NumberedColumns("PHASE_");

    enemyDataList.reserve(t.RowCount());
    for (int r = 0; r < t.RowCount(); ++r) {
        EnemyData d;
        d.index = t.Int(r, cIndex);
        d.model = FigureModel(t, r, cFolder, cModel);
        // Not a column: the table holds enemies alone.
        d.faction = Faction::Enemy;
        d.enemyType = t.Enum<EnemyType>(r, cType);
        d.enemyGrade = t.Enum<EnemyGrade>(r, cGrade);
        d.isTakeOnArmor = t.Bool(r, cArmor);
        d.HP_Min = t.Count(r, cHpMin);
        d.HP_Max = t.Count(r, cHpMax);
        // A maximum of 0 means fixed health: HP_MIN 30 with HP_MAX 0 gives the range 30 to 30.
        if (d.HP_Max == 0) d.HP_Max = d.HP_Min;
        d.size = t.Count(r, cSize);
        d.reward_Gold = t.Count(r, cGold);
        d.phaseList.reserve(cPhase.size());
        for (const auto& c : cPhase) {
            // Zeros are kept, so entry k comes from PHASE_k: cells 5, 0, 7 give a list of three,
            // of which only 5 and 7 are noted.
            d.phaseList.push_back(t.Int(r, c));
            if (d.phaseList.back() > 0)
                TableCheck::Reference(t, r, c, d.phaseList.back(), TableCheck::Target::EnemyPhase);
        }
        // Must come before the push: the size is still this row's position.
        t.AddKey(Dic_EnemyDataIndex, d.index, static_cast<int>(enemyDataList.size()), r, cIndex);
        enemyDataList.push_back(std::move(d));
    }
}

const EnemyData* EnemyData_Manager::GetEnemyData(int i) const {
    return FindRow(enemyDataList, Dic_EnemyDataIndex, i);
}
