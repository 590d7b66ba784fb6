#pragma once
// The "EnemyPhase" table: one behaviour phase is built from all consecutive rows of its INDEX.
#include <vector>

#include "game/data/KelmDefine.h"
#include "game/data/KeyIndex.h"

struct EnemyPhaseData {
    struct UseEnemyCard {
        int enemyCardIndex = 0;
        int useRate = 0;
        int repeatMax = 0;
        bool isOnce = false;
    };
    struct TurnUseCard {
        int turn = 0;
        int enemyCardIndex = 0;
        bool isOnce = false;
    };
    struct PhaseCondition {
        KelmDefine::ConditionType ConditionType = KelmDefine::ConditionType::None;
        int conditionValue_0 = 0;
        int conditionValue_1 = 0;
        int targetPhase = 0;
        bool isKeepPhaseTurn = false;
    };

    int index = 0;
    std::vector<PhaseCondition> phaseConditionList;
    std::vector<UseEnemyCard> priorityEnemyCardIndexList;
    std::vector<UseEnemyCard> enemyCardIndexList;
    std::vector<TurnUseCard> turnUseCardList;
    std::vector<int> startActionList;
    int firstCardIndex = 0;
    bool isUseOrder = false;
};

class EnemyPhaseData_Manager {
public:
    EnemyPhaseData_Manager();

    // Throws DataError for an index the table lacks.
    const EnemyPhaseData& GetEnemyPhaseData(int i) const;

    std::vector<EnemyPhaseData> enemyPhaseDataList;
    KeyIndex<int> Dic_EnemyPhaseDataIndex;

private:
    // Reads the table; only the constructor calls it, once.
    void LoadData();
};
