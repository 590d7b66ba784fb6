#include "game/battle/BattlePower.h"
#include "game/battle/BattleHooks.h"

#include <algorithm>

#include "game/battle/BattleCharacter.h"
#include "game/data/DataError.h"
#include "game/data/DataManager.h"
#include "game/data/GameReset.h"

namespace {

const ActionData& PowerAction(const PowerData& row, int actionIndex) {
    const ActionData* a = DataManager::ActionData_Manager().GetActionData(actionIndex);
    if (!a)
        throw DataError("Power row " + std::to_string(row.index) + ": action " + std::to_string(actionIndex) +
                        " is not in the Action table");
    return *a;
}

// Removed powers kept for Make; bounded, as a battle removes about as many as it gives.
constexpr size_t kSpares = 64;

std::vector<std::shared_ptr<BattlePower>>& Spares() {
    static std::vector<std::shared_ptr<BattlePower>> spares = [] {
        std::vector<std::shared_ptr<BattlePower>> list;
        list.reserve(kSpares);
        return list;
    }();
    return spares;
}

// Spares hold nothing a fresh start needs; a reset lets them go with the rest of the game.
const bool sparesReset = GameReset::Add([] { Spares().clear(); });

} // namespace

std::shared_ptr<BattlePower> BattlePower::Make(const PowerData& pData, BattleCharacter* character) {
    auto& spares = Spares();
    auto it = std::find_if(spares.begin(), spares.end(), [](const auto& p) { return p.use_count() == 1; });
    if (it == spares.end()) return std::make_shared<BattlePower>(pData, character);
    // Every action row is checked before the spare changes, as the constructor would throw.
    for (int actionIndex : pData.action) {
        if (actionIndex > 0) (void)PowerAction(pData, actionIndex);
    }
    std::shared_ptr<BattlePower> power = std::move(*it);
    *it = std::move(spares.back());
    spares.pop_back();
    power->powerIndex = pData.index;
    power->powerData = &pData;
    power->battleCharacter = character;
    power->UI_Battle_Buff = nullptr;
    power->isActived = false;
    power->lifeCount = 0;
    power->startLifeCount = 0;
    auto& list = power->actionDataList;
    size_t k = 0;
    for (int actionIndex : pData.action) {
        if (actionIndex <= 0) continue;
        const ActionData& row = PowerAction(pData, actionIndex);
        if (k < list.size() && list[k].use_count() == 1)
            *list[k] = row;
        else if (k < list.size())
            list[k] = CopyActionData(row);
        else
            list.push_back(CopyActionData(row));
        ++k;
    }
    list.resize(k);
    return power;
}

void BattlePower::Recycle(std::shared_ptr<BattlePower> power) {
    auto& spares = Spares();
    if (!power || spares.size() >= kSpares) return;
    power->UI_Battle_Buff = nullptr;
    power->battleCharacter = nullptr;
    spares.push_back(std::move(power));
}

void BattlePower::WarmSpares(size_t count) {
    const auto& rows = DataManager::PowerData_Manager().powerDataList;
    auto actions = [](const PowerData& row) {
        return std::count_if(row.action.begin(), row.action.end(), [](int a) { return a > 0; });
    };
    auto widest =
        std::max_element(rows.begin(), rows.end(), [&actions](const PowerData& a, const PowerData& b) {
            return actions(a) < actions(b);
        });
    if (widest == rows.end()) return;
    while (Spares().size() < std::min(count, kSpares))
        Recycle(std::make_shared<BattlePower>(*widest, nullptr));
}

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
