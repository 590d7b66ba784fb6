#include "game/battle/BattlePower.h"
#include "game/battle/BattleHooks.h"

#include "game/battle/BattleCharacter.h"
#include "game/data/DataError.h"
#include "game/data/DataManager.h"

namespace {

const ActionData& PowerAction(const PowerData& row, int actionIndex) {
    const ActionData* a = DataManager::ActionData_Manager().GetActionData(actionIndex);
    if (!a)
        throw DataError("Power row " + std::to_string(row.index) + ": action " + std::to_string(actionIndex) +
                        " is not in the Action table");
    return *a;
}

} // namespace

BattlePower::BattlePower(const PowerData& pData, BattleCharacter* character)
    : powerIndex(pData.index), powerData(&pData), battleCharacter(character) {
    for (int actionIndex : pData.action) {
        if (actionIndex <= 0) continue;
        actionDataList.push_back(CopyActionData(PowerAction(pData, actionIndex)));
    }
}

std::shared_ptr<ActionData> BattlePower::CopyActionData(const ActionData& actionData) {
    return std::make_shared<ActionData>(actionData);
}

void BattlePower::AddStack(int index) {
    const PowerData& row = DataManager::PowerData_Manager().GetPowerData(index);
    for (size_t k = 0; k < actionDataList.size() && k < row.action.size(); ++k) {
        if (row.action[k] <= 0) continue;
        const ActionData& r = PowerAction(row, row.action[k]);
        ActionData& copy = *actionDataList[k];
        copy.value[1] += r.value[1];
        copy.value[2] += r.value[2];
        copy.methodValue = r.methodValue;
        copy.methodCondition = r.methodCondition;
        if (r.actionType != KelmDefine::ActionType::AddCard && r.actionType != KelmDefine::ActionType::Power)
            copy.value[0] += r.value[0];
    }
}

void BattlePower::UpdateBuff() {
    BattleHooks::updatePowerIcon(*this);
}
