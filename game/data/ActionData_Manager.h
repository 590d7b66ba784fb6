#pragma once
// The "Action" table: one effect with its target, values, value method and visual effects.
#include <array>
#include <string>
#include <vector>

#include "game/data/KelmDefine.h"
#include "game/data/KeyIndex.h"

struct ActionData {
    int index = 0;
    KelmDefine::ConditionType conditionType = KelmDefine::ConditionType::None;
    std::string conditionValue;
    KelmDefine::ActionType actionType = KelmDefine::ActionType::Attack;
    KelmDefine::TargetType targetType = KelmDefine::TargetType::SelectCharacter;
    std::array<int, 3> value{};
    KelmDefine::MethodType methodType = KelmDefine::MethodType::None;
    std::string methodCondition;
    int methodValue = 0;
    int methodTarget = 0;
    bool isAnimation = false;
    std::string activeFX;
    std::string actionFX;
    std::string worldFX;
    std::string targetFX;
    std::string aniName;
    // Seconds; the table gives tenths of a millisecond.
    float activeFxDelay = 0;
    float actionFxDelay = 0;
    float worldFxDelay = 0;
    float targetFxDelay = 0;
};

class ActionData_Manager {
public:
    ActionData_Manager();

    // The row, or nullptr for an index the table lacks (0 and below mean "no action").
    const ActionData* GetActionData(int i) const;

    std::vector<ActionData> actionDataList;
    KeyIndex<int> Dic_ActionDataIndex;

private:
    // Reads the table; only the constructor calls it, once.
    void LoadData();
};
