#pragma once
// The "Enemy" table.
#include <string>
#include <vector>

#include "game/data/KelmDefine.h"
#include "game/data/KeyIndex.h"

struct EnemyData {
    int index = 0;
    std::string model;
    KelmDefine::Faction faction = KelmDefine::Faction::Enemy;
    KelmDefine::EnemyType enemyType = KelmDefine::EnemyType::Mummy;
    KelmDefine::EnemyGrade enemyGrade = KelmDefine::EnemyGrade::Normal;
    bool isTakeOnArmor = false;
    int HP_Min = 0;
    int HP_Max = 0;
    int size = 0;
    int reward_Gold = 0;
    // EnemyPhase INDEX values; entry 0 is the starting phase.
    std::vector<int> phaseList;
};

class EnemyData_Manager {
public:
    EnemyData_Manager();

    // The row, or nullptr for an index the table lacks (an empty enemy slot is 0).
    const EnemyData* GetEnemyData(int i) const;

    std::vector<EnemyData> enemyDataList;
    KeyIndex<int> Dic_EnemyDataIndex;

private:
    // Reads the table; only the constructor calls it, once.
    void LoadData();
};
