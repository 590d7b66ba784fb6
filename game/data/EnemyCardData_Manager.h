#pragma once
// The "EnemyCard" table: the cards enemies play.
#include <vector>

#include "game/data/BattleCard.h"
#include "game/data/CardBaseData.h"
#include "game/data/KeyIndex.h"

struct EnemyCardData : CardBaseData {
    KelmDefine::ActionIcon actionIcon = KelmDefine::ActionIcon::Buff;
    // Not from the table: set on an enemy's own copy for a fight.
    BattleCard battleCard;
};

class EnemyCardData_Manager {
public:
    EnemyCardData_Manager();

    // Throws DataError for an index the table lacks.
    const EnemyCardData& GetEnemyCardData(int i) const;

    std::vector<EnemyCardData> enemyCardDataList;
    KeyIndex<int> Dic_EnemyCardDataIndex;

private:
    // Reads the table; only the constructor calls it, once.
    void LoadData();
};
