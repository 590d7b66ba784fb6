#include "game/battle_ui/UI_Reward_Card_Manager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "game/battle/UI_Battle_Card_Manager.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/RewardPrompt.h"
#include "game/battle_ui/RewardViews.h"
#include "game/battle_ui/UI_CardDetail_Manager.h"
#include "game/battle_ui/UI_Reward_Card.h"
#include "game/battle_ui/UI_Reward_Item.h"
#include "game/common/GameManager.h"

void UI_Reward_Card_Manager::OnCreate() {
    if (!instance) instance = this;
    PoolObjectManager::OnCreate();
    SetView(false);
    engine::Ref<UI_Reward_Card_Manager> self(this);
    BattleUIHooks::rewardCardSelectOK = [self] {
        if (self) self->ClickSelectOK();
    };
}

void UI_Reward_Card_Manager::OnDestroy() {
    if (instance.Get() == this) BattleUIHooks::rewardCardSelectOK = nullptr;
}

void UI_Reward_Card_Manager::SetView(bool value) {
    if (engine::Panel* panel = panel_RewardCard_Main.Get()) panel->GetObject().SetActive(value);
}

void UI_Reward_Card_Manager::Init(int goldReward, UI_Reward_Item& ui_Reward) {
    GameManager::isRewardSelectMode = true;
    resultMode_ = true;
    ui_Reward_Item = &ui_Reward;
    Func_Finish = nullptr;
    gold = goldReward;
    SetView(true);
    if (UI_CardDetail_Manager* detail = UI_CardDetail_Manager::instance.Get())
        detail->selectType = UI_CardDetail_Manager::SelectType::Reward;
    RemoveRewardCards();
    if (!ui_Reward.isRewardReady) {
        ui_Reward.isRewardReady = true;
        ShowRewardCard(ui_Reward.rewardIndexList);
    } else {
        // The same offer as before, shown at once.
        SetRewardCard(ui_Reward.rewardIndexList);
        for (const auto& view : rewardCardList) {
            if (UI_Reward_Card* v = view.Get(); v && v->widget_myWidget) v->widget_myWidget->SetAlpha(1);
        }
    }
}

void UI_Reward_Card_Manager::Init(const std::vector<int>& rewardCardIndexList, int goldReward,
                                  Delegate_void delegate_Void) {
    // A tile's offer: no reward item, whatever an earlier result screen left linked.
    resultMode_ = false;
    ui_Reward_Item = nullptr;
    Func_Finish = std::move(delegate_Void);
    GameManager::isRewardSelectMode = true;
    gold = goldReward;
    SetView(true);
    RemoveRewardCards();
    ShowRewardCard(rewardCardIndexList);
}

void UI_Reward_Card_Manager::SetRewardCard(const std::vector<int>& list) {
    engine::Grid* grid = grid_RewardCards.Get();
    for (int cardIndex : list) {
        engine::Object* o = PopObject(0);
        o->SetActive(false);
        if (grid) o->SetParent(&grid->GetObject(), false);
        o->transform.localPosition = {0, 0, 0};
        o->transform.localScale = {1, 1, 1};
        auto* view = o->GetComponent<UI_Reward_Card>();
        view->Init(cardIndex);
        if (view->widget_myWidget) view->widget_myWidget->SetAlpha(0);
        rewardCardList.push_back(view);
        o->SetActive(true);
    }
    if (grid) {
        grid->SetEnabled(true);
        grid->Reposition();
    }
    if (engine::Label* l = label_Gold.Get()) l->SetText(std::to_string(gold));
}

void UI_Reward_Card_Manager::ShowRewardCard(const std::vector<int>& list) {
    SetRewardCard(list);
    StartRoutine(Alignment());
}

engine::Routine UI_Reward_Card_Manager::Alignment() {
    co_await engine::Wait::Seconds(0.1f);
    RewardViews::FanOut(rewardCardList);
}

void UI_Reward_Card_Manager::ClickCard(const BattleCard& battleCard) {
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
    RemoveRewardCards();
    if (resultMode_) {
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

void UI_Reward_Card_Manager::ClickButtonBack() {
    if (resultMode_) {
        // The item can be opened again; the mode flag stays on so the world bar brings the
        // panel back.
        SetView(false);
        return;
    }
    engine::Ref<UI_Reward_Card_Manager> self(this);
    RewardPrompt::AskYesNo("NoneRewardCard", [self] {
        if (self) self->NoRewardCard();
    });
}

void UI_Reward_Card_Manager::ClickButtonGetGold() {
    engine::Ref<UI_Reward_Card_Manager> self(this);
    RewardPrompt::AskYesNo("NoCardGetGold", [self] {
        if (self) self->GetGold();
    });
}

void UI_Reward_Card_Manager::GetGold() {
    RemoveRewardCards();
    // The panel's own amount, not the text it shows.
    RewardViews::GiveGold(resultMode_, ui_Reward_Item.Get(), gold, Func_Finish, "UI_Reward_Card_Manager");
    Finish();
}

void UI_Reward_Card_Manager::NoRewardCard() {
    SetView(false);
    RemoveRewardCards();
    if (Func_Finish) Func_Finish();
    GameManager::isRewardSelectMode = false;
}

void UI_Reward_Card_Manager::Finish() {
    GameManager::isRewardSelectMode = false;
    SetView(false);
}

void UI_Reward_Card_Manager::RemoveRewardCards() {
    RewardViews::ReturnViews(rewardCardList);
}

void UI_Reward_Card_Manager::ClearRewardCardManager() {
    GameManager::isRewardSelectMode = false;
}
