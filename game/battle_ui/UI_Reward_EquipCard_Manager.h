#pragma once
// The equipment choice panel of a boss's reward item (see UI_Reward_Panel). Its views live from
// the first opening of an offer until it is taken, refused for gold or dropped with the result
// screen, so going back and opening the item again shows the same views. Views come from its pool
// slot 0; their faces from the battle card manager's slot 6.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/battle_ui/UI_Reward_Panel.h"
#include "game/data/EquipData_Manager.h"
#include "game/data/GameReset.h"

class UI_RewardEquipCard;
class UI_Reward_Item;

class UI_Reward_EquipCard_Manager : public UI_Reward_Panel {
public:
    static inline engine::Ref<UI_Reward_EquipCard_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    EquipData selectEquipData;
    std::vector<engine::Ref<UI_RewardEquipCard>> rewardCardList;
    bool isReadyRewardCards = false;

    void OnCreate() override;
    void OnDestroy() override;

    void Init(int goldReward, UI_Reward_Item& ui_Reward);
    void Init(const std::vector<int>& rewardCardIndexList, int goldReward, Delegate_void delegate_Void);
    void ShowRewardCard(const std::vector<int>& list);
    engine::Routine Alignment();
    void ClickCard(const EquipData& equipData);
    void ClickSelectOK();
    void RemoveRewardCards() override;
    void ClearRewardCardManager() override;

protected:
    const char* PanelName() const override { return "UI_Reward_EquipCard_Manager"; }
};
