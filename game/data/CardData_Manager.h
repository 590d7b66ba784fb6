#pragma once
// The "Card" table: the player's cards.
#include <string>
#include <vector>

#include "game/data/BattleCard.h"
#include "game/data/CardBaseData.h"
#include "game/data/KeyIndex.h"

struct RewardData;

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

    // Offers (CardData_Manager_Offers.cpp). Pools that run dry give shorter lists, never errors.
    // Up to cardCount distinct card indexes drawn by the row's weights.
    std::vector<int> GetRewardCardIndex(const RewardData& rewardData, int cardCount) const;
    // A card of the type and grade not in the list, moving up a grade (from grade 2, or when
    // that is used up too, to any grade) when a grade is used up; nullptr when none is left.
    const CardData* GetRewardCard(const std::vector<int>& rewardCardList, KelmDefine::CardType cardType,
                                  int grade) const;
    // The card shop's line-up: one power, two attacks, two skills, with a grade-2 and a grade-1
    // card among them (6 or 7 cards when a grade-0 power had to stay).
    std::vector<int> GetShopCardIndex() const;

    std::vector<CardData> cardDataList;
    KeyIndex<int> Dic_CardDataIndex;

private:
    // Reads the table; only the constructor calls it, once.
    void LoadData();
};
