/*
 * Runs lists of Action records one record at a time and ends the battle once a side is dead.
 * StartList puts DoActionList on an owner; for each record it awaits DoAction, which tests the
 * condition, plays the animation and effects, and passes the record to Dispatch. Dispatch finds
 * the routine in a constant table indexed by action type, which compile-time checks hold to the
 * order of ActionTypes::Rows. Records travel by value, so each routine holds its own copy across
 * its waits, while fighters and managers are looked up again after a wait because they may be gone
 * by then.
 */
#include "game/battle/Action_Manager.h"

#include <iterator>

#include "engine/core/Log.h"
#include "game/battle/ActionListPool.h"
#include "game/battle/ActionUtil.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle/Condition.h"
#include "game/data/ActionTypes.h"

using KelmDefine::ActionType;

void Action_Manager::OnCreate() {
    // The first manager created stays the instance; a later one does not replace it while it
    // exists.
    if (!instance) instance = this;
    DrawCount.reserve(16);
    ReserveRoutines(kRoutineRoom);
}

// Clears what a card or action left behind. isAction, DrawCount, stealCardIndex and turnUseMana
// keep their values; the loop and the draw queue are cleared by ResetPlay.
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

// The list's routine belongs to owner, but the actions inside it are started on the runner, since
// DoActionList is the runner's own method. Without a runner the list is dropped and the handle is
// empty.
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
        // Tested afresh before each record, so when an actor dies from its first record, its
        // remaining ones are skipped. A record with actorSet false has no actor to lose and runs
        // regardless.
        if (!keepDeadActor && record.actorSet && (!actor || actor->isDead)) {
            engine::Log::Info("<color=green>캐릭터가 죽어서 액션 무시</color>");
            continue;
        }
        // Awaited, so the next record starts only when this one's animation, effects and routine
        // are done. DoAction takes its own copy of the record.
        co_await StartRoutine(DoAction(record));
    }
    // An empty list, or one whose records were all skipped, still waits here and still tests for
    // the end of the battle.
    co_await engine::Wait::Seconds(0.1f);
    Battle_Manager* bm = Battle_Manager::instance.Get();
    // Once the state is BattleEnd the result has been handed over; testing again would call
    // BattleEnd a second time.
    if (!bm || bm->battleState != Battle_Manager::BattleState::BattleEnd) CheckBattleEnd();
}

// A failed condition skips everything: no animation, no delay, no routine. Otherwise the order is
// animation, then targetFxDelay, then the effect of the action itself.
engine::Routine Action_Manager::DoAction(Action action) {
    if (!action.actionData || !Condition::CheckActionCondition(action)) co_return;
    const ActionData& row = *action.actionData;
    if (row.isAnimation) co_await StartRoutine(ActionAni(action));
    co_await engine::Wait::Seconds(row.targetFxDelay);
    // The type is tested before the move because row refers to data that action holds; row must
    // not be used once action has been moved away. Types without a routine end here, without
    // making a Dispatch routine for nothing.
    if (HasRoutine(row.actionType)) co_await StartRoutine(Dispatch(std::move(action)));
}

engine::Routine Action_Manager::ActionAni(Action action) {
    const ActionData& row = *action.actionData;
    BattleCharacter* actor = action.actionCharacter.Get();
    // Not awaited: the field effect counts its own delay beside the animation, with its own copy
    // of the action. The text "0" in a row means that there is no such effect or animation.
    if (row.worldFX != "0") StartRoutine(ShowWorldFX(action));
    if (row.activeFX != "0") {
        if (actor) actor->ShowFX(row.activeFX);
        co_await engine::Wait::Seconds(row.activeFxDelay);
    }
    // Looked up again because the wait above may have outlived the fighter; the older pointer
    // could then dangle.
    actor = action.actionCharacter.Get();
    if (row.aniName != "0" && actor) {
        actor->SetTrigger(row.aniName);
        // The shot runs on the actor itself and is not awaited, so the action's own timing goes on
        // beside it.
        if (row.aniName == "ReadyBowCharge") actor->StartRoutine(actor->ShotBow());
    }
    co_await engine::Wait::Seconds(row.actionFxDelay);
    if (auto* a = action.actionCharacter.Get()) a->ShowFX(row.actionFX);
}

engine::Routine Action_Manager::ShowWorldFX(Action action) {
    const ActionData& row = *action.actionData;
    co_await engine::Wait::Seconds(row.worldFxDelay);
    Battle_Manager* bm = Battle_Manager::instance.Get();
    // The effect is attached to the battle's object, or to the runner's own if the battle manager
    // is gone after the delay.
    BattleHooks::playFieldEffect(bm ? bm->GetObject() : GetObject(), row.worldFX);
}

// Returns true when the battle is over. Only Result is recognised here as already settled, so a
// caller must rule out BattleEnd first, as DoActionList does.
bool Action_Manager::CheckBattleEnd() {
    Battle_Manager* bm = Battle_Manager::instance.Get();
    auto* sides = BattleCharacter_Manager::instance.Get();
    if (!bm || !sides) return false;
    if (bm->battleState == Battle_Manager::BattleState::Result) return true;
    // Heroes are tested first, so if both sides fall in the same action the battle is lost.
    if (sides->CheckPlayerAllDead()) {
        // Set before the call, so that whatever runs from BattleEnd already sees the battle as
        // ended.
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

// The enemies' turn runs as a routine of BattleCharacter_Manager, and this one waits for it to
// finish. Without that manager it ends at once.
engine::Routine Action_Manager::DoAction_Enemy() {
    if (auto* sides = BattleCharacter_Manager::instance.Get())
        co_await sides->StartRoutine(sides->DoEnemyAction());
}

namespace {

// The routine the runner awaits for each action type, beside the rows of game/data/ActionTypes.h
// and in their order; a type without one only plays its animation and effects.
using ActionRoutine = engine::Routine (Action_Manager::*)(Action);
// The index alone finds a row at run time; type is kept so that the compiler can check the order
// and ReserveActionFrames can name each kind.
struct RoutineRow {
    ActionType type;
    ActionRoutine routine;
    // Said apart from the pointer: a member pointer's test against null is no constant
    // expression in the sanitizer build.
    bool hasRoutine;
};

// Table rows are made through these two helpers so that the pointer and hasRoutine cannot
// disagree.
constexpr RoutineRow Runs(ActionType type, ActionRoutine routine) {
    return {type, routine, true};
}
constexpr RoutineRow NoRoutine(ActionType type) {
    return {type, nullptr, false};
}

using AM = Action_Manager;
// clang-format off
constexpr RoutineRow kRoutines[] = {
    Runs(ActionType::Attack,                      &AM::DoAction_Attack),
    NoRoutine(ActionType::Buff),
    Runs(ActionType::Copy_Self_Card,              &AM::DoAction_Copy_Self_Card),
    Runs(ActionType::Copy_Select_AttackPowerCard, &AM::DoAction_Copy_Select_AttackPowerCard),
    Runs(ActionType::Move_Select_Used_Card,       &AM::DoAction_Move_Select_Used_Card),
    Runs(ActionType::GetArmor,                    &AM::DoAction_GetArmor),
    Runs(ActionType::GetArmorByPower,             &AM::DoAction_GetArmorByPower),
    Runs(ActionType::GetByDeckCard,               &AM::DoAction_GetByDeckCard),
    Runs(ActionType::AddCard,                     &AM::DoAction_AddCard),
    Runs(ActionType::GetMana,                     &AM::DoAction_GetMana),
    Runs(ActionType::SealCard,                    &AM::DoAction_SealCard),
    NoRoutine(ActionType::LostAllMana),
    Runs(ActionType::MaxHP,                       &AM::DoAction_MaxHP),
    Runs(ActionType::Heal,                        &AM::DoAction_Heal),
    Runs(ActionType::CardEnchant,                 &AM::DoAction_CardEnchant),
    Runs(ActionType::UseCard,                     &AM::DoAction_UseCard),
    Runs(ActionType::Move_Select_Card,            &AM::DoAction_Move_Select_Card),
    NoRoutine(ActionType::Copy_Select_Card),
    Runs(ActionType::GetByRandomCard,             &AM::DoAction_GetByRandomCard),
    NoRoutine(ActionType::CardBuff),
    Runs(ActionType::Move_Select_Seal_Card,       &AM::DoAction_Move_Select_Seal_Card),
    Runs(ActionType::Power,                       &AM::DoAction_Power),
    Runs(ActionType::SetSeal,                     &AM::DoAction_SetSeal),
    NoRoutine(ActionType::KeepArmor),
    Runs(ActionType::AttackByArmor,               &AM::DoAction_Attack),
    Runs(ActionType::SetMana,                     &AM::DoAction_SetMana),
    Runs(ActionType::ProductArmor,                &AM::DoAction_ProductArmor),
    Runs(ActionType::MoveToUsed,                  &AM::DoAction_MoveToUsed),
    Runs(ActionType::AttackFix,                   &AM::DoAction_Attack),
    Runs(ActionType::DoubleUse,                   &AM::DoAction_DoubleUse),
    Runs(ActionType::AttackPure,                  &AM::DoAction_Attack),
    Runs(ActionType::SelfDestruct,                &AM::DoAction_SelfDestruct),
    Runs(ActionType::Run,                         &AM::DoAction_Run),
    Runs(ActionType::StealMoney,                  &AM::DoAction_StealMoney),
    Runs(ActionType::Charge,                      &AM::DoAction_Charge),
    NoRoutine(ActionType::DeBuffClear),
    Runs(ActionType::MinusMana,                   &AM::DoAction_MinusMana),
    NoRoutine(ActionType::ProductDamageRate),
    Runs(ActionType::Disappear,                   &AM::DoAction_Disappear),
    Runs(ActionType::ResetAction,                 &AM::DoAction_ResetAction),
    NoRoutine(ActionType::DamageMax),
    NoRoutine(ActionType::DamageMin),
    Runs(ActionType::RemovePower,                 &AM::DoAction_RemovePower),
    Runs(ActionType::PhaseChange,                 &AM::DoAction_PhaseChange),
    Runs(ActionType::TurnEnd,                     &AM::DoAction_TurnEnd),
    Runs(ActionType::AllBuffClear,                &AM::DoAction_AllBuffClear),
    Runs(ActionType::AllDeBuffClear,              &AM::DoAction_AllDeBuffClear),
    NoRoutine(ActionType::Stun),
    NoRoutine(ActionType::AddDamage),
    NoRoutine(ActionType::DrawBan),
    NoRoutine(ActionType::GetArmorProductRate),
    NoRoutine(ActionType::AttackBan),
    NoRoutine(ActionType::DrawCount),
    NoRoutine(ActionType::AddArmor),
    NoRoutine(ActionType::Resurrection),
    Runs(ActionType::ProductBuffLife,             &AM::DoAction_ProductBuffLife),
    NoRoutine(ActionType::CardBan),
    Runs(ActionType::SetHP,                       &AM::DoAction_SetHP),
    Runs(ActionType::SetHPRate,                   &AM::DoAction_SetHP),
    NoRoutine(ActionType::DefenseDeBuff),
    Runs(ActionType::Spawn,                       &AM::DoAction_Spawn),
    Runs(ActionType::StealCard,                   &AM::DoAction_StealCard),
    Runs(ActionType::GetBackStealCard,            &AM::DoAction_GetBackStealCard),
    Runs(ActionType::GetMoney,                    &AM::DoAction_GetMoney),
    Runs(ActionType::TakeOffArmor,                &AM::DoAction_TakeOffArmor),
    Runs(ActionType::TakeOnArmor,                 &AM::DoAction_TakeOnArmor),
    NoRoutine(ActionType::ImmunePower),
    NoRoutine(ActionType::KeepMana),
    NoRoutine(ActionType::KeepHandCard),
    NoRoutine(ActionType::DrawCardCount),
    NoRoutine(ActionType::Invincibility),
    Runs(ActionType::AddManaMax,                  &AM::DoAction_AddManaMax),
    NoRoutine(ActionType::KeepArmorRate),
    Runs(ActionType::MinusManaMax,                &AM::DoAction_AddManaMax),
    NoRoutine(ActionType::Jako),
};
// clang-format on

static_assert(std::size(kRoutines) == ActionTypes::Count, "one routine entry per action type");

// Guards the lookup by index: if two rows were swapped, one type would run the other's routine
// without any error at run time. Here the build stops instead. The size check above it keeps the
// loop inside kRoutines.
constexpr bool RoutinesMatchTheTypes() {
    for (size_t i = 0; i < ActionTypes::Count; ++i) {
        if (kRoutines[i].type != ActionTypes::Rows[i].type) return false;
        // A card action always has its routine.
        if (ActionTypes::Rows[i].cardAction && !kRoutines[i].hasRoutine) return false;
    }
    return true;
}
static_assert(RoutinesMatchTheTypes(), "routines in the order of the action types; card actions have one");

// The type's number is the index into the table. The range test comes first, so a value beyond the
// table gives null and reads nothing.
constexpr const RoutineRow* RoutineOf(ActionType type) {
    const auto i = static_cast<size_t>(type);
    return i < ActionTypes::Count && kRoutines[i].hasRoutine ? &kRoutines[i] : nullptr;
}

} // namespace

bool Action_Manager::HasRoutine(ActionType type) {
    return RoutineOf(type) != nullptr;
}

void Action_Manager::ReserveActionFrames() {
    // A kind of action that has not run yet in this process takes its routine's frame from the
    // heap (the first steal of a run, mid-turn): one frame of every kind in the pool before the
    // battle, made and destroyed unrun.
    std::vector<engine::Routine> samples;
    // The room is taken up front, so the vector does not grow and move its routines while it is
    // being filled.
    samples.reserve(ActionTypes::Count);
    // All samples are alive together, so each kind holds a frame of its own when Reserve sees
    // them. They are made with an empty Action, so a routine function must not read its action
    // before its coroutine body starts.
    for (const RoutineRow& row : kRoutines)
        if (row.hasRoutine) samples.push_back(RoutineFor(row.type, Action{}));
    engine::Routine::Reserve(samples, 1);
}

// Calls the routine function but starts nothing; the caller decides whether the result is run or
// just dropped.
engine::Routine Action_Manager::RoutineFor(ActionType type, Action action) {
    const RoutineRow* row = RoutineOf(type);
    return row ? (this->*row->routine)(std::move(action)) : engine::Routine{};
}

engine::Routine Action_Manager::Dispatch(Action action) {
    // row points into the constant table, not into action, so it stays valid after the move.
    // Several types can share a routine, as AttackByArmor and AttackPure share DoAction_Attack;
    // the type is still in the action's row for the routine to read.
    if (const RoutineRow* row = RoutineOf(action.actionData->actionType))
        co_await (this->*row->routine)(std::move(action));
}

// Not a coroutine itself: it runs at once and hands back the routine of DoAction_AllPowerClear, so
// no second frame is made. ReserveActionFrames calls it with an empty Action, so any read of
// actionData added here would fail on null.
engine::Routine Action_Manager::DoAction_AllBuffClear(Action action) {
    return DoAction_AllPowerClear(std::move(action), KelmDefine::PowerType::Buff);
}

engine::Routine Action_Manager::DoAction_AllDeBuffClear(Action action) {
    return DoAction_AllPowerClear(std::move(action), KelmDefine::PowerType::DeBuff);
}

// The co_await makes this a coroutine, so the table can hold it like the others. The animation and
// effects have already played in DoAction.
engine::Routine Action_Manager::DoAction_CardEnchant(Action action) {
    (void)action;
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_MoveToUsed(Action action) {
    (void)action;
    co_await engine::Wait::Frame();
}

// The charge shows only through the row's animation and effects, which DoAction plays beforehand;
// no fighter's state changes here.
engine::Routine Action_Manager::DoAction_Charge(Action action) {
    (void)action;
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_KeepArmor(Action action) {
    (void)action;
    co_await engine::Wait::Frame();
}
