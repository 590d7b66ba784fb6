#pragma once
// The "Reward" table: card-type and grade weights of a card reward, and the gold for refusing it.
#include <vector>

#include "game/data/KeyIndex.h"

struct RewardData {
    int index = 0;
    int gold = 0;
    // Entry k: the weight of a card of that type and grade k.
    std::vector<int> card_Attack;
    std::vector<int> card_Skill;
    std::vector<int> card_Power;
};

class RewardData_Manager {
public:
    RewardData_Manager();

    // Throws DataError for an index the table lacks.
    const RewardData& GetRewardData(int i) const;

    std::vector<RewardData> rewardDataList;
    KeyIndex<int> Dic_RewardDataIndex;

private:
    // Reads the table; only the constructor calls it, once.
    void LoadData();
};
