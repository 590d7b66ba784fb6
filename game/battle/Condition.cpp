/*
 * Answers yes or no for cards and actions by reading the battle as it stands, without changing it.
 * CheckCondition judges a card by the hand, CheckActionCondition judges an action by its selected
 * character and the two sides. A kind that neither handles counts as not met.
 */
#include "game/battle/Condition.h"
#include "game/battle/BattleHooks.h"

#include <charconv>

#include "engine/core/Log.h"
#include "game/battle/Action.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"

using KelmDefine::ConditionType;

bool Condition::CheckCondition(const CardBaseData& cardData) {
    if (cardData.conditionType == ConditionType::HandCardType) return CheckCondition_HandCardType(cardData);
    return false;
}

bool Condition::CheckCondition_HandCardType(const CardBaseData& cardData) {
    if (cardData.conditionValue != "Attack") return false;
    BattleCardViews* cards = BattleHooks::cardViews;
    // Only a card of another type blocks: a hand of two Attack cards passes, Attack and Stat
    // fails, and an empty hand or missing card views pass.
    if (!cards) return true;
    for (size_t i = 0; i < cards->HandCount(); ++i) {
        const CardData* row = cards->HandRow(i);
        if (row && row->cardType != KelmDefine::CardType::Attack) return false;
    }
    return true;
}

bool Condition::CheckActionCondition(const Action& action) {
    if (!action.actionData) return false;
    const ActionData& row = *action.actionData;
    BattleCharacter* select = action.selectCharacter.Get();
    switch (row.conditionType) {
    case ConditionType::None:
    // Passes like None; the turn count is not tested here.
    case ConditionType::FirstTurn:
        return true;
    case ConditionType::HaveBuffType: {
        // The whole text must be a number: "12" asks for power 12, while "12a" or an empty text
        // fails.
        int index = 0;
        const std::string& v = row.conditionValue;
        auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), index);
        if (!select || ec != std::errc() || ptr != v.data() + v.size()) return false;
        return select->HasPower(index);
    }
    case ConditionType::TargetAction: {
        if (!select) return false;
        for (const Action& a : select->BattleCharacter_Enemy.actionList) {
            if (a.actionData && a.actionData->actionType == KelmDefine::ActionType::Attack) return true;
        }
        return false;
    }
    case ConditionType::TargetDead: {
        auto* sides = BattleCharacter_Manager::instance.Get();
        if (!sides) return false;
        // The hero counts only when selected, but one dead enemy still in the list is enough,
        // whoever is selected.
        if (select && select == sides->playerCharacter.Get() && select->isDead) return true;
        for (const auto& ref : sides->EnemyCharacterList) {
            if (const BattleCharacter* c = ref.Get(); c && c->isDead) return true;
        }
        return false;
    }
    default:
        engine::Log::Info("acttion:", row.index, ", condition:", KelmDefine::ToString(row.conditionType));
        return false;
    }
}
