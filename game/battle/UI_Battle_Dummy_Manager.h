#pragma once
// The kinds of battle piles, and the pile an action's target type names. The pile viewer screen
// builds on this class.
#include "game/battle/Action.h"
#include "game/data/KelmDefine.h"

class UI_Battle_Dummy_Manager {
public:
    enum class DummyType { Used, Deck, DeckTop, Seal, Hand, HaveCard, Steal };

    static DummyType GetDummyType(const Action& action) {
        using T = KelmDefine::TargetType;
        if (!action.actionData) return DummyType::Deck;
        switch (action.actionData->targetType) {
        case T::UsedDummy:
            return DummyType::Used;
        case T::DeckDummyTop:
            return DummyType::DeckTop;
        case T::Hand:
            return DummyType::Hand;
        case T::SealDummy:
            return DummyType::Seal;
        case T::HaveCard:
            return DummyType::HaveCard;
        default:
            return DummyType::Deck;
        }
    }
};
