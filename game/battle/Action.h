#pragma once
// One step of an action list: a row of the action table played by an actor on a chosen fighter,
// on behalf of a card (none for powers, phase start actions and enemy type actions).
#include <memory>

#include "engine/core/Ref.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/BattleCard.h"

class BattleCharacter;

struct Action {
    std::shared_ptr<BattleCard> battleCard;
    // A table row (held without ownership) or a power's own copy (kept alive while the step runs).
    std::shared_ptr<const ActionData> actionData;
    engine::Ref<BattleCharacter> actionCharacter;
    engine::Ref<BattleCharacter> selectCharacter;
    // Whether the record was made with an actor: a destroyed actor then reads as out of the fight
    // rather than as no actor at all.
    bool actorSet = false;

    // A table row handed out without ownership: rows live as long as the process.
    static std::shared_ptr<const ActionData> TableRow(const ActionData* row) {
        return std::shared_ptr<const ActionData>(std::shared_ptr<const ActionData>(), row);
    }
};
