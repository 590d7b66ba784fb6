/*
 * Shows how a battle ended and closes it. The viewResult hook leads to ViewResult, whose routine
 * either opens the game-over screen or plays the victory: banner, confetti, rewards, then the OK
 * button. ShowReward fills rewardList through MakeItem, and ClickOK later reads the same list to
 * decide whether to ask the player first. Both ways out of ClickOK end in ClearBattleResult, which
 * empties the list, hides the view and hands over to Battle_Manager.
 */
#include "game/battle_ui/UI_Battle_Result_Manager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/RewardPrompt.h"
#include "game/battle_ui/UI_EquipCard.h"
#include "game/battle_ui/UI_GameOver.h"
#include "game/battle_ui/UI_Reward_Card_Manager.h"
#include "game/battle_ui/UI_Reward_EquipCard_Manager.h"
#include "game/battle_ui/UI_Reward_Item.h"
#include "game/common/BGM_Manager.h"
#include "game/common/GameManager.h"
#include "game/common/WorldHooks.h"
#include "game/data/DataManager.h"
#include "game/data/RewardData_Manager.h"
#include "game/data/TileEventData_Manager.h"
#include "game/text/FontManager.h"
#include "game/text/StringData_Manager.h"

void UI_Battle_Result_Manager::OnCreate() {
    if (!instance) instance = this;
    SetView(false);
    engine::Ref<UI_Battle_Result_Manager> self(this);
    // The hook outlives this call, so it keeps a Ref and does nothing once the component is gone.
    BattleHooks::viewResult = [self](bool isWin) {
        if (self) self->ViewResult(isWin);
    };
}

void UI_Battle_Result_Manager::OnDestroy() {
    if (instance.Get() == this) BattleHooks::viewResult = nullptr;
}

// Not symmetrical: true shows only the panel and its backdrop, while false also hides the banners,
// confetti and OK button. The victory routine turns those on one at a time, so a new result starts
// from a bare panel.
void UI_Battle_Result_Manager::SetView(bool value) {
    if (engine::Panel* panel = panel_Main.Get()) panel->GetObject().SetActive(value);
    if (engine::Object* back = OBJ_Back.Get()) back->SetActive(value);
    if (value) return;
    if (engine::Widget* w = widget_Defeat.Get()) w->GetObject().SetActive(false);
    if (engine::Widget* w = widget_Victory.Get()) w->GetObject().SetActive(false);
    for (const auto& fx : Fx_ConfettiBlastList) {
        if (engine::Object* o = fx.Get()) o->SetActive(false);
    }
    if (engine::Widget* w = widget_ButtonOK.Get()) w->GetObject().SetActive(false);
}

void UI_Battle_Result_Manager::ViewResult(bool isWin) {
    if (BGM_Manager* bgm = BGM_Manager::instance.Get()) {
        if (engine::AudioSource* music = bgm->audioSource.Get()) music->Stop();
    }
    // Set before the routine starts, because CoroutineViewResult reads it to choose its branch.
    isVictory = isWin;
    SetView(true);
    StartRoutine(CoroutineViewResult());
}

engine::Routine UI_Battle_Result_Manager::CoroutineViewResult() {
    if (isVictory) {
        co_await ShowVictory();
    } else if (UI_GameOver* gameOver = UI_GameOver::instance.Get()) {
        // The panel and its backdrop stay under the game-over screen.
        gameOver->ShowGameOver();
    } else {
        engine::Log::Error("UI_Battle_Result_Manager: a lost battle and no game-over screen");
    }
}

// The waits set the pace: after 0.5 seconds the banner rises from y -100 to 80 in 0.5 seconds, and
// 1 second after it started it moves on to 195 while shrinking to half size, which leaves the
// space below for the rewards. The OK button comes last, so it cannot be pressed before the items
// have been dealt.
engine::Routine UI_Battle_Result_Manager::ShowVictory() {
    co_await engine::Wait::Seconds(0.5f);
    // Started without co_await, so the confetti bursts go on beside the banner instead of holding
    // it up.
    StartRoutine(ShowConfettiBlastList());
    engine::Widget* banner = widget_Victory.Get();
    if (banner) {
        engine::Transform& t = banner->GetObject().transform;
        t.localScale = {1, 1, 1};
        t.localPosition = {0, -100, 0};
        banner->GetObject().SetActive(true);
        engine::Tween::MoveLocalY(t, 80, 0.5f);
    }
    co_await engine::Wait::Seconds(1.f);
    // Fetched again because the banner may have been destroyed during the wait; the old pointer
    // must not be used across it.
    if ((banner = widget_Victory.Get())) {
        engine::Transform& t = banner->GetObject().transform;
        engine::Tween::MoveLocalY(t, 195, 0.3f).SetEase(engine::Ease::OutCubic);
        engine::Tween::Scale(t, 0.5f, 0.3f).SetEase(engine::Ease::OutCubic);
    }
    co_await engine::Wait::Seconds(0.5f);
    co_await ShowReward();
    co_await engine::Wait::Seconds(0.5f);
    SetButtonOK();
}

// The bursts go off in list order, 0.1 to 0.3 seconds apart. The list is indexed and its size read
// again after each wait, so no iterator is held across one.
engine::Routine UI_Battle_Result_Manager::ShowConfettiBlastList() {
    for (size_t i = 0; i < Fx_ConfettiBlastList.size(); ++i) {
        if (engine::Object* fx = Fx_ConfettiBlastList[i].Get()) fx->SetActive(true);
        co_await engine::Wait::Seconds(engine::Random::Range(0.1f, 0.3f));
    }
}

// Adds an empty reward item under the grid, or under this object when there is no grid, and
// appends it to rewardList. The order of calls is thus the order in which the items appear and are
// later granted. The template must carry a UI_Reward_Item, since callers initialise the result at
// once.
UI_Reward_Item* UI_Battle_Result_Manager::MakeItem() {
    engine::Grid* grid = grid_Reward.Get();
    engine::Object* parent = grid ? &grid->GetObject() : &GetObject();
    engine::Object* o = engine::Templates::Instantiate(template_Reward_Item, parent);
    o->SetActive(true);
    auto* item = o->GetComponent<UI_Reward_Item>();
    rewardList.push_back(item);
    return item;
}

// Builds all items first, then reveals them one by one. A boss tile with gold and a row value
// above 0 gives four: the gold, a card choice from the tile's reward row, a second one from
// EliteRewardIndex, and equipment. An elite tile gives the first three, and with no tile event
// only the gold can appear.
engine::Routine UI_Battle_Result_Manager::ShowReward() {
    int rewardGold = 0;
    if (Battle_Manager* battle = Battle_Manager::instance.Get()) rewardGold = battle->battleStatus.rewardGold;
    std::optional<KelmDefine::TileEventType> tileEvent = WorldHooks::selectTileEvent();

    if (rewardGold > 0) MakeItem()->InitGold(rewardGold, true);
    if (tileEvent) {
        const TileEventData& row = DataManager::TileEventData_Manager().GetTileEventData(*tileEvent);
        if (row.value > 0)
            MakeItem()->InitCard(DataManager::RewardData_Manager().GetRewardData(row.value), true);
        bool elite = TileEventData_Manager::IsEnemyElite(*tileEvent);
        bool boss = TileEventData_Manager::IsEnemyBoss(*tileEvent);
        if (elite || boss)
            MakeItem()->InitCard(DataManager::RewardData_Manager().GetRewardData(EliteRewardIndex), true);
        if (boss) MakeItem()->InitEquipCard(true);
    }

    // Laid out once all items exist, so none shifts while the others are being revealed.
    if (engine::Grid* grid = grid_Reward.Get()) {
        grid->SetEnabled(true);
        grid->Reposition();
    }
    // Copied: the list is not changed while the items grow in, but an item may be gone.
    std::vector<engine::Ref<UI_Reward_Item>> items = rewardList;
    for (const auto& ref : items) {
        UI_Reward_Item* item = ref.Get();
        if (!item) continue;
        if (FontManager* fonts = fontManager.Get()) fonts->ChangeFont(item->GetObject());
        item->GetAni();
        co_await engine::Wait::Seconds(0.3f);
    }
}

void UI_Battle_Result_Manager::SetButtonOK() {
    if (engine::Label* l = label_ButtonOK.Get())
        l->SetText(
            DataManager::StringData_Manager().GetString(KelmDefine::StringType::UI, OKTextIndex, nullptr));
    if (engine::Widget* w = widget_ButtonOK.Get()) {
        w->GetObject().SetActive(true);
        w->SetAlpha(1);
    }
}

// One untaken item is enough to ask before closing. With all of them taken, or with an empty list,
// the result closes at once.
void UI_Battle_Result_Manager::ClickOK() {
    bool untaken = false;
    for (const auto& ref : rewardList) {
        if (UI_Reward_Item* item = ref.Get(); item && item->IsUntaken()) untaken = true;
    }
    if (!untaken) {
        ClearBattleResult();
        return;
    }
    // The answer comes later, so the callback checks that this panel still exists. The clean-up
    // runs only from that callback; until then the result stays open.
    engine::Ref<UI_Battle_Result_Manager> self(this);
    RewardPrompt::AskYesNo("NoneRewardCard", [self] {
        if (self) self->ClearBattleResultNoneRewardCard();
    });
}

// The way out when the player gives up what is left. The open offers are removed before
// ClearBattleResult goes through the items.
void UI_Battle_Result_Manager::ClearBattleResultNoneRewardCard() {
    if (UI_Reward_Card_Manager* cards = UI_Reward_Card_Manager::instance.Get()) cards->RemoveRewardCards();
    // The equipment panel keeps its views between openings; an offer left behind must not come
    // back as the next boss's offer.
    if (UI_Reward_EquipCard_Manager* equips = UI_Reward_EquipCard_Manager::instance.Get()) {
        equips->RemoveRewardCards();
        equips->ClearRewardCardManager();
    }
    GameManager::isRewardSelectMode = false;
    ClearBattleResult();
}

// Grants and removes the items from front to back. An entry whose item is already gone is erased
// as well, so the loop always ends.
void UI_Battle_Result_Manager::ClearBattleResult() {
    while (!rewardList.empty()) {
        if (UI_Reward_Item* item = rewardList.front().Get()) {
            // Called while the item still holds its card faces. These are then pushed back and the
            // item's references to them emptied before the item itself is destroyed.
            item->GetReward();
            if (Card* face = item->card.Get()) face->PushObject();
            if (UI_EquipCard* face = item->equipCard.Get()) face->PushObject();
            item->card = nullptr;
            item->equipCard = nullptr;
            engine::Object::Destroy(&item->GetObject());
        }
        rewardList.erase(rewardList.begin());
    }
    // The list is empty and the view hidden before the battle cleans up, so nothing of this result
    // is left for the next one.
    SetView(false);
    if (Battle_Manager* battle = Battle_Manager::instance.Get())
        battle->ClearBattleManager();
    else
        engine::Log::Error("UI_Battle_Result_Manager: no battle to clean up after the result");
}
