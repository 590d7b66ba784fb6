#pragma once
// Card-play conditions and the gate every action passes before it takes effect.
#include "game/data/CardBaseData.h"

struct Action;

class Condition {
public:
    static bool CheckCondition(const CardBaseData& cardData);
    static bool CheckCondition_HandCardType(const CardBaseData& cardData);
    static bool CheckActionCondition(const Action& action);
};
