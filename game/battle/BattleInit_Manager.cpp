/*
 * Writes the next battle's slots into static arrays; both enemy set-ups finish through SetPlayer,
 * so heroes are re-read each time.
 */
#include "game/battle/BattleInit_Manager.h"

#include "game/data/DataManager.h"
#include "game/data/EnemyGroupData_Manager.h"

void BattleInit_Manager::InitBattleCharacter(int groupIndex) {
    const EnemyGroupData& group = DataManager::EnemyGroupData_Manager().GetEnemyGroupData(groupIndex);
    for (size_t i = 0; i < EnemyCharacterIndex.size(); ++i)
        EnemyCharacterIndex[i] = group.enemyList[i];
    SetPlayer();
}

void BattleInit_Manager::SetPlayer() {
    const auto& heroes = DataManager::playerData.HaveCharacterList;
    // With two owned heroes the last slot gets -1, which also clears a hero left from an earlier
    // set-up.
    for (size_t i = 0; i < PlayerCharacterHaveIndex.size(); ++i)
        PlayerCharacterHaveIndex[i] = i < heroes.size() ? heroes[i].haveIndex : -1;
}

void BattleInit_Manager::InitBattleSingleCharacter(int enemyIndex) {
    EnemyCharacterIndex = {0, enemyIndex, 0};
    SetPlayer();
}
