#pragma once
// An enemy's behaviour: its current phase, its own copies of the phase's cards, the choice of
// its next card (the intent) and the phase changes.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/battle/Action.h"
#include "game/data/EnemyCardData_Manager.h"
#include "game/data/EnemyData_Manager.h"
#include "game/data/EnemyPhaseData_Manager.h"

class BattleCharacter;

class BattleCharacter_Enemy {
public:
    struct EnemyBanCard {
        int enemyCardIndex = 0;
        // Uses left; 0 means the card can no longer be chosen from a card list.
        int useCount = 0;
    };

    engine::Ref<BattleCharacter> battleCharacter;
    // Each copy is shared so that an intent still running keeps its card alive through a phase
    // change that rebuilds the list.
    std::vector<std::shared_ptr<EnemyCardData>> enemyCardList;
    std::vector<Action> actionList;
    int useCardIndex = 0;
    int useCardRepeatCount = 0;
    int phaseTurn = 0;
    int phaseChangeCount = -1;
    int enemyPhaseIndex = 0;
    const EnemyData* enemyData = nullptr;
    const EnemyPhaseData* enemyPhaseData = nullptr;
    std::vector<EnemyBanCard> enemyBanCardList;
    bool isActioned = false;

    // Bounds the phase changes that one check may chain, so that data whose conditions send two
    // phases back and forth cannot hang the battle.
    static constexpr int MaxPhaseChangesPerCheck = 16;

    // Room for a phase's cards and limits, so a phase change mid-turn grows no list.
    BattleCharacter_Enemy() {
        enemyCardList.reserve(16);
        enemyBanCardList.reserve(16);
        spareCards_.reserve(16);
    }

    void InitPhase(int phaseIndex, bool isKeepTurn);
    // Back to the state of a new enemy (no row, no phase, no cards, no intent), keeping the room
    // of its lists and its card copies for the next InitPhase: for a fighter called again.
    void Reset();
    void InitEnmeyCard();
    // Makes the copies of every card of every phase of the enemy's row now, so that a phase
    // change in the fight finds them made (copies already made are kept).
    void PrepareCards();
    void AddEnemyCard(int enemyCardIndex);
    // Copies of its cards made so far: all of them when the enemy is made, unless a phase change
    // finds every copy of one of its cards still held by intents.
    size_t CardCopiesMade() const { return cardsMade_; }
    bool CheckUseRepeat(int enemyCardIndex, int maxRepeatCount) const;
    bool CheckUseCardAble(const EnemyPhaseData::UseEnemyCard& useEnemyCard) const;
    void SetUseCardIndex(int enemyCardIndex);
    bool SetUseEnemyCardByList(const std::vector<EnemyPhaseData::UseEnemyCard>& useEnemyCardList,
                               bool isMustSelect);
    void SetMyAction();
    // A card the enemy has carried out spends one of its limited uses.
    void SpendCardUse(int enemyCardIndex);
    BattleCharacter* SetTargetCharacter(KelmDefine::Faction targetFaction) const;
    // The copy of the card chosen last, or nullptr.
    EnemyCardData* GetUseEnemyCardData() const;
    void UpdateMyActionLabel();
    // False when condition i names no phase the enemy has.
    bool ChangePhase(int i);
    bool CheckPhaseChange();
    bool CheckPhaseChange(KelmDefine::ConditionType conditionType, int value_0, int value_1);
    std::vector<Action> SetStartAction();

private:
    const EnemyBanCard* FindBanCard(int enemyCardIndex) const;
    // Empties enemyCardList, keeping its copies in spareCards_.
    void ReleaseCards();
    // Place of a card in enemyCardList, or -1.
    int FindCard(int enemyCardIndex) const;
    bool ConditionHolds(const EnemyPhaseData::PhaseCondition& c) const;

    // Card copies a phase change let go, written over when a later phase (or the same enemy called
    // again) takes the same card and nothing else (an intent) holds the copy any more.
    std::vector<std::shared_ptr<EnemyCardData>> spareCards_;
    size_t cardsMade_ = 0; // copies made for this enemy, in the list, the spares or an intent
};
