#include "game/battle/Action_Manager.h"

#include <iterator>

#include "engine/core/Log.h"
#include "game/battle/ActionListPool.h"
#include "game/battle/ActionUtil.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/BattleFX.h"
#include "game/battle/BattleFX_Manager.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle/Condition.h"
#include "game/data/ActionTypes.h"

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
    auto* fxs = BattleFX_Manager::instance.Get();
    Battle_Manager* bm = Battle_Manager::instance.Get();
    if (!fxs) co_return;
    if (BattleFX* fx = fxs->Take(row.worldFX)) fx->Init(bm ? &bm->GetObject() : &GetObject(), false);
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

namespace {

// The routine the runner awaits for each action type, beside the rows of game/data/ActionTypes.h
// and in their order; a type without one only plays its animation and effects.
using ActionRoutine = engine::Routine (Action_Manager::*)(Action);
struct RoutineRow {
    ActionType type;
    ActionRoutine routine;
};

using AM = Action_Manager;
// clang-format off
constexpr RoutineRow kRoutines[] = {
    {ActionType::Attack,                      &AM::DoAction_Attack},
    {ActionType::Buff,                        nullptr},
    {ActionType::Copy_Self_Card,              &AM::DoAction_Copy_Self_Card},
    {ActionType::Copy_Select_AttackPowerCard, &AM::DoAction_Copy_Select_AttackPowerCard},
    {ActionType::Move_Select_Used_Card,       &AM::DoAction_Move_Select_Used_Card},
    {ActionType::GetArmor,                    &AM::DoAction_GetArmor},
    {ActionType::GetArmorByPower,             &AM::DoAction_GetArmorByPower},
    {ActionType::GetByDeckCard,               &AM::DoAction_GetByDeckCard},
    {ActionType::AddCard,                     &AM::DoAction_AddCard},
    {ActionType::GetMana,                     &AM::DoAction_GetMana},
    {ActionType::SealCard,                    &AM::DoAction_SealCard},
    {ActionType::LostAllMana,                 nullptr},
    {ActionType::MaxHP,                       &AM::DoAction_MaxHP},
    {ActionType::Heal,                        &AM::DoAction_Heal},
    {ActionType::CardEnchant,                 &AM::DoAction_CardEnchant},
    {ActionType::UseCard,                     &AM::DoAction_UseCard},
    {ActionType::Move_Select_Card,            &AM::DoAction_Move_Select_Card},
    {ActionType::Copy_Select_Card,            nullptr},
    {ActionType::GetByRandomCard,             &AM::DoAction_GetByRandomCard},
    {ActionType::CardBuff,                    nullptr},
    {ActionType::Move_Select_Seal_Card,       &AM::DoAction_Move_Select_Seal_Card},
    {ActionType::Power,                       &AM::DoAction_Power},
    {ActionType::SetSeal,                     &AM::DoAction_SetSeal},
    {ActionType::KeepArmor,                   nullptr},
    {ActionType::AttackByArmor,               &AM::DoAction_Attack},
    {ActionType::SetMana,                     &AM::DoAction_SetMana},
    {ActionType::ProductArmor,                &AM::DoAction_ProductArmor},
    {ActionType::MoveToUsed,                  &AM::DoAction_MoveToUsed},
    {ActionType::AttackFix,                   &AM::DoAction_Attack},
    {ActionType::DoubleUse,                   &AM::DoAction_DoubleUse},
    {ActionType::AttackPure,                  &AM::DoAction_Attack},
    {ActionType::SelfDestruct,                &AM::DoAction_SelfDestruct},
    {ActionType::Run,                         &AM::DoAction_Run},
    {ActionType::StealMoney,                  &AM::DoAction_StealMoney},
    {ActionType::Charge,                      &AM::DoAction_Charge},
    {ActionType::DeBuffClear,                 nullptr},
    {ActionType::MinusMana,                   &AM::DoAction_MinusMana},
    {ActionType::ProductDamageRate,           nullptr},
    {ActionType::Disappear,                   &AM::DoAction_Disappear},
    {ActionType::ResetAction,                 &AM::DoAction_ResetAction},
    {ActionType::DamageMax,                   nullptr},
    {ActionType::DamageMin,                   nullptr},
    {ActionType::RemovePower,                 &AM::DoAction_RemovePower},
    {ActionType::PhaseChange,                 &AM::DoAction_PhaseChange},
    {ActionType::TurnEnd,                     &AM::DoAction_TurnEnd},
    {ActionType::AllBuffClear,                &AM::DoAction_AllBuffClear},
    {ActionType::AllDeBuffClear,              &AM::DoAction_AllDeBuffClear},
    {ActionType::Stun,                        nullptr},
    {ActionType::AddDamage,                   nullptr},
    {ActionType::DrawBan,                     nullptr},
    {ActionType::GetArmorProductRate,         nullptr},
    {ActionType::AttackBan,                   nullptr},
    {ActionType::DrawCount,                   nullptr},
    {ActionType::AddArmor,                    nullptr},
    {ActionType::Resurrection,                nullptr},
    {ActionType::ProductBuffLife,             &AM::DoAction_ProductBuffLife},
    {ActionType::CardBan,                     nullptr},
    {ActionType::SetHP,                       &AM::DoAction_SetHP},
    {ActionType::SetHPRate,                   &AM::DoAction_SetHP},
    {ActionType::DefenseDeBuff,               nullptr},
    {ActionType::Spawn,                       &AM::DoAction_Spawn},
    {ActionType::StealCard,                   &AM::DoAction_StealCard},
    {ActionType::GetBackStealCard,            &AM::DoAction_GetBackStealCard},
    {ActionType::GetMoney,                    &AM::DoAction_GetMoney},
    {ActionType::TakeOffArmor,                &AM::DoAction_TakeOffArmor},
    {ActionType::TakeOnArmor,                 &AM::DoAction_TakeOnArmor},
    {ActionType::ImmunePower,                 nullptr},
    {ActionType::KeepMana,                    nullptr},
    {ActionType::KeepHandCard,                nullptr},
    {ActionType::DrawCardCount,               nullptr},
    {ActionType::Invincibility,               nullptr},
    {ActionType::AddManaMax,                  &AM::DoAction_AddManaMax},
    {ActionType::KeepArmorRate,               nullptr},
    {ActionType::MinusManaMax,                &AM::DoAction_AddManaMax},
    {ActionType::Jako,                        nullptr},
};
// clang-format on

static_assert(std::size(kRoutines) == ActionTypes::Count, "one routine entry per action type");

constexpr bool RoutinesMatchTheTypes() {
    for (size_t i = 0; i < ActionTypes::Count; ++i) {
        if (kRoutines[i].type != ActionTypes::Rows[i].type) return false;
        // A card action always has its routine.
        if (ActionTypes::Rows[i].cardAction && !kRoutines[i].routine) return false;
    }
    return true;
}
static_assert(RoutinesMatchTheTypes(), "routines in the order of the action types; card actions have one");

constexpr ActionRoutine RoutineOf(ActionType type) {
    const auto i = static_cast<size_t>(type);
    return i < ActionTypes::Count ? kRoutines[i].routine : nullptr;
}

} // namespace

bool Action_Manager::IsCardAction(ActionType type) {
    return ActionTypes::Of(type).cardAction;
}

bool Action_Manager::HasRoutine(ActionType type) {
    return RoutineOf(type) != nullptr;
}

engine::Routine Action_Manager::Dispatch(Action action) {
    if (ActionRoutine routine = RoutineOf(action.actionData->actionType))
        co_await (this->*routine)(std::move(action));
}

engine::Routine Action_Manager::DoAction_AllBuffClear(Action action) {
    return DoAction_AllPowerClear(std::move(action), KelmDefine::PowerType::Buff);
}

engine::Routine Action_Manager::DoAction_AllDeBuffClear(Action action) {
    return DoAction_AllPowerClear(std::move(action), KelmDefine::PowerType::DeBuff);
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
