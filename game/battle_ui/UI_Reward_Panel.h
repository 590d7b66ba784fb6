#pragma once
// What the two reward choice panels (cards, equipment) share: their panel, grid and gold label,
// the two ways they are opened (from a result screen's reward item, or by a world tile with an
// amount of gold and a callback), the placing of offers in the grid, and the back, gold-instead
// and refusal paths. In result mode a choice drops into the item that opened the panel and is
// granted when the result screen closes; in tile mode it is granted at once and the tile's
// callback runs.
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/common/PoolObjectManager.h"

namespace engine {
class Grid;
class Label;
class Panel;
} // namespace engine
class UI_Reward_Item;

class UI_Reward_Panel : public PoolObjectManager {
public:
    using Delegate_void = std::function<void()>;

    engine::Ref<engine::Panel> panel_RewardCard_Main;
    engine::Ref<engine::Grid> grid_RewardCards;
    engine::Ref<UI_Reward_Item> ui_Reward_Item;
    engine::Ref<engine::Label> label_Gold;
    int gold = 0;
    Delegate_void Func_Finish;

    void SetView(bool value);
    void ClickButtonBack();
    void ClickButtonGetGold();
    void GetGold();
    void NoRewardCard();
    // Every offer back to its pool.
    virtual void RemoveRewardCards() = 0;
    // Leaves the reward-selection mode (and whatever the panel keeps between openings).
    virtual void ClearRewardCardManager();

    // Whether the panel was opened from a reward item (the item itself may be gone since).
    bool IsResultMode() const { return resultMode_; }

    // Pool slots, in the order of ObjectList: the offers, and their faces while no battle screen
    // lends its own.
    enum PoolSlot : int { PoolOffer, PoolFace, PoolSlotCount };

protected:
    // Shows the panel in result mode (item set) or tile mode (finish set), with its gold.
    void Open(UI_Reward_Item* item, int goldReward, Delegate_void finish);
    // An offer's view from its pool slot, in the grid at zero, inactive until filled.
    engine::Object* TakeOfferView();
    // The grid relaid over the offers just placed, and the gold amount shown.
    void LayOutOffers();
    // A choice made or gold taken: the mode ends and the panel hides.
    void Finish();
    // The name warnings give.
    virtual const char* PanelName() const = 0;

private:
    bool resultMode_ = false;
};
