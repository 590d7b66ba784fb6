#pragma once
// The fields that player cards and enemy cards share.
#include <array>
#include <string>

#include "game/data/KelmDefine.h"

struct CardBaseData {
    int index = 0;
    KelmDefine::ConditionType conditionType = KelmDefine::ConditionType::None;
    std::string conditionValue;
    KelmDefine::Faction targetFaction = KelmDefine::Faction::Player;
    bool isSplash = false;
    int beforeDialog = 0;
    int afterDialog = 0;
    // Position (0 to 2) in `action` of the action that decides targeting, intent and preview.
    int mainAction = 0;
    std::array<int, 3> action{};
    KelmDefine::CardType cardType = KelmDefine::CardType::All;
    bool isSeal = false;
    int sealAction = 0;
    bool isUnuse = false;
    int discardAction = 0;
    int drawAction = 0;
    bool isVolatileze = false;

    // The Action INDEX at position `mainAction`, or 0 (none) when the table gave a position
    // outside 0 to 2: table cells are not range-checked at load, so index through this.
    int GetMainAction() const { return mainAction >= 0 && mainAction < 3 ? action[mainAction] : 0; }
};
