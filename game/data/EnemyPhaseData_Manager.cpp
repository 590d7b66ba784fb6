/*
 * Builds each behaviour phase by folding several table rows into one record. The first row of an
 * INDEX opens a record and keys it, then DATATYPE decides which field or list of the last record a
 * row feeds. The value columns therefore change their meaning from row to row, and those that name
 * a card, an action or a power are noted with TableCheck.
 */
#include "game/data/EnemyPhaseData_Manager.h"

#include "game/data/CsvTable.h"
#include "game/data/TableCheck.h"
#include "game/data/TableLookup.h"

using namespace KelmDefine;

EnemyPhaseData_Manager::EnemyPhaseData_Manager() {
    LoadData();
}

void EnemyPhaseData_Manager::LoadData() {
    CsvTable t("EnemyPhase");
    auto cIndex = t.GetColumn("INDEX"), cType = t.GetColumn("DATATYPE"), cInt0 = t.GetColumn("INTVALUE_0"),
         cInt1 = t.GetColumn("INTVALUE_1"), cInt2 = t.GetColumn("INTVALUE_2"),
         cBool = t.GetColumn("BOOLVALUE"), cStr = t.GetColumn("STRVALUE");

    for (int r = 0; r < t.RowCount(); ++r) {
        int index = t.Int(r, cIndex);
        EnemyPhaseDataType type = t.Enum<EnemyPhaseDataType>(r, cType);
        int int0 = t.Int(r, cInt0), int1 = t.Int(r, cInt1), int2 = t.Int(r, cInt2);
        bool flag = t.Bool(r, cBool);
        std::string_view str = t.Cell(r, cStr);

        // Repeated keys are normal here, so only the first sight of an INDEX opens a record: rows
        // 7, 7, 8 make two, 7 at position 0 and 8 at position 1.
        if (Dic_EnemyPhaseDataIndex.find(index) == Dic_EnemyPhaseDataIndex.end()) {
            Dic_EnemyPhaseDataIndex.emplace(index, static_cast<int>(enemyPhaseDataList.size()));
            EnemyPhaseData phase;
            phase.index = index;
            enemyPhaseDataList.push_back(std::move(phase));
        }
        // Rows go to the last record, even when their INDEX was seen earlier: the rows of
        // one phase are meant to stand together.
        EnemyPhaseData& last = enemyPhaseDataList.back();
        auto note = [&](const CsvTable::Column& c, int value, TableCheck::Target target) {
            TableCheck::Reference(t, r, c, value, target);
        };
        switch (type) {
        case EnemyPhaseDataType::UseOrder:
            last.isUseOrder = flag;
            break;
        case EnemyPhaseDataType::FirstCard:
            // A single field, so a later FirstCard row of the phase replaces an earlier one.
            last.firstCardIndex = int0;
            if (int0 > 0) note(cInt0, int0, TableCheck::Target::EnemyCard);
            break;
        case EnemyPhaseDataType::StartAction:
            // A 0 goes into the list as well; it is only not noted.
            last.startActionList.push_back(int0);
            if (int0 > 0) note(cInt0, int0, TableCheck::Target::Action);
            break;
        case EnemyPhaseDataType::TurnUseCard:
            // INTVALUE_1 is the turn and INTVALUE_0 the card: 12 in INTVALUE_0 and 3 in INTVALUE_1
            // mean card 12 on turn 3.
            last.turnUseCardList.push_back({int1, int0, flag});
            note(cInt0, int0, TableCheck::Target::EnemyCard);
            break;
        case EnemyPhaseDataType::ConditionType: {
            ConditionType condition = t.EnumOf<ConditionType>(r, cStr, str);
            // INTVALUE_0 is the phase to go to, the other two numbers are the condition's values,
            // and the flag fills isKeepPhaseTurn.
            last.phaseConditionList.push_back({condition, int1, int2, int0, flag});
            // A phase left when a power is removed names that power.
            if (condition == ConditionType::RemovePower) note(cInt1, int1, TableCheck::Target::Power);
            break;
        }
        case EnemyPhaseDataType::PriorityEnemyCard:
            // Laid out as an ordinary card entry (card, rate, repeat limit, once) but kept in a
            // list of its own.
            last.priorityEnemyCardIndexList.push_back({int0, int1, int2, flag});
            note(cInt0, int0, TableCheck::Target::EnemyCard);
            break;
        case EnemyPhaseDataType::EnemyCard:
        default:
            // A number outside the members reads like the member 0, an ordinary card entry.
            last.enemyCardIndexList.push_back({int0, int1, int2, flag});
            note(cInt0, int0, TableCheck::Target::EnemyCard);
            break;
        }
    }
}

const EnemyPhaseData& EnemyPhaseData_Manager::GetEnemyPhaseData(int i) const {
    return GetRow("EnemyPhase", enemyPhaseDataList, Dic_EnemyPhaseDataIndex, i);
}
