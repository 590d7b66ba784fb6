#pragma once
// Counters of a fighter: one record for its side's current turn, one for the whole battle (whose
// armour is the live armour that absorbs hits).
#include <vector>

struct BattleCharacterStatus {
    // One entry per hit that got through armour, in order.
    std::vector<int> realDamageList;
    int armor = 0;
    int armorCount = 0;
    // Read by the Strength method; nothing raises it.
    int Strength = 0;
    // Declared; nothing uses it.
    bool isKeepArmor = false;

    // Room for a long battle's hits, so that recording a hit never allocates during play.
    BattleCharacterStatus() { realDamageList.reserve(64); }

    void Init() {
        realDamageList.clear();
        armor = 0;
        armorCount = 0;
        Strength = 0;
    }
};
