#include "game/battle_ui/UI_Reward_EquipCard_Manager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/RewardPrompt.h"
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
    engine::Ref<UI_Reward_EquipCard_Manager> self(this);
    BattleUIHooks::rewardEquipSelectOK = [self] {
        if (self) self->ClickSelectOK();
    };
}

void UI_Reward_EquipCard_Manager::OnDestroy() {
    if (instance.Get() == this) BattleUIHooks::rewardEquipSelectOK = nullptr;
}

void UI_Reward_EquipCard_Manager::SetView(bool value) {
    if (engine::Panel* panel = panel_RewardCard_Main.Get()) panel->GetObject().SetActive(value);
}

void UI_Reward_EquipCard_Manager::Init(int goldReward, UI_Reward_Item& ui_Reward) {
    GameManager::isRewardSelectMode = true;
    resultMode_ = true;
    // The card panel rebuilds its views from its item at every opening; the ones a back left there
    // go now, so the world bar's return brings back this panel, the one last open.
    if (UI_Reward_Card_Manager* cards = UI_Reward_Card_Manager::instance.Get()) cards->RemoveRewardCards();
    ui_Reward_Item = &ui_Reward;
    Func_Finish = nullptr;
    gold = goldReward;
    SetView(true);
    if (UI_CardDetail_Manager* detail = UI_CardDetail_Manager::instance.Get())
        detail->selectType = UI_CardDetail_Manager::SelectType::Reward;
    if (!isReadyRewardCards) ShowRewardCard(ui_Reward.rewardIndexList);
}

void UI_Reward_EquipCard_Manager::Init(const std::vector<int>& rewardCardIndexList, int goldReward,
                                       Delegate_void delegate_Void) {
    resultMode_ = false;
    ui_Reward_Item = nullptr;
    Func_Finish = std::move(delegate_Void);
    GameManager::isRewardSelectMode = true;
    gold = goldReward;
    SetView(true);
    RemoveRewardCards();
    ShowRewardCard(rewardCardIndexList);
}

void UI_Reward_EquipCard_Manager::ShowRewardCard(const std::vector<int>& list) {
    engine::Grid* grid = grid_RewardCards.Get();
    for (int equipIndex : list) {
        engine::Object* o = PopObject(0);
        o->SetActive(false);
        if (grid) o->SetParent(&grid->GetObject(), false);
        o->transform.localPosition = {0, 0, 0};
        o->transform.localScale = {1, 1, 1};
        auto* view = o->GetComponent<UI_RewardEquipCard>();
        view->Init(DataManager::EquipData_Manager().GetEquipData(equipIndex));
        if (view->widget_myWidget) view->widget_myWidget->SetAlpha(0);
        rewardCardList.push_back(view);
        o->SetActive(true);
    }
    isReadyRewardCards = true;
    if (grid) {
        grid->SetEnabled(true);
        grid->Reposition();
    }
    if (engine::Label* l = label_Gold.Get()) l->SetText(std::to_string(gold));
    StartRoutine(Alignment());
}

engine::Routine UI_Reward_EquipCard_Manager::Alignment() {
    co_await engine::Wait::Seconds(0.1f);
    RewardViews::FanOut(rewardCardList);
}

void UI_Reward_EquipCard_Manager::ClickCard(const EquipData& equipData) {
    selectEquipData = equipData;
    UI_EquipCardDetail_Manager* detail = UI_EquipCardDetail_Manager::instance.Get();
    if (!detail) {
        engine::Log::Error("UI_Reward_EquipCard_Manager: no equipment detail window to show the item in");
        return;
    }
    detail->Init(equipData, true);
}

void UI_Reward_EquipCard_Manager::ClickSelectOK() {
    RemoveRewardCards();
    if (resultMode_) {
        if (UI_Reward_Item* item = ui_Reward_Item.Get())
            item->InitGetEquipCard(selectEquipData);
        else
            engine::Log::Warning("UI_Reward_EquipCard_Manager: the reward item is gone; nothing taken");
    } else {
        // No screen opens this panel for a tile; owning the item at once is what the result
        // screen does too.
        DataManager::playerData.AddHaveEquip(selectEquipData.index);
        if (Func_Finish) Func_Finish();
    }
    Finish();
}

void UI_Reward_EquipCard_Manager::ClickButtonBack() {
    if (resultMode_) {
        // The views stay for the next opening of the same item.
        SetView(false);
        return;
    }
    engine::Ref<UI_Reward_EquipCard_Manager> self(this);
    RewardPrompt::AskYesNo("NoneRewardCard", [self] {
        if (self) self->NoRewardCard();
    });
}

void UI_Reward_EquipCard_Manager::ClickButtonGetGold() {
    engine::Ref<UI_Reward_EquipCard_Manager> self(this);
    RewardPrompt::AskYesNo("NoCardGetGold", [self] {
        if (self) self->GetGold();
    });
}

void UI_Reward_EquipCard_Manager::GetGold() {
    RemoveRewardCards();
    // The panel's own amount, not the text it shows.
    RewardViews::GiveGold(resultMode_, ui_Reward_Item.Get(), gold, Func_Finish,
                          "UI_Reward_EquipCard_Manager");
    Finish();
}

void UI_Reward_EquipCard_Manager::NoRewardCard() {
    SetView(false);
    RemoveRewardCards();
    if (Func_Finish) Func_Finish();
    ClearRewardCardManager();
}

void UI_Reward_EquipCard_Manager::Finish() {
    ClearRewardCardManager();
    SetView(false);
}

void UI_Reward_EquipCard_Manager::RemoveRewardCards() {
    RewardViews::ReturnViews(rewardCardList);
}

void UI_Reward_EquipCard_Manager::ClearRewardCardManager() {
    GameManager::isRewardSelectMode = false;
    isReadyRewardCards = false;
}
