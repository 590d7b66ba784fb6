#pragma once
// One card instance owned by the run or by a fighter; saved whole with the run.
#include <algorithm>

#include "game/data/KelmDefine.h"

struct BattleCard {
    int cardDataIndex = 0;
    int mana = 0;
    int turnMana = 0;
    int UseCount = 0;
    bool isDummy = false;
    bool isSeal = false;
    bool isVolatileze = false;
    int turnDamage = 0;
    int battleDamage = 0;
    KelmDefine::Faction faction = KelmDefine::Faction::Player;

    // The cost of a MinusRealDamageCount card: one less for every hit of real damage the hero
    // has taken, never below 0.
    static int MinusRealDamageCost(int mana, int realDamageCount) {
        return std::max(0, mana - realDamageCount);
    }

    bool operator==(const BattleCard&) const = default;

    template <class V> void Visit(V& v) {
        v("cardDataIndex", cardDataIndex);
        v("mana", mana);
        v("turnMana", turnMana);
        v("UseCount", UseCount);
        v("isDummy", isDummy);
        v("isSeal", isSeal);
        v("isVolatileze", isVolatileze);
        v("turnDamage", turnDamage);
        v("battleDamage", battleDamage);
        v("faction", faction);
    }
};
