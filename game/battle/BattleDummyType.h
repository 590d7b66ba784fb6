#pragma once
// The places a battle card can be sent to (its piles, the hand, the run's owned cards, a steal
// slot), and the one an action's target type names. The pile viewer shows these piles and keeps
// the names UI_Battle_Dummy_Manager::DummyType and UI_Battle_Dummy_Manager::GetDummyType.
#include "game/battle/Action.h"
#include "game/data/KelmDefine.h"

enum class BattleDummyType { Used, Deck, DeckTop, Seal, Hand, HaveCard, Steal };

inline BattleDummyType GetBattleDummyType(const Action& action) {
    using T = KelmDefine::TargetType;
    if (!action.actionData) return BattleDummyType::Deck;
    switch (action.actionData->targetType) {
    case T::UsedDummy:
        return BattleDummyType::Used;
    case T::DeckDummyTop:
        return BattleDummyType::DeckTop;
    case T::Hand:
        return BattleDummyType::Hand;
    case T::SealDummy:
        return BattleDummyType::Seal;
    case T::HaveCard:
        return BattleDummyType::HaveCard;
    default:
        return BattleDummyType::Deck;
    }
}
