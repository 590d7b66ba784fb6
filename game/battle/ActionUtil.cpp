/*
 * Turns action rows into lists of Action records, finds the fighters a record reaches and works
 * out its numbers. A card or a power supplies the rows; the AddAction overload that fills a list
 * fixes the hit count and appends one equal record per hit. Targets and values are worked out
 * later, from a record and the state of the battle at that moment. Both attack values, the real
 * one and the one an intent shows, go through one shared formula and differ only in which of the
 * target's powers they count. Nothing here changes a fighter; the only shared state touched is the
 * pool that list buffers come from.
 */
#include "game/battle/ActionUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/battle/ActionListPool.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/BattlePower.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle/Method.h"
#include "game/data/ActionTypes.h"
#include "game/data/CharacterData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/PowerId.h"

using KelmDefine::ActionType;
using KelmDefine::ConditionType;
using KelmDefine::TargetType;

namespace {

// A null pointer counts as not alive, so callers can pass what an empty slot's Ref gives without a
// test of their own.
bool Alive(const BattleCharacter* c) {
    return c && c->CurrentHP() != 0;
}

} // namespace

bool ActionUtil::HitsByMethod(const ActionData& row) {
    return ActionTypes::Of(row.actionType).hits != ActionTypes::Hits::Once &&
           row.methodType != KelmDefine::MethodType::None && row.methodTarget == 1;
}

// The method branch has no lower bound: value[1] of 1 with a method result of -1 gives 0, and
// AddAction then adds nothing. The Hits::Value branch is held at 1 or more, so a row with value[1]
// of 0 still acts once.
int ActionUtil::Hits(const ActionData& row, int methodHits) {
    if (HitsByMethod(row)) return row.value[1] + methodHits;
    if (ActionTypes::Of(row.actionType).hits == ActionTypes::Hits::Value) return std::max(row.value[1], 1);
    return 1;
}

void ActionUtil::AddAction(std::vector<Action>& out, std::shared_ptr<const ActionData> actionData,
                           BattleCharacter* actionCharacter, BattleCharacter* selectCharacter,
                           std::shared_ptr<BattleCard> battleCard) {
    if (!actionData) return;
    const ActionData& row = *actionData;
    // The method is asked once, while the list is built, so a change in the battle between two
    // hits no longer alters their number. This must stay ahead of the moves below, which empty
    // battleCard and actionData.
    const int n = Hits(row, HitsByMethod(row)
                                ? Method::CheckMethod(row.methodType, row.methodCondition, row.methodValue,
                                                      actionCharacter, nullptr, battleCard.get())
                                : 0);
    if (n < 1) return;
    Action a;
    a.battleCard = std::move(battleCard);
    a.actionData = std::move(actionData);
    a.actionCharacter = actionCharacter;
    // Remembers that there was an actor at all. If the fighter is gone by the time the list runs,
    // its Ref gives null, and DoActionList needs this flag to tell that from an action that never
    // had an actor.
    a.actorSet = actionCharacter != nullptr;
    a.selectCharacter = selectCharacter;
    for (int i = 0; i < n; ++i)
        out.push_back(a);
}

std::vector<Action> ActionUtil::AddAction(std::shared_ptr<const ActionData> actionData,
                                          BattleCharacter* actionCharacter, BattleCharacter* selectCharacter,
                                          std::shared_ptr<BattleCard> battleCard) {
    // Tested before Take, so a missing row takes no buffer from the pool.
    if (!actionData) return {};
    std::vector<Action> out = ActionListPool::Take();
    AddAction(out, std::move(actionData), actionCharacter, selectCharacter, std::move(battleCard));
    return out;
}

// The record's actor is the hero whose job fits the card, and its selected fighter is the runner's
// current selection at the time of the call. A null card or an unknown row gives an empty list.
std::vector<Action> ActionUtil::GetActionByCardAction(std::shared_ptr<BattleCard> battleCard,
                                                      int actionIndex) {
    if (!battleCard) return {};
    const ActionData* row = DataManager::ActionData_Manager().GetActionData(actionIndex);
    if (!row) return {};
    // Reads the card's index before battleCard is moved into AddAction below.
    const CardData& card = DataManager::CardData_Manager().GetCardData(battleCard->cardDataIndex);
    Action_Manager* am = Action_Manager::instance.Get();
    return AddAction(Action::TableRow(row), GetActionCharacter(card),
                     am ? am->currentSelectCharacter.Get() : nullptr, std::move(battleCard));
}

std::vector<Action> ActionUtil::GetActionByPower(BattleCharacter* actionCharacter,
                                                 BattleCharacter* targetCharacter,
                                                 const BattlePower& battlePower,
                                                 std::shared_ptr<BattleCard> battleCard) {
    if (battlePower.actionDataList.empty()) return {};
    std::vector<Action> out = ActionListPool::Take();
    // battleCard is copied for each row, not moved, because the records of the later rows need it
    // too. A row whose hit count falls below 1 adds nothing, but the rows after it are still
    // taken.
    for (const auto& row : battlePower.actionDataList)
        AddAction(out, row, actionCharacter, targetCharacter, battleCard);
    return out;
}

// The first hero in slot order whose job equals the card's wins. HP is not looked at, so a fallen
// hero can be returned; DoActionList drops such an actor's records when they run. Null means no
// hero fits, and the records then carry no actor.
BattleCharacter* ActionUtil::GetActionCharacter(const CardData& cardData) {
    auto* sides = BattleCharacter_Manager::instance.Get();
    if (!sides) return nullptr;
    for (auto& ref : sides->PlayerCharacterList) {
        BattleCharacter* hero = ref.Get();
        if (!hero || !hero->haveCharacter) continue;
        const CharacterData& row =
            DataManager::CharacterData_Manager().GetCharacterData(hero->haveCharacter->characterDataIndex);
        if (row.job == cardData.job) return hero;
    }
    return nullptr;
}

// Targets are read from the slots at the time of the call, so an action later in a list no longer
// reaches fighters that an earlier one killed through the "all" and random types. An empty result
// is normal and means nobody is reached.
TargetList ActionUtil::GetTargetCharacterList(const Action& action) {
    TargetList out;
    if (!action.actionData) return out;
    auto* sides = BattleCharacter_Manager::instance.Get();
    BattleCharacter* actor = action.actionCharacter.Get();
    BattleCharacter* select = action.selectCharacter.Get();
    // Keeps slot order, and leaves out empty slots, fighters with 0 HP and the one given as
    // except. A null except leaves out nobody more, since null slots have already failed the Alive
    // test.
    auto alive = [&](auto& slots, BattleCharacter* except) {
        TargetList list;
        if (!sides) return list;
        for (auto& ref : slots) {
            BattleCharacter* c = ref.Get();
            if (Alive(c) && c != except) list.push_back(c);
        }
        return list;
    };
    // An empty list adds no target and draws no random number.
    auto pickOne = [&](const TargetList& list) {
        if (!list.empty())
            out.push_back(list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))]);
    };
    switch (action.actionData->targetType) {
    // A selected fighter that has since fallen gives an empty list; no other target is picked in
    // its place.
    case TargetType::SelectCharacter:
        if (select && select->CurrentHP() > 0) out.push_back(select);
        break;
    case TargetType::Self:
        if (actor && actor->CurrentHP() > 0) out.push_back(actor);
        break;
    case TargetType::AllEnemy:
        if (sides) out = alive(sides->EnemyCharacterList, nullptr);
        break;
    case TargetType::RandomEnemy:
        if (sides) pickOne(alive(sides->EnemyCharacterList, nullptr));
        break;
    case TargetType::Player:
        if (sides) out = alive(sides->PlayerCharacterList, nullptr);
        break;
    case TargetType::RandomPlayer:
        if (sides) pickOne(alive(sides->PlayerCharacterList, nullptr));
        break;
    // A selected fighter takes precedence. Without one, an enemy actor gets one random living
    // enemy other than itself, and a hero actor gets nobody.
    case TargetType::OtherCharacter:
        if (select) {
            out.push_back(select);
        } else if (actor && actor->IsEnemy() && sides) {
            TargetList others = alive(sides->EnemyCharacterList, actor);
            for (size_t i = 0; i < others.size(); ++i)
                engine::Log::Info("<color=red>activeEnemyList: ", i + 1, "</color>");
            pickOne(others);
        }
        break;
    case TargetType::AllOtherCharacter:
        if (actor && actor->IsEnemy() && sides) out = alive(sides->EnemyCharacterList, actor);
        break;
    // Target types without a case of their own reach playerCharacter, so a new type that means
    // something else needs its own case.
    default:
        if (sides && sides->playerCharacter) out.push_back(sides->playerCharacter.Get());
        break;
    }
    return out;
}

// The method adds to just the one value that methodTarget names. With values 6, 2, 0, methodTarget
// 0 and a method result of 3, index 0 gives 9 and index 1 stays 2. An index outside 0 to 2 gives 0
// instead of reading past the row.
int ActionUtil::GetActionValue(const Action& action, int i) {
    if (!action.actionData || i < 0 || i > 2) return 0;
    const ActionData& row = *action.actionData;
    int v = row.value[static_cast<size_t>(i)];
    if (i == row.methodTarget)
        v += Method::CheckMethod(row.methodType, row.methodCondition, row.methodValue,
                                 action.actionCharacter.Get(), nullptr, action.battleCard.get());
    return v;
}

namespace {

// Which of a fighter's powers an attack value counts.
using PowerFilter = bool (*)(const BattlePower&);

bool EveryPower(const BattlePower&) {
    return true;
}
bool PowerOutlastingTurnEnd(const BattlePower& p) {
    return !p.EndsAtTurnEnd();
}

// Adds up value[0] plus the method result over every matching row of every counted power, asking
// the method with the powers' owner and no card. Rates are therefore summed, not multiplied: 50
// and 25 give 75, which the attack formula turns into a factor of 1.75. No match gives 0, which
// changes neither a sum nor a rate.
int BuffValue(BattleCharacter* battleCharacter, ConditionType conditionType, ActionType actionType,
              PowerFilter counts) {
    if (!battleCharacter) return 0;
    int sum = 0;
    for (const auto& power : battleCharacter->PowerList) {
        if (power->powerData->conditionType != conditionType || !counts(*power)) continue;
        for (const auto& row : power->actionDataList) {
            if (row->actionType != actionType) continue;
            sum += row->value[0] + Method::CheckMethod(row->methodType, row->methodCondition,
                                                       row->methodValue, battleCharacter, nullptr, nullptr);
        }
    }
    return sum;
}

// The attack value, counting of the target's powers those that targetCounts lets through.
int AttackValue(const ActionData& actionData, BattleCharacter* attacker, BattleCharacter* target,
                const BattleCard* battleCard, PowerFilter targetCounts) {
    int base = actionData.value[0];
    int m = 0;
    // A method aimed at another value must not raise the damage: with methodTarget 1 it sets the
    // number of hits instead, through HitsByMethod.
    if (actionData.methodTarget == 0) {
        m = Method::CheckMethod(actionData.methodType, actionData.methodCondition, actionData.methodValue,
                                attacker, nullptr, battleCard);
        // For a plain Attack row with this method and condition, Fury's lifeCount is taken back
        // out of the method result: 8 with a count of 3 leaves 5. The other attack types keep the
        // full result.
        if (actionData.actionType == ActionType::Attack &&
            actionData.methodType == KelmDefine::MethodType::BuffLife &&
            actionData.methodCondition == "117" && attacker) {
            if (auto p = attacker->FindPower(PowerId::Fury)) m -= p->lifeCount;
        }
    }
    int addA = 0;
    float rA = 1.f;
    if (attacker) {
        addA = BuffValue(attacker, ConditionType::GiveAttack, ActionType::AddDamage, EveryPower);
        // The summed rate is a percentage on top of 100: -25 gives a factor of 0.75, and no rate
        // at all gives 1.
        rA = static_cast<float>(
                 BuffValue(attacker, ConditionType::GiveAttack, ActionType::ProductDamageRate, EveryPower) +
                 100) *
             0.01f;
    }
    int addT = 0;
    float rT = 1.f;
    if (target) {
        addT = BuffValue(target, ConditionType::GetAttack, ActionType::AddDamage, targetCounts);
        rT = static_cast<float>(
                 BuffValue(target, ConditionType::GetAttack, ActionType::ProductDamageRate, targetCounts) +
                 100) *
             0.01f;
    }
    // Rounds down twice, and the order matters. With base 6, attacker +2 at 0.75 and target +1 at
    // 1.5, inner is floor(8 * 0.75) = 6 and the result floor(1.5 * 7) = 10. The target's addition
    // is not scaled by the attacker's rate.
    float inner = std::floor(static_cast<float>(base + m + addA) * rA);
    int v = static_cast<int>(std::floor(rT * (static_cast<float>(addT) + inner)));
    // Only the first row of the type in each power counts; further ones in the same power are
    // ignored.
    auto firstRow = [](const BattlePower& p, ActionType type) -> const ActionData* {
        for (const auto& row : p.actionDataList) {
            if (row->actionType == type) return row.get();
        }
        return nullptr;
    };
    // Lower limits come first and upper limits after them, so the target's cap wins where both
    // apply: a value of 3 is raised to 5 by a DamageMin of 5, then cut to 1 by a DamageMax of 1.
    // Among several limits of one kind, the strictest holds.
    if (attacker) {
        for (const auto& p : attacker->PowerList) {
            if (p->powerData->conditionType != ConditionType::GiveAttack) continue;
            if (const ActionData* floor = firstRow(*p, ActionType::DamageMin); floor && v < floor->value[0])
                v = floor->value[0];
        }
    }
    if (target) {
        for (const auto& p : target->PowerList) {
            if (p->powerData->conditionType != ConditionType::GetAttack || !targetCounts(*p)) continue;
            if (const ActionData* cap = firstRow(*p, ActionType::DamageMax); cap && cap->value[0] < v)
                v = cap->value[0];
        }
    }
    // Large reductions can push the sum below zero; an attack value is never negative.
    return v < 0 ? 0 : v;
}

} // namespace

int ActionUtil::GetAttackBuffValue(BattleCharacter* battleCharacter, ConditionType conditionType,
                                   ActionType actionType) {
    return BuffValue(battleCharacter, conditionType, actionType, EveryPower);
}

int ActionUtil::GetAttackValue(const ActionData& actionData, BattleCharacter* attacker,
                               BattleCharacter* target, const BattleCard* battleCard) {
    return AttackValue(actionData, attacker, target, battleCard, EveryPower);
}

int ActionUtil::GetIntentValue(const ActionData& actionData, BattleCharacter* enemy, BattleCharacter* target,
                               const BattleCard* battleCard) {
    // Only the first hero raises the turn end (Battle_Manager::Coroutine_EnemyTurnInit).
    Battle_Manager* bm = Battle_Manager::instance.Get();
    auto* sides = BattleCharacter_Manager::instance.Get();
    // With any of these unmet, all the target's powers count. Example: an attack of 6 on the first
    // hero, who has a +50 rate that ends at turn end, shows 6 while the turn lasts, though
    // GetAttackValue gives 9.
    bool turnEndFirst = bm && !bm->isPlayerTurnEnded && sides && target && target == sides->FirstPlayer();
    return AttackValue(actionData, enemy, target, battleCard,
                       turnEndFirst ? PowerOutlastingTurnEnd : EveryPower);
}
