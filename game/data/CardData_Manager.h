#pragma once
// The "Card" table: the player's cards.
#include <string>
#include <unordered_map>
#include <vector>

#include "game/data/BattleCard.h"
#include "game/data/CardBaseData.h"

struct CardData : CardBaseData {
    int atlasIndex = 0;
    std::string image;
    int cardGrade = 0;
    KelmDefine::ManaType manaType = KelmDefine::ManaType::Fix;
    int mana = 0;
    KelmDefine::Job job = KelmDefine::Job::Red;
    int enchantCount = 0;
    bool VALIDCARD = false;
    bool isRewardAble = false;
    bool isStroeAble = false;
};

class CardData_Manager {
public:
    CardData_Manager();

    // Throws DataError for an index the table lacks.
    const CardData& GetCardData(int i) const;
    // A new instance of the row for the run's deck.
    BattleCard GetBattleCard(int cardDataIndex) const;

    std::vector<CardData> cardDataList;
    std::unordered_map<int, int> Dic_CardDataIndex;
};
