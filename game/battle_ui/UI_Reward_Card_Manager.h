#pragma once
// The card choice panel (see UI_Reward_Panel for the two ways it is opened). The offered cards
// come from its pool slot 0; their faces from the battle card manager's slot 0.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/battle_ui/UI_Reward_Panel.h"
#include "game/data/BattleCard.h"
#include "game/data/GameReset.h"

class UI_Reward_Card;
class UI_Reward_Item;

class UI_Reward_Card_Manager : public UI_Reward_Panel {
public:
    static inline engine::Ref<UI_Reward_Card_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    BattleCard selectBattleCard;
    std::vector<engine::Ref<UI_Reward_Card>> rewardCardList;

    void OnCreate() override;
    void OnDestroy() override;

    void Init(int goldReward, UI_Reward_Item& ui_Reward);
    void Init(const std::vector<int>& rewardCardIndexList, int goldReward, Delegate_void delegate_Void);
    void SetRewardCard(const std::vector<int>& list);
    void ShowRewardCard(const std::vector<int>& list);
    engine::Routine Alignment();
    void ClickCard(const BattleCard& battleCard);
    void ClickSelectOK();
    void RemoveRewardCards() override;

protected:
    const char* PanelName() const override { return "UI_Reward_Card_Manager"; }
};
