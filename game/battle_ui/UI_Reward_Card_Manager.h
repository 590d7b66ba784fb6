#pragma once
// The card choice panel. Opened from a result screen's card item (result mode: the taken card
// drops into that item and is granted when the result screen closes) or by a world tile with a
// list of cards, an amount of gold and a callback (tile mode: what is taken is granted at once).
// The offered cards come from its pool slot 0; their faces from the battle card manager's slot 0.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/common/PoolObjectManager.h"
#include "game/data/BattleCard.h"

namespace engine {
class Grid;
class Label;
class Panel;
} // namespace engine
class UI_Reward_Card;
class UI_Reward_Item;

class UI_Reward_Card_Manager : public PoolObjectManager {
public:
    using Delegate_void = std::function<void()>;

    static inline engine::Ref<UI_Reward_Card_Manager> instance;

    engine::Ref<engine::Panel> panel_RewardCard_Main;
    engine::Ref<engine::Grid> grid_RewardCards;
    BattleCard selectBattleCard;
    std::vector<engine::Ref<UI_Reward_Card>> rewardCardList;
    engine::Ref<UI_Reward_Item> ui_Reward_Item;
    engine::Ref<engine::Label> label_Gold;
    int gold = 0;
    Delegate_void Func_Finish;

    void OnCreate() override;
    void OnDestroy() override;

    void SetView(bool value);
    void Init(int goldReward, UI_Reward_Item& ui_Reward);
    void Init(const std::vector<int>& rewardCardIndexList, int goldReward, Delegate_void delegate_Void);
    void SetRewardCard(const std::vector<int>& list);
    void ShowRewardCard(const std::vector<int>& list);
    engine::Routine Alignment();
    void ClickCard(const BattleCard& battleCard);
    void ClickSelectOK();
    void ClickButtonBack();
    void ClickButtonGetGold();
    void GetGold();
    void NoRewardCard();
    void RemoveRewardCards();
    void ClearRewardCardManager();

    // Whether the panel was opened from a reward item (the item itself may be gone since).
    bool IsResultMode() const { return resultMode_; }

private:
    void Finish();
    bool resultMode_ = false;
};
