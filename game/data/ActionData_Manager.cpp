/*
 * Loads the "Action" table into a list once, at construction, and answers lookups by INDEX from
 * then on. Each row is parsed straight into its list element, its first value is checked against
 * the table it names, and its key is then tied to its position in the list. Because the index
 * holds positions, erasing or reordering list elements after loading would make lookups return the
 * wrong row.
 */
#include "game/data/ActionData_Manager.h"

#include "game/data/ActionTypes.h"
#include "game/data/CsvTable.h"
#include "game/data/TableCheck.h"
#include "game/data/TableLookup.h"

using namespace KelmDefine;

namespace {

// Seconds per table unit: a delay cell of 2500 becomes 0.25.
constexpr float kDelayUnit = 0.0001f;

// A first value that names a row of another table must find it.
void NoteReference(const CsvTable& t, int r, const CsvTable::Column& cValue0, const ActionData& d) {
    // The type's row in ActionTypes decides which table the value must exist in. A type past the
    // last member reads as Names::Nothing there, so it goes unchecked.
    switch (ActionTypes::Of(d.actionType).names) {
    case ActionTypes::Names::Power:
    case ActionTypes::Names::GivenPower:
        TableCheck::Reference(t, r, cValue0, d.value[0], TableCheck::Target::Power);
        break;
    case ActionTypes::Names::Card:
        TableCheck::Reference(t, r, cValue0, d.value[0], TableCheck::Target::Card);
        break;
    // Skipped only when a method is set and methodTarget is 0; a method with methodTarget 1 leaves
    // the first value as a plain enemy index, which is still checked.
    case ActionTypes::Names::Enemy:
        // With a method on the first value the row is only a base that the battle adds to. A
        // summon of an enemy the table lacks leaves its slot empty, so it only warns.
        if (d.methodTarget != 0 || d.methodType == MethodType::None)
            TableCheck::Reference(t, r, cValue0, d.value[0], TableCheck::Target::Enemy,
                                  TableCheck::Missing::Warns);
        break;
    case ActionTypes::Names::Nothing:
        break;
    }
}

} // namespace

ActionData_Manager::ActionData_Manager() {
    LoadData();
}

void ActionData_Manager::LoadData() {
    CsvTable t("Action");
    auto cIndex = t.GetColumn("INDEX"), cCondition = t.GetColumn("CONDITIONTYPE"),
         cConditionValue = t.GetColumn("CONDITIONVALUE"), cActionType = t.GetColumn("ACTIONTYPE"),
         cTargetType = t.GetColumn("TARGETTYPE"), cMethod = t.GetColumn("METHODTYPE"),
         cMethodCondition = t.GetColumn("METHODCONDITION"), cMethodValue = t.GetColumn("METHODVALUE"),
         cMethodTarget = t.GetColumn("METHODTARGET"), cAnimation = t.GetColumn("ISANIMATION"),
         cActiveFx = t.GetColumn("ACTIVE_FX"), cActionFx = t.GetColumn("ACTION_FX"),
         cWorldFx = t.GetColumn("WORLDFX"), cTargetFx = t.GetColumn("TARGET_FX"),
         cAniName = t.GetColumn("ANINAME"), cActiveDelay = t.GetColumn("ACTIVEFXDELAY"),
         cActionDelay = t.GetColumn("ACTIONFXDELAY"), cWorldDelay = t.GetColumn("WORLDFXDEALY"),
         cTargetDelay = t.GetColumn("TARGETFXDELAY");
    // Kept as an array so that value[k] is filled from VALUE_k in a loop; the first column also
    // serves the reference check.
    CsvTable::Column cValue[3] = {t.GetColumn("VALUE_0"), t.GetColumn("VALUE_1"), t.GetColumn("VALUE_2")};

    actionDataList.reserve(t.RowCount());
    Dic_ActionDataIndex.reserve(t.RowCount());
    for (int r = 0; r < t.RowCount(); ++r) {
        // Filled where it stays.
        const int position = static_cast<int>(actionDataList.size());
        // The position was taken before this append, so it is the new element's own slot: 0 for
        // the first row. The reference stays valid for the whole pass, since nothing more is
        // appended until the next one.
        ActionData& d = actionDataList.emplace_back();
        d.index = t.Int(r, cIndex);
        d.conditionType = t.Enum<ConditionType>(r, cCondition);
        t.TextInto(r, cConditionValue, d.conditionValue);
        d.actionType = t.Enum<ActionType>(r, cActionType);
        d.targetType = t.Enum<TargetType>(r, cTargetType);
        for (int k = 0; k < 3; ++k)
            d.value[k] = t.Int(r, cValue[k]);
        // "0" means no method here, not the member with value 0 (Armor).
        std::string_view method = t.Cell(r, cMethod);
        d.methodType = method == "0" ? MethodType::None : t.EnumOf<MethodType>(r, cMethod, method);
        t.TextInto(r, cMethodCondition, d.methodCondition);
        d.methodValue = t.Int(r, cMethodValue);
        d.methodTarget = t.Int(r, cMethodTarget);
        d.isAnimation = t.Bool(r, cAnimation);
        t.TextInto(r, cActiveFx, d.activeFX);
        t.TextInto(r, cActionFx, d.actionFX);
        t.TextInto(r, cWorldFx, d.worldFX);
        t.TextInto(r, cTargetFx, d.targetFX);
        t.TextInto(r, cAniName, d.aniName);
        d.activeFxDelay = static_cast<float>(t.Int(r, cActiveDelay)) * kDelayUnit;
        d.actionFxDelay = static_cast<float>(t.Int(r, cActionDelay)) * kDelayUnit;
        d.worldFxDelay = static_cast<float>(t.Int(r, cWorldDelay)) * kDelayUnit;
        d.targetFxDelay = static_cast<float>(t.Int(r, cTargetDelay)) * kDelayUnit;
        // Must follow the parsing above: it reads the action type, the first value and both method
        // fields, which would otherwise still hold their defaults.
        NoteReference(t, r, cValue[0], d);
        t.AddKey(Dic_ActionDataIndex, d.index, position, r, cIndex);
    }
}

// The list keeps ownership of the row, so the pointer is good only while actionDataList is left
// unchanged.
const ActionData* ActionData_Manager::GetActionData(int i) const {
    return FindRow(actionDataList, Dic_ActionDataIndex, i);
}
