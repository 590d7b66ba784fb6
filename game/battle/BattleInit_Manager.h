#pragma once
// The sides of the next battle: which owned heroes and which enemy rows fill the slots.
#include <array>

#include "game/data/GameReset.h"

class BattleInit_Manager {
public:
    // HaveCharacterList position per hero slot, -1 for an empty slot.
    static inline std::array<int, 3> PlayerCharacterHaveIndex{-1, -1, -1};
    // Enemy INDEX per enemy slot, 0 for an empty slot.
    static inline std::array<int, 3> EnemyCharacterIndex{};
    static inline const bool resetRegistered = GameReset::Add([] {
        PlayerCharacterHaveIndex = {-1, -1, -1};
        EnemyCharacterIndex = {};
    });

    // The enemy group's three enemies slot by slot, then the heroes.
    static void InitBattleCharacter(int groupIndex);
    // Hero slot i holds owned character i when the run owns that many.
    static void SetPlayer();
    // One enemy in the middle slot (the developer battle test).
    static void InitBattleSingleCharacter(int enemyIndex);
};
