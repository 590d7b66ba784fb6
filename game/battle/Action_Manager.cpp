#include "game/battle/Action_Manager.h"

#include "engine/core/Log.h"
#include "game/battle/ActionListPool.h"
#include "game/battle/ActionUtil.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle/Condition.h"
#include "game/battle/UI_Battle_Card.h"

using KelmDefine::ActionType;

void Action_Manager::OnCreate() {
    if (!instance) instance = this;
}

void Action_Manager::Init() {
    currentAction = Action{};
    currentBattleCard = nullptr;
    currentActionCharacter = nullptr;
    currentSelectCharacter = nullptr;
    GetCard = nullptr;
    lastUseCard = nullptr;
    useMana = 0;
    SealCardCount = 0;
    realDamage = 0;
}

engine::RoutineHandle Action_Manager::StartList(engine::Component& owner, std::vector<Action> actions,
                                                bool keepDeadActor) {
    Action_Manager* am = instance.Get();
    if (!am) return {};
    return owner.StartRoutine(am->DoActionList(std::move(actions), keepDeadActor));
}

engine::Routine Action_Manager::DoActionList(std::vector<Action> actions, bool keepDeadActor) {
    // The list's buffer serves the next list, however this run ends.
    ActionListPool::Lease lease(actions);
    for (size_t i = 0; i < actions.size(); ++i) {
        const Action& record = actions[i];
        if (!record.actionData) continue;
        BattleCharacter* actor = record.actionCharacter.Get();
        if (!keepDeadActor && record.actorSet && (!actor || actor->isDead)) {
            engine::Log::Info("<color=green>캐릭터가 죽어서 액션 무시</color>");
            continue;
        }
        co_await StartRoutine(DoAction(record));
    }
    co_await engine::Wait::Seconds(0.1f);
    Battle_Manager* bm = Battle_Manager::instance.Get();
    if (!bm || bm->battleState != Battle_Manager::BattleState::BattleEnd) CheckBattleEnd();
}

engine::Routine Action_Manager::DoAction(Action action) {
    if (!action.actionData || !Condition::CheckActionCondition(action)) co_return;
    const ActionData& row = *action.actionData;
    if (row.isAnimation) co_await StartRoutine(ActionAni(action));
    co_await engine::Wait::Seconds(row.targetFxDelay);
    if (HasRoutine(row.actionType)) co_await StartRoutine(Dispatch(std::move(action)));
}

engine::Routine Action_Manager::ActionAni(Action action) {
    const ActionData& row = *action.actionData;
    BattleCharacter* actor = action.actionCharacter.Get();
    if (row.worldFX != "0") StartRoutine(ShowWorldFX(action));
    if (row.activeFX != "0") {
        if (actor) actor->ShowFX(row.activeFX);
        co_await engine::Wait::Seconds(row.activeFxDelay);
    }
    actor = action.actionCharacter.Get();
    if (row.aniName != "0" && actor) {
        actor->SetTrigger(row.aniName);
        if (row.aniName == "ReadyBowCharge") actor->StartRoutine(actor->ShotBow());
    }
    co_await engine::Wait::Seconds(row.actionFxDelay);
    if (auto* a = action.actionCharacter.Get()) a->ShowFX(row.actionFX);
}

engine::Routine Action_Manager::ShowWorldFX(Action action) {
    const ActionData& row = *action.actionData;
    co_await engine::Wait::Seconds(row.worldFxDelay);
    Battle_Manager* bm = Battle_Manager::instance.Get();
    BattleHooks::playFieldEffect(bm ? bm->GetObject() : GetObject(), row.worldFX);
}

bool Action_Manager::CheckBattleEnd() {
    Battle_Manager* bm = Battle_Manager::instance.Get();
    auto* sides = BattleCharacter_Manager::instance.Get();
    if (!bm || !sides) return false;
    if (bm->battleState == Battle_Manager::BattleState::Result) return true;
    if (sides->CheckPlayerAllDead()) {
        bm->battleState = Battle_Manager::BattleState::BattleEnd;
        bm->BattleEnd(false);
        return true;
    }
    if (sides->CheckEnemyAllDead()) {
        bm->battleState = Battle_Manager::BattleState::BattleEnd;
        bm->BattleEnd(true);
        return true;
    }
    return false;
}

engine::Routine Action_Manager::DoAction_Enemy() {
    if (auto* sides = BattleCharacter_Manager::instance.Get())
        co_await sides->StartRoutine(sides->DoEnemyAction());
}

bool Action_Manager::IsCardAction(ActionType type) {
    switch (type) {
    case ActionType::Copy_Self_Card:
    case ActionType::Copy_Select_AttackPowerCard:
    case ActionType::Move_Select_Used_Card:
    case ActionType::GetByDeckCard:
    case ActionType::AddCard:
    case ActionType::SealCard:
    case ActionType::UseCard:
    case ActionType::Move_Select_Card:
    case ActionType::GetByRandomCard:
    case ActionType::Move_Select_Seal_Card:
    case ActionType::SetSeal:
    case ActionType::DoubleUse:
    case ActionType::StealCard:
    case ActionType::GetBackStealCard:
        return true;
    default:
        return false;
    }
}

bool Action_Manager::HasRoutine(ActionType type) {
    if (IsCardAction(type)) return true;
    switch (type) {
    case ActionType::Attack:
    case ActionType::AttackByArmor:
    case ActionType::AttackFix:
    case ActionType::AttackPure:
    case ActionType::GetArmor:
    case ActionType::GetArmorByPower:
    case ActionType::ProductArmor:
    case ActionType::TakeOffArmor:
    case ActionType::TakeOnArmor:
    case ActionType::MaxHP:
    case ActionType::Heal:
    case ActionType::SetHP:
    case ActionType::SetHPRate:
    case ActionType::GetMana:
    case ActionType::MinusMana:
    case ActionType::SetMana:
    case ActionType::AddManaMax:
    case ActionType::MinusManaMax:
    case ActionType::GetMoney:
    case ActionType::StealMoney:
    case ActionType::Power:
    case ActionType::ProductBuffLife:
    case ActionType::RemovePower:
    case ActionType::AllBuffClear:
    case ActionType::AllDeBuffClear:
    case ActionType::Run:
    case ActionType::Disappear:
    case ActionType::SelfDestruct:
    case ActionType::Spawn:
    case ActionType::PhaseChange:
    case ActionType::ResetAction:
    case ActionType::TurnEnd:
    case ActionType::Charge:
    case ActionType::CardEnchant:
    case ActionType::MoveToUsed:
        return true;
    default:
        return false;
    }
}

engine::Routine Action_Manager::Dispatch(Action action) {
    switch (action.actionData->actionType) {
    case ActionType::Attack:
    case ActionType::AttackByArmor:
    case ActionType::AttackFix:
    case ActionType::AttackPure:
        co_await DoAction_Attack(std::move(action));
        break;
    case ActionType::GetArmor:
        co_await DoAction_GetArmor(std::move(action));
        break;
    case ActionType::GetArmorByPower:
        co_await DoAction_GetArmorByPower(std::move(action));
        break;
    case ActionType::ProductArmor:
        co_await DoAction_ProductArmor(std::move(action));
        break;
    case ActionType::TakeOffArmor:
        co_await DoAction_TakeOffArmor(std::move(action));
        break;
    case ActionType::TakeOnArmor:
        co_await DoAction_TakeOnArmor(std::move(action));
        break;
    case ActionType::MaxHP:
        co_await DoAction_MaxHP(std::move(action));
        break;
    case ActionType::Heal:
        co_await DoAction_Heal(std::move(action));
        break;
    case ActionType::SetHP:
    case ActionType::SetHPRate:
        co_await DoAction_SetHP(std::move(action));
        break;
    case ActionType::GetMana:
        co_await DoAction_GetMana(std::move(action));
        break;
    case ActionType::MinusMana:
        co_await DoAction_MinusMana(std::move(action));
        break;
    case ActionType::SetMana:
        co_await DoAction_SetMana(std::move(action));
        break;
    case ActionType::AddManaMax:
    case ActionType::MinusManaMax:
        co_await DoAction_AddManaMax(std::move(action));
        break;
    case ActionType::GetMoney:
        co_await DoAction_GetMoney(std::move(action));
        break;
    case ActionType::StealMoney:
        co_await DoAction_StealMoney(std::move(action));
        break;
    case ActionType::Power:
        co_await DoAction_Power(std::move(action));
        break;
    case ActionType::ProductBuffLife:
        co_await DoAction_ProductBuffLife(std::move(action));
        break;
    case ActionType::RemovePower:
        co_await DoAction_RemovePower(std::move(action));
        break;
    case ActionType::AllBuffClear:
        co_await DoAction_AllPowerClear(std::move(action), KelmDefine::PowerType::Buff);
        break;
    case ActionType::AllDeBuffClear:
        co_await DoAction_AllPowerClear(std::move(action), KelmDefine::PowerType::DeBuff);
        break;
    case ActionType::Run:
        co_await DoAction_Run(std::move(action));
        break;
    case ActionType::Disappear:
        co_await DoAction_Disappear(std::move(action));
        break;
    case ActionType::SelfDestruct:
        co_await DoAction_SelfDestruct(std::move(action));
        break;
    case ActionType::Spawn:
        co_await DoAction_Spawn(std::move(action));
        break;
    case ActionType::PhaseChange:
        co_await DoAction_PhaseChange(std::move(action));
        break;
    case ActionType::ResetAction:
        co_await DoAction_ResetAction(std::move(action));
        break;
    case ActionType::TurnEnd:
        co_await DoAction_TurnEnd(std::move(action));
        break;
    case ActionType::Charge:
        co_await DoAction_Charge(std::move(action));
        break;
    case ActionType::CardEnchant:
        co_await DoAction_CardEnchant(std::move(action));
        break;
    case ActionType::MoveToUsed:
        co_await DoAction_MoveToUsed(std::move(action));
        break;
    case ActionType::GetByDeckCard:
        co_await DoAction_GetByDeckCard(std::move(action));
        break;
    case ActionType::AddCard:
        co_await DoAction_AddCard(std::move(action));
        break;
    case ActionType::GetByRandomCard:
        co_await DoAction_GetByRandomCard(std::move(action));
        break;
    case ActionType::Copy_Self_Card:
        co_await DoAction_Copy_Self_Card(std::move(action));
        break;
    case ActionType::Copy_Select_AttackPowerCard:
        co_await DoAction_Copy_Select_AttackPowerCard(std::move(action));
        break;
    case ActionType::Move_Select_Card:
        co_await DoAction_Move_Select_Card(std::move(action));
        break;
    case ActionType::Move_Select_Used_Card:
        co_await DoAction_Move_Select_Used_Card(std::move(action));
        break;
    case ActionType::Move_Select_Seal_Card:
        co_await DoAction_Move_Select_Seal_Card(std::move(action));
        break;
    case ActionType::SealCard:
        co_await DoAction_SealCard(std::move(action));
        break;
    case ActionType::SetSeal:
        co_await DoAction_SetSeal(std::move(action));
        break;
    case ActionType::UseCard:
        co_await DoAction_UseCard(std::move(action));
        break;
    case ActionType::DoubleUse:
        co_await DoAction_DoubleUse(std::move(action));
        break;
    case ActionType::StealCard:
        co_await DoAction_StealCard(std::move(action));
        break;
    case ActionType::GetBackStealCard:
        co_await DoAction_GetBackStealCard(std::move(action));
        break;
    default:
        break;
    }
}

engine::Routine Action_Manager::DoAction_CardEnchant(Action action) {
    (void)action;
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_MoveToUsed(Action action) {
    (void)action;
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_Charge(Action action) {
    (void)action;
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_KeepArmor(Action action) {
    (void)action;
    co_await engine::Wait::Frame();
}
