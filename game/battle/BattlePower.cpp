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

// Action copies a power no longer uses, kept for the next power's copies. A copy that something
// else still holds (a queued action) waits here until it is let go.
constexpr size_t kSpareActions = 128;

std::vector<std::shared_ptr<ActionData>>& SpareActions() {
    static std::vector<std::shared_ptr<ActionData>> spares = [] {
        std::vector<std::shared_ptr<ActionData>> list;
        list.reserve(kSpareActions);
        return list;
    }();
    return spares;
}

void KeepAction(std::shared_ptr<ActionData> copy) {
    auto& spares = SpareActions();
    if (copy && spares.size() < kSpareActions) spares.push_back(std::move(copy));
}

// A copy of the row: a kept one nothing else holds, written over, or else a new one.
std::shared_ptr<ActionData> TakeAction(const ActionData& row) {
    auto& spares = SpareActions();
    auto it = std::find_if(spares.begin(), spares.end(), [](const auto& a) { return a.use_count() == 1; });
    if (it == spares.end()) return BattlePower::CopyActionData(row);
    std::shared_ptr<ActionData> copy = std::move(*it);
    *it = std::move(spares.back());
    spares.pop_back();
    *copy = row;
    return copy;
}

// Spares hold nothing a fresh start needs; a reset lets them go with the rest of the game.
const bool sparesReset = GameReset::Add([] {
    Spares().clear();
    SpareActions().clear();
});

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
        if (k < list.size() && list[k].use_count() == 1) {
            *list[k] = row;
        } else if (k < list.size()) {
            KeepAction(std::move(list[k])); // held by a queued action: free for a later power
            list[k] = TakeAction(row);
        } else {
            list.push_back(TakeAction(row));
        }
        ++k;
    }
    // A wider row's copies past this one's are kept for the next power, not let go.
    for (size_t extra = k; extra < list.size(); ++extra)
        KeepAction(std::move(list[extra]));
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
    // And as many loose action copies, for powers whose copies are still held when they are made.
    const ActionData* anyAction = nullptr;
    for (int actionIndex : widest->action)
        if (actionIndex > 0 && !anyAction) anyAction = &PowerAction(*widest, actionIndex);
    auto free = [] {
        const auto& spares = SpareActions();
        return static_cast<size_t>(
            std::count_if(spares.begin(), spares.end(), [](const auto& a) { return a.use_count() == 1; }));
    };
    while (anyAction && SpareActions().size() < kSpareActions && free() < count)
        KeepAction(CopyActionData(*anyAction));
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

bool BattlePower::EndsAtTurnEnd() const {
    const PowerData& row = *powerData;
    // A power the removal queue resets instead of removing stays.
    if (row.isResetLifeActive) return false;
    if (row.isRemoveTurnEnd) return true;
    if (row.BuffLifeType != KelmDefine::BuffLifeType::TurnEnd || !row.isBuffLifeRemove || powerIndex <= 0)
        return false;
    int after = row.isLifePlus ? lifeCount + 1 : lifeCount - 1;
    if (after < 0 && row.powerType != KelmDefine::PowerType::Stat) after = 0;
    return after == 0;
}
