#pragma once
// Value methods: turn an action row's method type, condition and value into a number added to
// one of its values (and shown by the card texts).
#include <string_view>

#include "game/data/BattleCard.h"
#include "game/data/KelmDefine.h"

class BattleCharacter;

class Method {
public:
    // targetCharacter is accepted and not used. A missing actor or card gives 0 for the methods
    // that read them.
    static int CheckMethod(KelmDefine::MethodType methodType, std::string_view methodCondition,
                           int methodValue, BattleCharacter* actionCharacter,
                           BattleCharacter* targetCharacter, const BattleCard* battleCard);
};
