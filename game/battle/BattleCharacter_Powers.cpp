#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "game/battle/ActionListPool.h"
#include "game/battle/ActionUtil.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/BattleHooks.h"
#include "game/data/DataManager.h"
#include "game/data/PowerData_Manager.h"
#include "game/data/PowerId.h"

// A fighter's powers: gaining them, raising events on them, counting and removing their lives.

using KelmDefine::ConditionType;

namespace {

// The decimal number of a condition value; an empty or non-numeric text, and 0, count as 1.
int LifeAmount(std::string_view value) {
    int n = 0;
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec != std::errc() || ptr != value.data() + value.size() || n == 0) return 1;
    return n;
}

// The number an intent shows reads the fighters' powers and their lives: each change of them,
// wherever it comes from (a power given, a life counted, a removal carried out after the
// intents were chosen), shows on the intents at once.
void RefreshIntents() {
    if (auto* sides = BattleCharacter_Manager::instance.Get()) sides->UpdateEnemyActionLabel();
}

} // namespace

std::shared_ptr<BattlePower> BattleCharacter::FindPower(int powerIndex) const {
    for (const auto& p : PowerList) {
        if (p->powerIndex == powerIndex) return p;
    }
    return nullptr;
}

void BattleCharacter::QueueRemovePower(const std::shared_ptr<BattlePower>& power) {
    if (!power) return;
    if (std::find(removeUIBuffList.begin(), removeUIBuffList.end(), power) != removeUIBuffList.end()) return;
    removeUIBuffList.push_back(power);
}

void BattleCharacter::AddPower(int powerIndex, int lifeCount) {
    const PowerData& row = DataManager::PowerData_Manager().GetPowerData(powerIndex);
    for (const auto& held : PowerList) {
        for (const auto& a : held->actionDataList) {
            if (a->actionType == KelmDefine::ActionType::ImmunePower && a->value[0] == powerIndex) return;
        }
    }
    std::shared_ptr<BattlePower> power = FindPower(powerIndex);
    bool isNew = !power;
    if (power) {
        if (row.isStack) power->AddStack(powerIndex);
    } else {
        power = BattlePower::Make(row, this);
        BattleHooks::takePowerIcon(*power);
        PowerList.push_back(power);
        power->startLifeCount = lifeCount;
        if (row.isStack) power->lifeCount = lifeCount;
        engine::Log::Warning("powerIndex:", powerIndex, ", lifeCount:", lifeCount);
    }
    int shown = 0;
    if (!row.isStack) {
        // The keeper of stolen cards holds the number of the last steal slot as its life; adding
        // the slot numbers up would name a slot that holds nothing.
        if (powerIndex == PowerId::Thief && !isNew)
            power->lifeCount = lifeCount;
        else
            power->lifeCount += lifeCount;
        shown = lifeCount;
    }
    ShowAddPower(row, shown);
    if (!row.isBuffLifeRemove || power->lifeCount != 0) {
        if (auto* icon = BattleHooks::powerIcon(*power)) UpdateUIBuff(*icon);
        power->UpdateBuff();
    } else {
        QueueRemovePower(power);
    }
    RefreshIntents();
}

bool BattleCharacter::ActivePower(ConditionType conditionType, std::string_view conditionValue,
                                  BattleCharacter* selectCharacter) {
    bool fired = false;
    // Names compared as views of the enumerations' own names: an event allocates nothing.
    const std::string_view condName =
        KelmDefine::IsMember(conditionType)
            ? KelmDefine::MemberNames(conditionType)[static_cast<size_t>(conditionType)]
            : std::string_view();
    // By position: a power gained while the event runs is visited too.
    for (size_t i = 0; i < PowerList.size(); ++i) {
        std::shared_ptr<BattlePower> power = PowerList[i];
        const PowerData& row = *power->powerData;
        const std::string& cv = row.conditionValue;
        bool valueMatches = cv.empty() || cv == conditionValue ||
                            (cv == "ExceptAttackCard" && conditionValue != "Attack") ||
                            (cv == "ExceptSkillCard" && conditionValue != "Skill");
        if (!row.isNoAction && row.conditionType == conditionType && valueMatches) {
            ActivePower(power, selectCharacter);
            fired = true;
        }
        const std::string_view lifeName =
            KelmDefine::IsMember(row.BuffLifeType)
                ? KelmDefine::MemberNames(row.BuffLifeType)[static_cast<size_t>(row.BuffLifeType)]
                : std::string_view();
        if (!condName.empty() &&
            ((lifeName.size() == condName.size() + conditionValue.size() && lifeName.starts_with(condName) &&
              lifeName.substr(condName.size()) == conditionValue) ||
             lifeName == condName)) {
            if (power->powerIndex > 0) UpdateBuffLife(power, LifeAmount(conditionValue));
        }
        if (conditionType == ConditionType::TurnEnd && row.isRemoveTurnEnd) QueueRemovePower(power);
        if (conditionType == ConditionType::TurnStart) {
            if (row.isResetLifeTurn) {
                power->lifeCount = power->startLifeCount;
                power->UpdateBuff();
                RefreshIntents();
            }
            if (row.isRemoveTurnStart) QueueRemovePower(power);
        }
    }
    StartRoutine(RemoveUIBuff());
    return fired;
}

void BattleCharacter::ActivePower(const std::shared_ptr<BattlePower>& battlePower,
                                  BattleCharacter* selectCharacter) {
    const PowerData& row = *battlePower->powerData;
    StartListOnSelf(
        ActionUtil::GetActionByPower(this, selectCharacter ? selectCharacter : this, *battlePower, nullptr));
    if (row.BuffLifeType == KelmDefine::BuffLifeType::Once)
        QueueRemovePower(battlePower);
    else if (row.BuffLifeType == KelmDefine::BuffLifeType::ActiveCount)
        UpdateBuffLife(battlePower, 1);
    if (row.isResetLifeActive) {
        battlePower->lifeCount = battlePower->startLifeCount;
        UpdateBuffLife(battlePower, 0);
    }
}

void BattleCharacter::UpdateBuffLife(const std::shared_ptr<BattlePower>& battlePower, int value) {
    const PowerData& row = *battlePower->powerData;
    int before = battlePower->lifeCount;
    if (row.isLifePlus) {
        battlePower->lifeCount += value;
    } else {
        battlePower->lifeCount -= value;
        if (battlePower->lifeCount < 0 && row.powerType != KelmDefine::PowerType::Stat)
            battlePower->lifeCount = 0;
    }
    if (battlePower->lifeCount == 0) {
        // Fires when the life reaches 0, not when it merely stays there: a power that resets to a
        // start life of 0 each time it fires would otherwise fire itself without end.
        if (before != 0 && row.conditionType == ConditionType::LifeEnd && !row.isNoAction)
            ActivePower(battlePower, nullptr);
        if (row.isBuffLifeRemove) QueueRemovePower(battlePower);
    }
    battlePower->UpdateBuff();
    RefreshIntents();
}

engine::Routine BattleCharacter::RemoveUIBuff() {
    co_await engine::Wait::Seconds(0.1f);
    const bool any = !removeUIBuffList.empty();
    while (!removeUIBuffList.empty()) {
        std::shared_ptr<BattlePower> power = removeUIBuffList.front();
        removeUIBuffList.erase(removeUIBuffList.begin());
        if (IsEnemy() && !isDead &&
            BattleCharacter_Enemy.CheckPhaseChange(ConditionType::RemovePower, power->powerIndex, 0)) {
            StartRoutine(ActiveEnemyStartAction());
            BattleCharacter_Enemy.SetMyAction();
        }
        if (power->powerData->isResetLifeActive) {
            power->lifeCount = power->startLifeCount;
            continue;
        }
        auto it = std::find(PowerList.begin(), PowerList.end(), power);
        if (it != PowerList.end()) PowerList.erase(it);
        BattleHooks::releasePowerIcon(*this, *power);
        power->UI_Battle_Buff = nullptr;
        BattlePower::Recycle(std::move(power));
    }
    BattleHooks::layOutPowerIcons(*this);
    // Often after the intents were chosen (a power whose last life the enemies' turn end took).
    if (any) RefreshIntents();
}

void BattleCharacter::ActivePowerByRealDamage(BattleCharacter* selectCharacter) {
    const auto& list = turnStatus.realDamageList;
    engine::Log::Info("<color=red> count:", list.size(), ", value:", list.empty() ? 0 : list.back(),
                      "</color>");
    // One drain at a time; hits that arrive meanwhile are drained by the running one.
    if (!drainHandle_.IsDone()) return;
    drainHandle_ = StartRoutine(ActionActivePowerByRealDamage(selectCharacter));
}

engine::Routine BattleCharacter::ActionActivePowerByRealDamage(engine::Ref<BattleCharacter> selectCharacter) {
    while (!turnStatus.realDamageList.empty()) {
        int d = turnStatus.realDamageList.front();
        ActivePower(ConditionType::GetRealDamage, "", selectCharacter.Get());
        ActivePower(ConditionType::GetRealDamageCount, std::to_string(d), selectCharacter.Get());
        co_await engine::Wait::Seconds(0.2f);
        if (!turnStatus.realDamageList.empty())
            turnStatus.realDamageList.erase(turnStatus.realDamageList.begin());
    }
}

void BattleCharacter::InitBattlePowerActive() {
    for (auto& p : PowerList)
        p->isActived = false;
}

std::vector<std::shared_ptr<BattlePower>>
BattleCharacter::GetActionPowerList(ConditionType conditionType, std::string_view conditionValue) const {
    std::vector<std::shared_ptr<BattlePower>> out;
    for (const auto& p : PowerList) {
        const PowerData& row = *p->powerData;
        if (!row.isNoAction && row.conditionType == conditionType &&
            (row.conditionValue.empty() || row.conditionValue == conditionValue))
            out.push_back(p);
    }
    return out;
}
