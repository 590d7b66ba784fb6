/*
 * Runs the shared part of a reward choice, from showing the panel to leaving it. Open records the
 * mode, gold and callback; the derived panel places its offers with TakeOfferView and
 * LayOutOffers. Leaving goes through ClearRewardCardManager, which is virtual, so a derived panel
 * can drop its own state at the same point.
 */
#include "game/battle_ui/UI_Reward_Panel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "game/battle_ui/RewardPrompt.h"
#include "game/battle_ui/UI_Reward_Item.h"
#include "game/common/GameManager.h"
#include "game/data/DataManager.h"

void UI_Reward_Panel::SetView(bool value) {
    if (engine::Panel* panel = panel_RewardCard_Main.Get()) panel->GetObject().SetActive(value);
}

void UI_Reward_Panel::Open(UI_Reward_Item* item, int goldReward, Delegate_void finish) {
    GameManager::isRewardSelectMode = true;
    // Kept apart from the item reference, which can become empty while the panel is open. GetGold
    // then still knows it is in result mode and warns instead of paying as a tile would.
    resultMode_ = item != nullptr;
    // A tile's offer has no reward item, whatever an earlier result screen left linked.
    ui_Reward_Item = item;
    Func_Finish = std::move(finish);
    gold = goldReward;
    SetView(true);
}

engine::Object* UI_Reward_Panel::TakeOfferView() {
    engine::Object* o = PopObject(PoolOffer);
    o->SetActive(false);
    if (engine::Grid* grid = grid_RewardCards.Get()) o->SetParent(&grid->GetObject(), false);
    o->transform.localPosition = {0, 0, 0};
    o->transform.localScale = {1, 1, 1};
    return o;
}

void UI_Reward_Panel::LayOutOffers() {
    if (engine::Grid* grid = grid_RewardCards.Get()) {
        grid->SetEnabled(true);
        grid->Reposition();
    }
    if (engine::Label* l = label_Gold.Get()) l->SetText(std::to_string(gold));
}

void UI_Reward_Panel::ClickButtonBack() {
    if (resultMode_) {
        // The item can be opened again; the mode flag stays on so the world bar brings the panel
        // back.
        SetView(false);
        return;
    }
    // The prompt may be answered after this panel is gone; the captured reference is then empty
    // and the answer does nothing.
    engine::Ref<UI_Reward_Panel> self(this);
    RewardPrompt::AskYesNo("NoneRewardCard", [self] {
        if (self) self->NoRewardCard();
    });
}

void UI_Reward_Panel::ClickButtonGetGold() {
    engine::Ref<UI_Reward_Panel> self(this);
    RewardPrompt::AskYesNo("NoCardGetGold", [self] {
        if (self) self->GetGold();
    });
}

// With gold at 25, result mode turns the item into a reward of 25 that is paid later by its
// GetReward, while tile mode adds 25 immediately and then runs the callback.
void UI_Reward_Panel::GetGold() {
    RemoveRewardCards();
    // The panel's own amount, not the text it shows.
    if (resultMode_) {
        if (UI_Reward_Item* item = ui_Reward_Item.Get()) {
            item->InitGold(gold, true);
            item->GetAni();
        } else {
            engine::Log::Warning(std::string(PanelName()) + ": the reward item is gone; no gold taken");
        }
    } else {
        DataManager::playerData.UpdateMoney(gold);
        if (Func_Finish) Func_Finish();
    }
    Finish();
}

// Reached from the back button in tile mode only. The callback runs before the mode flag is
// cleared, so it still sees isRewardSelectMode set.
void UI_Reward_Panel::NoRewardCard() {
    SetView(false);
    RemoveRewardCards();
    if (Func_Finish) Func_Finish();
    ClearRewardCardManager();
}

void UI_Reward_Panel::ClearRewardCardManager() {
    GameManager::isRewardSelectMode = false;
}

void UI_Reward_Panel::Finish() {
    ClearRewardCardManager();
    SetView(false);
}
