// The card-play loop: the row of played cards is resolved one card after another, each with its
// triggers, then the row goes to its piles; and the serial draw queue.
#include "engine/core/Log.h"
#include "game/battle/ActionUtil.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Battle_Manager.h"
#include "game/data/DataManager.h"

using KelmDefine::ConditionType;
using State = Battle_Manager::BattleState;

namespace {

// The loop's busy flag, up while the loop runs and down however it ends: at its end, by an error
// in one of its steps, or stopped with its owner. Left up, it would refuse the turn end for the
// rest of the battle.
class BusyFlag {
public:
    explicit BusyFlag(Action_Manager& runner) : runner_(&runner) { runner.isAction = true; }
    ~BusyFlag() { Lower(); }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;
    void Lower() {
        if (Action_Manager* runner = runner_.Get()) runner->isAction = false;
        runner_ = nullptr;
    }

private:
    engine::Ref<Action_Manager> runner_;
};

} // namespace

void Action_Manager::DoAction(const BattleCard* battleCard) {
    (void)battleCard;
    // A loop already running reads the row's count afresh, so it resolves the card too.
    if (isAction) return;
    StartRoutine(DoAction_Player().Named("DoAction_Player"));
}

void Action_Manager::ResetPlay() {
    isAction = false;
    DrawCount.clear();
    WarmCardActions();
}

bool Action_Manager::PlayStopped() const {
    Battle_Manager* bm = Battle_Manager::instance.Get();
    if (!bm) return true;
    return bm->battleState == State::MyTurnEnd || bm->battleState == State::Result ||
           bm->battleState == State::BattleEnd;
}

void Action_Manager::FireCardTrigger(ConditionType onHero, ConditionType onEnemies, const CardData& row,
                                     BattleCharacter* select) {
    auto* sides = BattleCharacter_Manager::instance.Get();
    if (!sides) return;
    const std::string& typeName = KelmDefine::ToString(row.cardType);
    if (BattleCharacter* hero = sides->FirstPlayer()) hero->ActivePower(onHero, typeName, select);
    if (onEnemies != ConditionType::None) sides->ActiveEnemysPower(onEnemies, typeName, select);
}

engine::Routine Action_Manager::DoAction_Player() {
    BattleCardViews* cards = BattleHooks::cardViews;
    if (!cards || cards->UseCardCount() == 0) co_return;
    BusyFlag busy(*this);
    {
        std::shared_ptr<BattleCard> record;
        engine::Ref<BattleCharacter> target;
        if (const CardData* first = cards->UseCardRow(0, record, target))
            FireCardTrigger(ConditionType::FirstUseCard, ConditionType::None, *first, target.Get());
    }

    size_t index = 0;
    size_t sent = 0;
    for (;;) {
        // The count is read afresh before every card: copies added while a card resolves follow
        // it. Once the turn or the battle has ended nothing more is resolved.
        while ((cards = BattleHooks::cardViews) && index < cards->UseCardCount() && !PlayStopped()) {
            std::shared_ptr<BattleCard> record;
            engine::Ref<BattleCharacter> target;
            const CardData* row = cards->UseCardRow(index, record, target);
            if (!row) {
                ++index;
                continue;
            }
            co_await engine::Wait::Seconds(0.25f);
            if (PlayStopped()) break;
            FireCardTrigger(ConditionType::UseCard, ConditionType::OpponentUseCard, *row, target.Get());
            co_await StartRoutine(DoAction_UsePlayerCard(row, record, target));
            record->UseCount += 1;
            ++index;
            FireCardTrigger(ConditionType::UseCardAfter, ConditionType::OpponentUseCardAfter, *row,
                            target.Get());
        }
        if (!(cards = BattleHooks::cardViews)) break;
        cards->MoveUseCardToDummy(sent);
        sent = cards->UseCardCount();
        co_await engine::Wait::Seconds(0.1f);
        if (!(cards = BattleHooks::cardViews)) break;
        // A power fired by the last card may have added a copy during the wait: it is resolved
        // while the turn goes on, and otherwise goes to its pile with the row, never left behind.
        if (cards->UseCardCount() == sent) break;
        if (PlayStopped()) {
            cards->MoveUseCardToDummy(sent);
            break;
        }
        index = sent;
    }

    Battle_Manager* bm = Battle_Manager::instance.Get();
    if (bm && bm->battleState == State::MyTurn) BattleHooks::checkState();
    if ((cards = BattleHooks::cardViews)) cards->ClearUseCards();
    currentBattleCard = nullptr;
    currentActionCharacter = nullptr;
    currentSelectCharacter = nullptr;
    currentAction = Action{};
    GetCard = nullptr;
    lastUseCard = nullptr;
    useMana = 0;
    SealCardCount = 0;
    realDamage = 0;
    if (auto* sides = BattleCharacter_Manager::instance.Get()) sides->InitBattlePowerActive();
    busy.Lower(); // before the turn end, which looks at it
    if (bm && bm->battleState == State::MyTurnEnd) bm->MyTurnEnd();
}

engine::Routine Action_Manager::DoAction_UsePlayerCard(const CardData* cardData,
                                                       std::shared_ptr<BattleCard> battleCard,
                                                       engine::Ref<BattleCharacter> selectCharacter) {
    if (!cardData) co_return;
    for (int actionIndex : cardData->action) {
        if (actionIndex <= 0) continue;
        // No list of a card resolves once the battle has its result.
        if (Battle_Manager* bm = Battle_Manager::instance.Get(); bm && bm->battleState == State::Result)
            break;
        const ActionData* row = DataManager::ActionData_Manager().GetActionData(actionIndex);
        if (!row) {
            engine::Log::Warning("card " + std::to_string(cardData->index) + " names action " +
                                 std::to_string(actionIndex) + ", which the action table lacks");
            continue;
        }
        auto* sides = BattleCharacter_Manager::instance.Get();
        BattleCharacter* hero = sides ? sides->FirstPlayer() : nullptr;
        co_await StartRoutine(DoActionList(
            ActionUtil::AddAction(Action::TableRow(row), hero, selectCharacter.Get(), battleCard)));
    }
    if (BattleCardViews* cards = BattleHooks::cardViews) cards->ClearPicks(false);
}

engine::Routine Action_Manager::DrawCard() {
    while (!DrawCount.empty()) {
        // The entry stays queued while its draw runs, so a draw asked for meanwhile only queues.
        engine::RoutineHandle draw = StartRoutine(std::move(DrawCount.front()));
        co_await draw;
        if (!DrawCount.empty()) DrawCount.erase(DrawCount.begin());
    }
}
