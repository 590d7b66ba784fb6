/*
 * Turns a condition type and its raw value into the line shown for it. SetConditionDesc fetches
 * the type's template row, then its switch picks the helper that makes the value into the
 * template's argument, or returns the template as it is. Table rows come through actionDesc, so it
 * must be set before a type other than None is passed.
 */
#include "game/battle_ui/ConditionDesc.h"

#include "game/battle_ui/ActionDesc.h"
#include "game/data/DataUtil.h"
#include "game/text/StringData_Manager.h"
#include "game/text/UIData.h"

using KelmDefine::ConditionType;
using KelmDefine::StringType;

void ConditionDesc::Clear() {
    conditionType = ConditionType::None;
    conditionValue.clear();
}

std::optional<std::string> ConditionDesc::SetConditionDesc(ConditionType cType, std::string_view cValue) {
    // The pair is stored before the None check, so None also replaces what was remembered; the
    // caller then gets no text rather than an empty one.
    conditionType = cType;
    conditionValue = std::string(cValue);
    if (cType == ConditionType::None) return std::nullopt;

    std::string str = actionDesc->Row(StringType::ConditionDesc, KelmDefine::ToString(cType), true);
    switch (cType) {
    case ConditionType::GetCardType:
        return Set_GetCardType(str, cValue);
    case ConditionType::HandCardType:
    case ConditionType::UseCard:
    case ConditionType::FirstUseCard:
    case ConditionType::OpponentUseCard:
        return Set_Keyword(str, cValue);
    case ConditionType::TargetAction:
        return Set_TargetAction(str, cValue);
    case ConditionType::HaveBuffType:
    case ConditionType::GivePower:
        return Set_PowerName(str, cValue);
    case ConditionType::UseCardAfter:
        return Set_UseCardAfter(str, cValue);
    // These types return the template unformatted: the value is stored but not put into the text.
    case ConditionType::GetArmor:
    case ConditionType::GetAttack:
    case ConditionType::GetAttackPure:
    case ConditionType::SealCard:
    case ConditionType::TargetDead:
    case ConditionType::TurnEnd:
    case ConditionType::TurnStart:
    case ConditionType::Dead:
    case ConditionType::GetRealDamage:
    case ConditionType::GetDeBuff:
    case ConditionType::GiveRealDamage:
    case ConditionType::GiveAttack:
    case ConditionType::LifeEnd:
    case ConditionType::BattleEnd:
    case ConditionType::RemoveCard:
    case ConditionType::FirstTurn:
        return str;
    // A type without a case above shows as a red error line, so a new ConditionType needs its own
    // case here.
    default:
        return UIData::SetStrColor("ConditionType:" + KelmDefine::ToString(cType) + " Error",
                                   UIData::LabelColor::Red);
    }
}

std::string ConditionDesc::Set_GetCardType(const std::string& str, std::string_view cValue) {
    // An empty value skips the keyword lookup and fills the argument with empty text.
    std::string arg = cValue.empty()
                          ? std::string()
                          : ActionDesc::Impact(actionDesc->Row(StringType::Keyword, cValue, false));
    return ActionDesc::Format(str, {arg});
}

std::string ConditionDesc::Set_Keyword(const std::string& str, std::string_view cValue) {
    return ActionDesc::Format(str, {ActionDesc::Impact(actionDesc->Row(StringType::Keyword, cValue, false))});
}

std::string ConditionDesc::Set_TargetAction(const std::string& str, std::string_view cValue) {
    return ActionDesc::FormatK(str,
                               {ActionDesc::Impact(actionDesc->Row(StringType::Keyword, cValue, false))});
}

std::string ConditionDesc::Set_PowerName(const std::string& str, std::string_view cValue) {
    // The value is a power's index written as text: "12" gives the name in row 12, without the
    // Impact call that keywords go through.
    int32_t index = 0;
    // A value that names no power shows the lookup's error line in its place.
    std::string name = DataUtilDetail::ParseInt32(DataUtilDetail::Trim(cValue), index)
                           ? actionDesc->Row(StringType::PowerName, index, true)
                           : StringData_Manager::ErrorText("PowerName", cValue);
    return ActionDesc::Format(str, {name});
}

std::string ConditionDesc::Set_UseCardAfter(const std::string& str, std::string_view cValue) {
    // An empty value falls back to the Action keyword; the row goes in without Impact.
    return ActionDesc::Format(
        str, {actionDesc->Row(StringType::Keyword, cValue.empty() ? "Action" : cValue, false)});
}
