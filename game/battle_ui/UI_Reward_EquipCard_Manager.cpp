/*
 * Runs the choice of one equipment item from an offer, with the same path of views, detail window
 * and confirmation hook as the card panel. It differs in keeping its views between openings for a
 * reward item: a flag tells whether they are already built. The pick goes to the reward item that
 * opened the panel, or straight into the player's data when a list and a callback opened it.
 */
#include "game/battle_ui/UI_Reward_EquipCard_Manager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Widget.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/RewardViews.h"
#include "game/battle_ui/UI_CardDetail_Manager.h"
#include "game/battle_ui/UI_EquipCardDetail_Manager.h"
#include "game/battle_ui/UI_RewardEquipCard.h"
#include "game/battle_ui/UI_Reward_Card_Manager.h"
#include "game/battle_ui/UI_Reward_Item.h"
#include "game/common/GameManager.h"
#include "game/data/DataManager.h"

void UI_Reward_EquipCard_Manager::OnCreate() {
    if (!instance) instance = this;
    PoolObjectManager::OnCreate();
    SetView(false);
    // The hook outlives no panel by accident: it tests the Ref first and does nothing once the
    // panel is gone.
    engine::Ref<UI_Reward_EquipCard_Manager> self(this);
    BattleUIHooks::rewardEquipSelectOK = [self] {
        if (self) self->ClickSelectOK();
    };
}

void UI_Reward_EquipCard_Manager::OnDestroy() {
    if (instance.Get() == this) BattleUIHooks::rewardEquipSelectOK = nullptr;
}

void UI_Reward_EquipCard_Manager::Init(int goldReward, UI_Reward_Item& ui_Reward) {
    // The card panel rebuilds its views from its item at every opening; the ones a back left there
    // go now, so the world bar's return brings back this panel, the one last open.
    if (UI_Reward_Card_Manager* cards = UI_Reward_Card_Manager::instance.Get()) cards->RemoveRewardCards();
    Open(&ui_Reward, goldReward, nullptr);
    if (UI_CardDetail_Manager* detail = UI_CardDetail_Manager::instance.Get())
        detail->selectType = UI_CardDetail_Manager::SelectType::Reward;
    // With the flag set, the views built earlier stay and the item's list is not read, so
    // ClearRewardCardManager has to run before this path can build another offer.
    if (!isReadyRewardCards) ShowRewardCard(ui_Reward.rewardIndexList);
}

void UI_Reward_EquipCard_Manager::Init(const std::vector<int>& rewardCardIndexList, int goldReward,
                                       Delegate_void delegate_Void) {
    Open(nullptr, goldReward, std::move(delegate_Void));
    // This way in ignores the flag: the old views go back first, since ShowRewardCard only appends
    // to the list.
    RemoveRewardCards();
    ShowRewardCard(rewardCardIndexList);
}

void UI_Reward_EquipCard_Manager::ShowRewardCard(const std::vector<int>& list) {
    for (int equipIndex : list) {
        engine::Object* o = TakeOfferView();
        auto* view = o->GetComponent<UI_RewardEquipCard>();
        view->Init(DataManager::EquipData_Manager().GetEquipData(equipIndex));
        // Hidden until Alignment fans the views out, so they are not seen stacked or unplaced
        // during the short wait.
        if (view->widget_myWidget) view->widget_myWidget->SetAlpha(0);
        rewardCardList.push_back(view);
        o->SetActive(true);
    }
    isReadyRewardCards = true;
    LayOutOffers();
    StartRoutine(Alignment());
}

engine::Routine UI_Reward_EquipCard_Manager::Alignment() {
    co_await engine::Wait::Seconds(0.1f);
    RewardViews::FanOut(rewardCardList);
}

void UI_Reward_EquipCard_Manager::ClickCard(const EquipData& equipData) {
    // Stored before the window is looked up, as ClickSelectOK receives no item and works from this
    // copy.
    selectEquipData = equipData;
    UI_EquipCardDetail_Manager* detail = UI_EquipCardDetail_Manager::instance.Get();
    if (!detail) {
        engine::Log::Error("UI_Reward_EquipCard_Manager: no equipment detail window to show the item in");
        return;
    }
    detail->Init(equipData, true);
}

void UI_Reward_EquipCard_Manager::ClickSelectOK() {
    // Returning the views does not touch selectEquipData, which is still needed below.
    RemoveRewardCards();
    if (IsResultMode()) {
        if (UI_Reward_Item* item = ui_Reward_Item.Get())
            item->InitGetEquipCard(selectEquipData);
        else
            engine::Log::Warning("UI_Reward_EquipCard_Manager: the reward item is gone; nothing taken");
    } else {
        // No screen opens this panel for a tile; owning the item at once is what the result
        // screen does too.
        DataManager::playerData.AddHaveEquip(selectEquipData.index);
        // The item is owned before the callback runs, so the callback already finds it in the
        // player's data.
        if (Func_Finish) Func_Finish();
    }
    Finish();
}

void UI_Reward_EquipCard_Manager::RemoveRewardCards() {
    RewardViews::ReturnViews(rewardCardList);
}

// Resets the flag along with the base's own clearing, so the next opening for a reward item builds
// its views anew.
void UI_Reward_EquipCard_Manager::ClearRewardCardManager() {
    UI_Reward_Panel::ClearRewardCardManager();
    isReadyRewardCards = false;
}
