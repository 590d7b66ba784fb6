#pragma once
// The action runner: runs action lists record by record (condition gate, animation and effect
// timing, dispatch to the routine of the action type) and tests the end of the battle after
// every list.
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/battle/Action.h"
#include "game/data/KelmDefine.h"

class BattleCharacter;
class UI_Battle_Card;

class Action_Manager : public engine::Component {
public:
    static inline engine::Ref<Action_Manager> instance;

    engine::Ref<UI_Battle_Card> GetCard;
    engine::Ref<UI_Battle_Card> lastUseCard;
    int useMana = 0;
    int SealCardCount = 0;
    int realDamage = 0;
    int stealCardIndex = 0;
    int turnUseMana = 0;
    engine::Ref<UI_Battle_Card> currentBattleCard;
    engine::Ref<BattleCharacter> currentActionCharacter;
    engine::Ref<BattleCharacter> currentSelectCharacter;
    std::vector<engine::Ref<UI_Battle_Card>> targetCardList;
    Action currentAction;
    bool isAction = false;
    std::deque<engine::Routine> DrawCount;

    void OnCreate() override;

    void Init();
    // Starts the card-play loop (DoAction_Player) under the runner; the card is not used.
    void DoAction(const BattleCard* battleCard);
    // keepDeadActor: the list was fired by its actor's death and runs all its records.
    engine::Routine DoActionList(std::vector<Action> actions, bool keepDeadActor = false);
    engine::Routine DoAction(Action action);
    engine::Routine ActionAni(Action action);
    engine::Routine ShowWorldFX(Action action);
    bool CheckBattleEnd();
    engine::Routine DoAction_Enemy();

    // Starts DoActionList on owner (the object the list runs under); not awaited.
    static engine::RoutineHandle StartList(engine::Component& owner, std::vector<Action> actions,
                                           bool keepDeadActor = false);

    // Attacks.
    engine::Routine DoAction_Attack(Action action);
    // Armour, HP, mana and money.
    engine::Routine DoAction_GetArmor(Action action);
    engine::Routine DoAction_GetArmorByPower(Action action);
    engine::Routine DoAction_ProductArmor(Action action);
    engine::Routine DoAction_TakeOffArmor(Action action);
    engine::Routine DoAction_TakeOnArmor(Action action);
    engine::Routine DoAction_MaxHP(Action action);
    engine::Routine DoAction_Heal(Action action);
    engine::Routine DoAction_SetHP(Action action);
    engine::Routine DoAction_GetMana(Action action);
    engine::Routine DoAction_MinusMana(Action action);
    engine::Routine DoAction_SetMana(Action action);
    engine::Routine DoAction_AddManaMax(Action action);
    engine::Routine DoAction_GetMoney(Action action);
    engine::Routine DoAction_StealMoney(Action action);
    // Powers, phases and presence.
    engine::Routine DoAction_Power(Action action);
    engine::Routine DoAction_ProductBuffLife(Action action);
    engine::Routine DoAction_RemovePower(Action action);
    engine::Routine DoAction_AllPowerClear(Action action, KelmDefine::PowerType powerType);
    engine::Routine DoAction_Run(Action action);
    engine::Routine DoAction_Disappear(Action action);
    engine::Routine DoAction_SelfDestruct(Action action);
    engine::Routine DoAction_Spawn(Action action);
    engine::Routine DoAction_PhaseChange(Action action);
    engine::Routine DoAction_ResetAction(Action action);
    engine::Routine DoAction_TurnEnd(Action action);
    engine::Routine DoAction_Charge(Action action);
    engine::Routine DoAction_KeepArmor(Action action);
    // The card actions belong to the card screen; they run through BattleHooks::cardAction.
    engine::Routine DoAction_Card(Action action);
    // Types that only wait a frame (CardEnchant, MoveToUsed).
    engine::Routine DoAction_WaitFrame(Action action);

    // Whether the dispatch runs a routine for the type.
    static bool HasRoutine(KelmDefine::ActionType type);
    static bool IsCardAction(KelmDefine::ActionType type);

private:
    engine::Routine Dispatch(Action action);
};
