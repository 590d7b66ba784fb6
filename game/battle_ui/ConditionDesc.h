#pragma once
// The texts of conditions: when a card, an action or a power applies.
#include <optional>
#include <string>
#include <string_view>

#include "game/data/KelmDefine.h"

class ActionDesc;

class ConditionDesc {
public:
    explicit ConditionDesc(ActionDesc* actionDesc) : actionDesc(actionDesc) {}

    // The text of a condition, or nothing for None. A type without a text shows the red
    // "ConditionType:{0} Error" line.
    std::optional<std::string> SetConditionDesc(KelmDefine::ConditionType cType, std::string_view cValue);

    // Forgets the last condition described.
    void Clear();

    ActionDesc* actionDesc;
    // The condition last described. The builders below take theirs as parameters, so a text
    // built inside another text (a keyword's description naming a condition) never changes the
    // outer one half-way.
    KelmDefine::ConditionType conditionType = KelmDefine::ConditionType::None;
    std::string conditionValue;

private:
    std::string Set_GetCardType(const std::string& str, std::string_view cValue);
    std::string Set_Keyword(const std::string& str, std::string_view cValue);
    std::string Set_TargetAction(const std::string& str, std::string_view cValue);
    std::string Set_PowerName(const std::string& str, std::string_view cValue);
    std::string Set_UseCardAfter(const std::string& str, std::string_view cValue);
};
