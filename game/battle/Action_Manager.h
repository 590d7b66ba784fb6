#pragma once
// The action runner: runs action lists record by record (condition gate, animation and effect
// timing, dispatch to the routine of the action type) and tests the end of the battle after
// every list. The card-play loop (Action_Manager_Play.cpp) and the card actions
// (Action_Manager_Cards.cpp) are the runner's too.
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/battle/Action.h"
#include "game/battle/BattleDummyType.h"
#include "game/data/GameReset.h"
#include "game/data/KelmDefine.h"

class BattleCharacter;
class UI_Battle_Card;
struct CardData;

class Action_Manager : public engine::Component {
public:
    static inline engine::Ref<Action_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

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
    Action currentAction;
    bool isAction = false;
    // Draws queued by draw actions, run front first (room kept: a queue that moves along a deque
    // takes a new block of it every few dozen draws).
    std::vector<engine::Routine> DrawCount;
    // Routines that may run on the manager at once: every fighter's action list together (a power
    // firing on all of them, each enemy entering its phase), each several deep (the action, its
    // animation, its kind's routine, the draws and flights it waits on). Runs reach a dozen.
    static constexpr size_t kRoutineRoom = 32;

    void OnCreate() override;

    void Init();
    // Frames in the routine pool for one routine of every kind of action, so that a kind's first
    // run in a battle takes none from the heap (the battle's start).
    void ReserveActionFrames();
    // The routine of a kind of action, made and not started (empty for a kind that has none).
    engine::Routine RoutineFor(KelmDefine::ActionType type, Action action);
    // Starts the card-play loop (DoAction_Player) under the runner. The card is already in the
    // row with the fighter it was played on (UI_Battle_Card::UseCard), and the loop passes both
    // on for each card it resolves; a loop already running takes it up, so the card is not read.
    void DoAction(const BattleCard* battleCard);
    // The card-play loop: resolves UseCardList card by card with the triggers around each card,
    // then sends the row to its piles and clears the per-card state.
    engine::Routine DoAction_Player();
    // Runs the three action rows of one card with the first hero as actor, on the fighter it was
    // played on.
    engine::Routine DoAction_UsePlayerCard(const CardData* cardData, std::shared_ptr<BattleCard> battleCard,
                                           engine::Ref<BattleCharacter> selectCharacter);
    // Runs the queued draws one after another (front first) until the queue is empty.
    engine::Routine DrawCard();
    // Forgets the loop and the draw queue (battle start and clean-up), and warms the card actions.
    void ResetPlay();
    // Room for the card actions' own lists and the frames of a copy, so that sealing and copying
    // allocate nothing in play.
    void WarmCardActions();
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
    engine::Routine DoAction_AllBuffClear(Action action);
    engine::Routine DoAction_AllDeBuffClear(Action action);
    engine::Routine DoAction_Run(Action action);
    engine::Routine DoAction_Disappear(Action action);
    engine::Routine DoAction_SelfDestruct(Action action);
    engine::Routine DoAction_Spawn(Action action);
    engine::Routine DoAction_PhaseChange(Action action);
    engine::Routine DoAction_ResetAction(Action action);
    engine::Routine DoAction_TurnEnd(Action action);
    engine::Routine DoAction_Charge(Action action);
    engine::Routine DoAction_KeepArmor(Action action);
    // Cards: drawing, new cards, copies, moves, seals, double use and steals.
    // Fills the card targets of one action into that action's own list: two card actions in
    // flight at once never share one.
    engine::Routine GetTargetCardList(Action action,
                                      std::vector<engine::Ref<UI_Battle_Card>>& targetCardList);
    engine::Routine DoAction_CardSelect(Action action);
    engine::Routine GetNewCardfromCardIndex(Action action, int cardDataIndex, int cardCount,
                                            BattleDummyType dummyType);
    // Copies of the records (read as the call starts), delivered to the pile.
    engine::Routine
    GetCloneCardfromBattleCard(Action action,
                               std::span<const std::shared_ptr<BattleCard>> selectBattleCardList,
                               BattleDummyType dummyType);
    engine::Routine MoveCardToHand(std::vector<engine::Ref<UI_Battle_Card>> cards);
    engine::Routine DoAction_GetByDeckCard(Action action);
    engine::Routine DoAction_AddCard(Action action);
    engine::Routine DoAction_GetByRandomCard(Action action);
    engine::Routine DoAction_Copy_Self_Card(Action action);
    engine::Routine DoAction_Copy_Select_AttackPowerCard(Action action);
    engine::Routine DoAction_Move_Select_Card(Action action);
    engine::Routine DoAction_Move_Select_Used_Card(Action action);
    engine::Routine DoAction_Move_Select_Seal_Card(Action action);
    engine::Routine DoAction_SealCard(Action action);
    engine::Routine DoAction_SetSeal(Action action);
    engine::Routine DoAction_UseCard(Action action);
    engine::Routine DoAction_DoubleUse(Action action);
    engine::Routine DoAction_StealCard(Action action);
    engine::Routine DoAction_GetBackStealCard(Action action);
    // Each waits one frame and does nothing more.
    engine::Routine DoAction_CardEnchant(Action action);
    engine::Routine DoAction_MoveToUsed(Action action);

    // Whether the dispatch runs a routine for the type (the runner's list in Action_Manager.cpp).
    static bool HasRoutine(KelmDefine::ActionType type);

private:
    engine::Routine Dispatch(Action action);
    // Whether the loop must stop resolving: the turn ended or the battle has its result.
    bool PlayStopped() const;
    // Raises a trigger on the first hero and, when given, its counterpart on every enemy, for a
    // card played on `select`.
    void FireCardTrigger(KelmDefine::ConditionType onHero, KelmDefine::ConditionType onEnemies,
                         const CardData& row, BattleCharacter* select);
    engine::Routine MoveSelectFromDummy(Action action, BattleDummyType source);
    // Sends freshly made views (new cards, copies) to a pile: the hand awaited card by card, the
    // other piles flown at once and not awaited. The caller keeps the list until the routine ends.
    engine::Routine DeliverNewCards(const std::vector<engine::Ref<UI_Battle_Card>>& views,
                                    BattleDummyType dummyType);
};
