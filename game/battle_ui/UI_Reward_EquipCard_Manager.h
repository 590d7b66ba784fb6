#pragma once
// The equipment choice panel of a boss's reward item. Its views live from the first opening of an
// offer until it is taken, refused for gold or dropped with the result screen, so going back and
// opening the item again shows the same views. Views come from its pool slot 0; their faces from
// the battle card manager's slot 6.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/common/PoolObjectManager.h"
#include "game/data/EquipData_Manager.h"

namespace engine {
class Grid;
class Label;
class Panel;
} // namespace engine
class UI_RewardEquipCard;
class UI_Reward_Item;

class UI_Reward_EquipCard_Manager : public PoolObjectManager {
public:
    using Delegate_void = std::function<void()>;

    static inline engine::Ref<UI_Reward_EquipCard_Manager> instance;

    engine::Ref<engine::Panel> panel_RewardCard_Main;
    engine::Ref<engine::Grid> grid_RewardCards;
    EquipData selectEquipData;
    std::vector<engine::Ref<UI_RewardEquipCard>> rewardCardList;
    engine::Ref<UI_Reward_Item> ui_Reward_Item;
    engine::Ref<engine::Label> label_Gold;
    int gold = 0;
    Delegate_void Func_Finish;
    bool isReadyRewardCards = false;

    void OnCreate() override;
    void OnDestroy() override;

    void SetView(bool value);
    void Init(int goldReward, UI_Reward_Item& ui_Reward);
    void Init(const std::vector<int>& rewardCardIndexList, int goldReward, Delegate_void delegate_Void);
    void ShowRewardCard(const std::vector<int>& list);
    engine::Routine Alignment();
    void ClickCard(const EquipData& equipData);
    void ClickSelectOK();
    void ClickButtonBack();
    void ClickButtonGetGold();
    void GetGold();
    void NoRewardCard();
    void RemoveRewardCards();
    void ClearRewardCardManager();

    bool IsResultMode() const { return resultMode_; }

private:
    void Finish();
    bool resultMode_ = false;
};
