#pragma once
// The "EnemyGroup" table: the groups of enemies a world tile can hold.
#include <array>
#include <vector>

#include "game/data/KelmDefine.h"
#include "game/data/KeyIndex.h"

struct EnemyGroupData {
    int index = 0;
    int act = 0;
    KelmDefine::EnemyGroupType enemyGroupType = KelmDefine::EnemyGroupType::First;
    KelmDefine::EnemyType enemyType = KelmDefine::EnemyType::Mummy;
    int group = 0;
    // Enemy INDEX per slot; 0 for an empty slot.
    std::array<int, 3> enemyList{};
    int rate = 0;
    int showEnemy = 0;
    bool isUse = false;
};

class EnemyGroupData_Manager {
public:
    EnemyGroupData_Manager();

    // Throws DataError for an index the table lacks.
    const EnemyGroupData& GetEnemyGroupData(int groupIndex) const;

    std::vector<EnemyGroupData> enemyGroupDataList;
    KeyIndex<int> Dic_EnemeyGroupDataIndex;

private:
    // Reads the table; only the constructor calls it, once.
    void LoadData();
};
