/*
 * Runs the choice of one card from an offer. Opening it fills pooled views, which start invisible
 * and fan out shortly after; a click on one remembers the card and opens the detail window, whose
 * confirmation comes back through a hook to ClickSelectOK. The pick then goes to the reward item
 * that opened the panel, or into the world's deck when a list and a callback opened it.
 */
#include "game/battle_ui/UI_Reward_Card_Manager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Widget.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/RewardViews.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/battle_ui/UI_CardDetail_Manager.h"
#include "game/battle_ui/UI_Reward_Card.h"
#include "game/battle_ui/UI_Reward_Item.h"

void UI_Reward_Card_Manager::OnCreate() {
    if (!instance) instance = this;
    PoolObjectManager::OnCreate();
    SetView(false);
    // The hook tests a Ref instead of holding a bare pointer, so a call that comes after the panel
    // is gone does nothing.
    engine::Ref<UI_Reward_Card_Manager> self(this);
    BattleUIHooks::rewardCardSelectOK = [self] {
        if (self) self->ClickSelectOK();
    };
}

void UI_Reward_Card_Manager::OnDestroy() {
    if (instance.Get() == this) BattleUIHooks::rewardCardSelectOK = nullptr;
}

void UI_Reward_Card_Manager::Init(int goldReward, UI_Reward_Item& ui_Reward) {
    Open(&ui_Reward, goldReward, nullptr);
    if (UI_CardDetail_Manager* detail = UI_CardDetail_Manager::instance.Get())
        detail->selectType = UI_CardDetail_Manager::SelectType::Reward;
    RemoveRewardCards();
    // The mark is kept on the item, so each item's offer fans out only at its first opening.
    if (!ui_Reward.isRewardReady) {
        ui_Reward.isRewardReady = true;
        ShowRewardCard(ui_Reward.rewardIndexList);
    } else {
        // The same offer as before, shown at once.
        SetRewardCard(ui_Reward.rewardIndexList);
        // SetRewardCard leaves the views at alpha 0, and no fan-out runs on this path to bring
        // them up.
        for (const auto& view : rewardCardList) {
            if (UI_Reward_Card* v = view.Get(); v && v->widget_myWidget) v->widget_myWidget->SetAlpha(1);
        }
    }
}

void UI_Reward_Card_Manager::Init(const std::vector<int>& rewardCardIndexList, int goldReward,
                                  Delegate_void delegate_Void) {
    Open(nullptr, goldReward, std::move(delegate_Void));
    RemoveRewardCards();
    ShowRewardCard(rewardCardIndexList);
}

void UI_Reward_Card_Manager::SetRewardCard(const std::vector<int>& list) {
    for (int cardIndex : list) {
        engine::Object* o = TakeOfferView();
        auto* view = o->GetComponent<UI_Reward_Card>();
        view->Init(cardIndex);
        if (view->widget_myWidget) view->widget_myWidget->SetAlpha(0);
        rewardCardList.push_back(view);
        o->SetActive(true);
    }
    LayOutOffers();
}

void UI_Reward_Card_Manager::ShowRewardCard(const std::vector<int>& list) {
    SetRewardCard(list);
    StartRoutine(Alignment());
}

// The list is read after the wait, so the views fanned out are those offered at that moment, not
// those at the start.
engine::Routine UI_Reward_Card_Manager::Alignment() {
    co_await engine::Wait::Seconds(0.1f);
    RewardViews::FanOut(rewardCardList);
}

void UI_Reward_Card_Manager::ClickCard(const BattleCard& battleCard) {
    // The confirmation carries no argument, so the choice has to be stored here.
    selectBattleCard = battleCard;
    UI_CardDetail_Manager* detail = UI_CardDetail_Manager::instance.Get();
    if (!detail) {
        engine::Log::Error("UI_Reward_Card_Manager: no card detail window to show the card in");
        return;
    }
    detail->selectType = UI_CardDetail_Manager::SelectType::Reward;
    detail->Init(battleCard, true);
}

void UI_Reward_Card_Manager::ClickSelectOK() {
    // The views can go first because selectBattleCard is the panel's own copy.
    RemoveRewardCards();
    if (IsResultMode()) {
        // The item that opened the panel; a result screen closed since takes nothing more.
        if (UI_Reward_Item* item = ui_Reward_Item.Get())
            item->InitGetCard(selectBattleCard);
        else
            engine::Log::Warning("UI_Reward_Card_Manager: the reward item is gone; nothing taken");
    } else {
        // A card tile's pick flies into the world's deck (owned as the flight starts).
        UI_Battle_Card_Manager::FlyCardToWorld(selectBattleCard);
        if (Func_Finish) Func_Finish();
    }
    Finish();
}

void UI_Reward_Card_Manager::RemoveRewardCards() {
    RewardViews::ReturnViews(rewardCardList);
}
