// The attack actions: Attack, AttackByArmor, AttackFix and AttackPure share one routine.
#include "game/battle/ActionUtil.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/Method.h"

using KelmDefine::ActionType;
using KelmDefine::ConditionType;

// Resolves one attack row against each target in turn. Every target gets its own damage figure and
// is hit through Damaged, and the amount that returns, r, drives what follows. The triggers for
// being attacked run on the target even when r is 0, while those for real damage and for a kill
// need r above 0. The played card, when there is one, collects r.
engine::Routine Action_Manager::DoAction_Attack(Action action) {
    const ActionData& row = *action.actionData;
    BattleCharacter* actor = action.actionCharacter.Get();
    const bool byValue = row.actionType == ActionType::Attack || row.actionType == ActionType::AttackByArmor;
    for (BattleCharacter* target : ActionUtil::GetTargetCharacterList(action)) {
        int d = 0;
        if (byValue) {
            d = ActionUtil::GetAttackValue(row, actor, target, action.battleCard.get());
        } else {
            // Neither AttackFix nor AttackPure goes through GetAttackValue: with value[0] 5 and a
            // method result of 2 the figure is 7.
            d = row.value[0];
            if (row.methodTarget == 0)
                d += Method::CheckMethod(row.methodType, row.methodCondition, row.methodValue, actor, nullptr,
                                         nullptr);
        }
        int r = target->Damaged(d, row.targetFX, row.actionType == ActionType::AttackPure);
        if (!target->PowerList.empty()) {
            if (row.actionType == ActionType::AttackPure)
                target->ActivePower(ConditionType::GetAttackPure, "", actor);
            else if (byValue)
                target->ActivePower(ConditionType::GetAttack, "", actor);
        }
        if (r > 0) {
            if (!target->PowerList.empty()) target->ActivePowerByRealDamage(actor);
            if (row.actionType == ActionType::Attack && actor && !actor->PowerList.empty())
                actor->ActivePower(ConditionType::GiveRealDamage, "", target);
            // Kept inside the r check, so a target already at 0 HP that loses nothing more does
            // not set this off again.
            if (target->CurrentHP() == 0 && actor) actor->ActivePower(ConditionType::TargetDead, "", target);
        }
        // Both totals sum over the targets: hits of 5 and 3 add 8.
        if (action.battleCard) {
            action.battleCard->battleDamage += r;
            action.battleCard->turnDamage += r;
        }
    }
    co_await engine::Wait::Frame();
}
