#pragma once
// Building action lists, their values and their target fighters, and the attack value.
#include <array>
#include <span>
#include <vector>

#include "game/battle/Action.h"
#include "game/data/CardData_Manager.h"
#include "game/data/KelmDefine.h"

#include "engine/core/Ref.h"

class BattleCharacter;
class BattlePower;
class UI_Battle_Card;

// The fighters an action reaches, at most every slot of both sides, kept without allocating.
class TargetList {
public:
    static constexpr size_t Capacity = 8;

    void push_back(BattleCharacter* c) {
        if (count_ < Capacity) items_[count_++] = c;
    }
    BattleCharacter* const* begin() const { return items_.data(); }
    BattleCharacter* const* end() const { return items_.data() + count_; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    BattleCharacter* operator[](size_t i) const { return items_[i]; }

private:
    std::array<BattleCharacter*, Capacity> items_{};
    size_t count_ = 0;
};

class ActionUtil {
public:
    // One record, or one per hit for the repeating attack types; empty when the hit count comes
    // to less than 1 or the row is missing.
    static std::vector<Action> AddAction(std::shared_ptr<const ActionData> actionData,
                                         BattleCharacter* actionCharacter, BattleCharacter* selectCharacter,
                                         std::shared_ptr<BattleCard> battleCard);
    static void AddAction(std::vector<Action>& out, std::shared_ptr<const ActionData> actionData,
                          BattleCharacter* actionCharacter, BattleCharacter* selectCharacter,
                          std::shared_ptr<BattleCard> battleCard);
    static std::vector<Action> GetActionByCardAction(std::shared_ptr<BattleCard> battleCard, int actionIndex);
    static std::vector<Action> GetActionByPower(BattleCharacter* actionCharacter,
                                                BattleCharacter* targetCharacter,
                                                const BattlePower& battlePower,
                                                std::shared_ptr<BattleCard> battleCard);
    // Whether the battle decides how often the row acts: a repeating attack whose method works on
    // its second value.
    static bool HitsByMethod(const ActionData& row);
    // How many times one run of the row acts, the runner's one record per hit: for a repeating
    // attack its second value plus methodHits (what its method gives, where HitsByMethod), or else
    // its second value (at least once) where its type says so; else once. Below 1: not at all.
    static int Hits(const ActionData& row, int methodHits);
    static BattleCharacter* GetActionCharacter(const CardData& cardData);
    static TargetList GetTargetCharacterList(const Action& action);
    static int GetActionValue(const Action& action, int i);
    // New views of copies of the records (the card manager's KeptCopy), under its grid for new
    // cards, at the zero scale views are made with, added to `views`.
    static void MakeCloneUIBattleCard(const Action& action,
                                      std::span<const std::shared_ptr<BattleCard>> battleCards,
                                      std::vector<engine::Ref<UI_Battle_Card>>& views);
    // value[1] new views of the card row value[0] under the grid for new cards.
    static std::vector<engine::Ref<UI_Battle_Card>> MakeUIBattleCardfromCardIndex(const Action& action);
    // A random valid card row of the type the action's target type asks for; 0 when there is none.
    static int GetRandomCardDataIndex(const Action& action);

    static int GetAttackValue(const ActionData& actionData, BattleCharacter* actionCharacter,
                              BattleCharacter* targetCharacter, const BattleCard* battleCard);
    // The damage an enemy's attack row will deal the target when the enemy acts, before armour:
    // the attack value, leaving out the target's powers that the target's turn end takes away
    // while that turn end still comes before the enemies act. What an intent shows.
    static int GetIntentValue(const ActionData& actionData, BattleCharacter* enemy, BattleCharacter* target,
                              const BattleCard* battleCard);
    static int GetAttackBuffValue(BattleCharacter* battleCharacter, KelmDefine::ConditionType conditionType,
                                  KelmDefine::ActionType actionType);
};
