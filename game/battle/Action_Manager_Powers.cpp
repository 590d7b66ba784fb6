// Power, phase and presence actions.
#include <array>
#include <vector>

#include "engine/core/Log.h"
#include "game/battle/ActionUtil.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle/Method.h"
#include "game/data/DataManager.h"
#include "game/data/PowerData_Manager.h"
#include "game/data/PowerId.h"

using KelmDefine::ConditionType;
using KelmDefine::PowerType;

// Each routine carries out one table row: it gives, scales or strips powers, takes characters off
// the field, summons enemies, changes an enemy's phase or ends the turn. The row's value array
// supplies the parameters. Routines that wait between targets first copy the target list into Refs
// and look each one up again, since a character may be gone by then. Stripping takes two steps,
// queueing the power on its holder and then starting RemoveUIBuff there. Ending the turn works
// with the card-play loop through isAction and battleState.
engine::Routine Action_Manager::DoAction_Power(Action action) {
    const ActionData& row = *action.actionData;
    const auto& powers = DataManager::PowerData_Manager();
    if (!powers.Dic_PowerDataIndex.count(row.value[0])) {
        engine::Log::Warning("action " + std::to_string(row.index) + " gives power " +
                             std::to_string(row.value[0]) + ", which the Power table lacks");
        co_await engine::Wait::Frame();
        co_return;
    }
    const PowerData& p = powers.GetPowerData(row.value[0]);
    BattleCharacter* actor = action.actionCharacter.Get();
    // A Stat power has no fixed side, so the sign of the row's raw value[1] decides: -2 counts as
    // a debuff, 2 does not.
    bool debuff = p.powerType == PowerType::DeBuff || (p.powerType == PowerType::Stat && row.value[1] < 0);
    for (BattleCharacter* target : ActionUtil::GetTargetCharacterList(action)) {
        if (debuff) {
            // A Ward with life left takes the debuff's place: it is charged through
            // UpdateBuffLife, and the target gets neither the power nor the giver's GivePower
            // trigger.
            if (auto guard = target->FindPower(PowerId::Ward); guard && guard->lifeCount > 0) {
                target->UpdateBuffLife(guard, 1);
                continue;
            }
        }
        target->AddPower(row.value[0], ActionUtil::GetActionValue(action, 1));
        if (actor && target != actor)
            actor->ActivePower(ConditionType::GivePower, std::to_string(p.index), target);
    }
    // Runs once, after the last target, so the enemies' labels are refreshed with all the new
    // powers in place.
    if (auto* sides = BattleCharacter_Manager::instance.Get()) sides->UpdateEnemyActionLabel();
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_ProductBuffLife(Action action) {
    const ActionData& row = *action.actionData;
    for (BattleCharacter* target : ActionUtil::GetTargetCharacterList(action)) {
        // AddPower is handed the difference, not the product: with 3 held and value[1] 2 it adds 3
        // * (2 - 1) = 3, making 6. A target without the power is left alone.
        if (auto held = target->FindPower(row.value[0]))
            target->AddPower(row.value[0], held->lifeCount * (row.value[1] - 1));
    }
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_RemovePower(Action action) {
    if (BattleCharacter* actor = action.actionCharacter.Get()) {
        // The power is taken from the acting character itself; the target list plays no part.
        if (auto held = actor->FindPower(action.actionData->value[0])) {
            actor->QueueRemovePower(held);
            actor->StartRoutine(actor->RemoveUIBuff());
        }
    }
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_AllPowerClear(Action action, PowerType powerType) {
    for (BattleCharacter* target : ActionUtil::GetTargetCharacterList(action)) {
        for (const auto& power : target->PowerList) {
            PowerType type = power->powerData->powerType;
            // Stat powers are sorted by the sign of lifeCount: clearing Buff takes one at 2,
            // clearing DeBuff one at -2, and one at 0 stays either way.
            bool clear = type == powerType ||
                         (type == PowerType::Stat &&
                          (powerType == PowerType::Buff ? power->lifeCount > 0 : power->lifeCount < 0));
            // Only queued here, because the loop is still walking PowerList; RemoveUIBuff is
            // started once the walk is over.
            if (clear) target->QueueRemovePower(power);
        }
        target->StartRoutine(target->RemoveUIBuff());
    }
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_Run(Action action) {
    std::vector<engine::Ref<BattleCharacter>> targets;
    for (BattleCharacter* t : ActionUtil::GetTargetCharacterList(action))
        targets.emplace_back(t);
    for (auto& ref : targets) {
        if (BattleCharacter* t = ref.Get()) t->Run();
        // The pause is spent even on a target that has gone, so three targets take 0.6 seconds
        // plus the final 0.5.
        co_await engine::Wait::Seconds(0.2f);
    }
    co_await engine::Wait::Seconds(0.5f);
}

engine::Routine Action_Manager::DoAction_Disappear(Action action) {
    // Same staggered walk as DoAction_Run, with Refs because targets may go during the waits.
    std::vector<engine::Ref<BattleCharacter>> targets;
    for (BattleCharacter* t : ActionUtil::GetTargetCharacterList(action))
        targets.emplace_back(t);
    for (auto& ref : targets) {
        if (BattleCharacter* t = ref.Get()) t->Disappear();
        co_await engine::Wait::Seconds(0.2f);
    }
    co_await engine::Wait::Seconds(0.5f);
}

engine::Routine Action_Manager::DoAction_SelfDestruct(Action action) {
    const ActionData& row = *action.actionData;
    std::vector<engine::Ref<BattleCharacter>> targets;
    for (BattleCharacter* t : ActionUtil::GetTargetCharacterList(action))
        targets.emplace_back(t);
    BattleCharacter* actor = action.actionCharacter.Get();
    if (!actor) {
        co_await engine::Wait::Frame();
        co_return;
    }
    engine::Ref<BattleCharacter> actorRef(actor);
    actor->Move_SelfDestruct(0.5f);
    // Worked out once, before the wait and against the selected character, so every target takes
    // the same figure even if the actor's powers change meanwhile.
    int damage =
        ActionUtil::GetAttackValue(row, actor, action.selectCharacter.Get(), action.battleCard.get());
    co_await engine::Wait::Seconds(0.5f);
    for (auto& ref : targets) {
        if (BattleCharacter* t = ref.Get()) t->Damaged(damage, row.targetFX, false);
    }
    // The actor may have gone during the wait or the hits, hence the second lookup. Its HP is set
    // to 0 before Dead runs, so code reading it from there on finds a character without health.
    if (BattleCharacter* self = actorRef.Get()) {
        if (self->haveCharacter) self->haveCharacter->currentHP = 0;
        self->Dead();
    }
}

engine::Routine Action_Manager::DoAction_Spawn(Action action) {
    const ActionData& row = *action.actionData;
    auto* sides = BattleCharacter_Manager::instance.Get();
    // At most one summon per enemy slot, each taking a free one.
    std::array<engine::Ref<BattleCharacter>, 3> spawned;
    size_t spawnedCount = 0;
    // value[1] is the number of attempts, cut short once CheckLiveEnemyCount reports 3, the same
    // limit as the slot scan and the spawned array.
    for (int i = 0; sides && i < row.value[1] && sides->CheckLiveEnemyCount(false) != 3; ++i) {
        // Computed afresh for each summon, so a method whose result changes can give different
        // enemies: value[0] 100 with a result of 2 gives enemy 102.
        int enemyIndex = row.value[0];
        if (row.methodTarget == 0 && row.methodType != KelmDefine::MethodType::None)
            enemyIndex += Method::CheckMethod(row.methodType, row.methodCondition, row.methodValue,
                                              action.actionCharacter.Get(), nullptr, nullptr);
        int slot = -1;
        for (int s = 0; s < 3; ++s) {
            if (!sides->EnemyCharacterList[static_cast<size_t>(s)]) {
                slot = s;
                break;
            }
        }
        // Without an empty slot the attempt is used up and nothing is summoned.
        if (slot < 0) continue;
        engine::Object* anchor = static_cast<size_t>(slot) < sides->transform_EnemyPositionList.size()
                                     ? sides->transform_EnemyPositionList[static_cast<size_t>(slot)].Get()
                                     : nullptr;
        BattleCharacter* pawn = sides->AddSummon(slot, enemyIndex, anchor);
        if (!pawn) continue;
        pawn->AddPower(PowerId::Pawn, 0);
        if (spawnedCount < spawned.size()) spawned[spawnedCount++] = pawn;
    }
    co_await engine::Wait::Seconds(1.f);
    for (size_t k = 0; k < spawnedCount; ++k) {
        // Started but not awaited, so the summons' start actions overlap instead of queueing one
        // behind another.
        if (BattleCharacter* pawn = spawned[k].Get()) pawn->StartRoutine(pawn->ActiveEnemyStartAction());
    }
    co_await engine::Wait::Seconds(0.5f);
}

engine::Routine Action_Manager::DoAction_PhaseChange(Action action) {
    BattleCharacter* actor = action.actionCharacter.Get();
    const EnemyData* enemy = actor ? actor->GetEnemyData() : nullptr;
    int position = action.actionData->value[0];
    // value[0] is a zero-based position in this enemy's phaseList, not a phase's own index: with
    // three phases, 0 to 2 are accepted.
    if (!enemy || position < 0 || position >= static_cast<int>(enemy->phaseList.size())) {
        co_await engine::Wait::Frame();
        co_return;
    }
    // Start actions of a phase may themselves change the phase, nesting this routine; the limit
    // ends such a chain.
    if (actor->phaseChangeDepth >= BattleCharacter_Enemy::MaxPhaseChangesPerCheck) {
        engine::Log::Warning("enemy " + std::to_string(enemy->index) +
                             ": phase changes that start one another went " +
                             std::to_string(actor->phaseChangeDepth) + " deep; this one is skipped");
        co_await engine::Wait::Frame();
        co_return;
    }
    engine::Ref<BattleCharacter> ref(actor);
    // Counted while the start actions run; also undone when the routine is cut off.
    struct Depth {
        engine::Ref<BattleCharacter> c;
        explicit Depth(BattleCharacter* b) : c(b) { ++b->phaseChangeDepth; }
        ~Depth() {
            if (auto* b = c.Get()) --b->phaseChangeDepth;
        }
    } depth(actor);
    actor->BattleCharacter_Enemy.InitPhase(enemy->phaseList[static_cast<size_t>(position)], false);
    // Awaited, so the depth count stays raised for any phase change started from within these
    // actions.
    co_await actor->StartRoutine(actor->ActiveEnemyStartAction());
    // The start actions may have killed or removed the enemy, so its next action is chosen only if
    // it is still there and alive.
    if (BattleCharacter* c = ref.Get(); c && !c->isDead) c->BattleCharacter_Enemy.SetMyAction();
}

engine::Routine Action_Manager::DoAction_ResetAction(Action action) {
    BattleCharacter* actor = action.actionCharacter.Get();
    // GetEnemyData doubles as the test for an enemy; for any other actor the routine just waits a
    // frame.
    if (actor && actor->GetEnemyData()) actor->BattleCharacter_Enemy.SetMyAction();
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_TurnEnd(Action action) {
    (void)action;
    // A battle that has ended keeps its result.
    Battle_Manager* bm = Battle_Manager::instance.Get();
    // With the loop running, setting MyTurnEnd makes PlayStopped true: the current card still
    // finishes its action list, no further card is resolved, and the loop calls MyTurnEnd once its
    // busy flag is down.
    if (bm && bm->battleState != Battle_Manager::BattleState::Result) {
        // Inside the card-play loop the loop ends the turn after the current card; fired by a
        // power while no loop runs, nobody would, so the turn ends here.
        if (!isAction && bm->battleState == Battle_Manager::BattleState::MyTurn)
            bm->MyTurnEnd();
        else
            bm->battleState = Battle_Manager::BattleState::MyTurnEnd;
    }
    co_await engine::Wait::Frame();
}
