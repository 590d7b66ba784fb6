/*
 * Shows one card in a window and sends the select button to the BattleUIHooks callback chosen by
 * selectType. Init opens the window and refills the face and its pop-ups, but leaves selectType
 * alone, so the opener has to set it separately. Both ways out end in Click_ButtonCancel, which
 * hides the window and puts the pop-ups away.
 */
#include "game/battle_ui/UI_CardDetail_Manager.h"

#include "engine/core/Object.h"
#include "engine/ui/Panel.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_KeywordDesc_Manager.h"

namespace {

UI_KeywordDesc_Manager* Keywords(const engine::Ref<Card>& card) {
    Card* face = card.Get();
    return face ? face->actionDesc.UI_KeywordDesc_Manager.Get() : nullptr;
}

} // namespace

void UI_CardDetail_Manager::OnCreate() {
    if (!instance) instance = this;
    SetVeiw(false);
}

void UI_CardDetail_Manager::SetVeiw(bool value) {
    if (engine::Panel* panel = panel_Main.Get()) panel->GetObject().SetActive(value);
}

void UI_CardDetail_Manager::Init(const BattleCard& battleCard, bool isSelect) {
    SetVeiw(true);
    if (Card* face = card.Get()) {
        // The last card's panels go first, because ShowKeyword only adds to the open ones.
        if (UI_KeywordDesc_Manager* m = Keywords(card)) m->DisShowKeyword();
        face->Init(battleCard);
        if (UI_KeywordDesc_Manager* m = Keywords(card)) m->ShowKeyword(false);
    }
    // Hidden buttons stay in place; at alpha 0 they take no touches.
    if (engine::Widget* buttons = Widget_Buttons.Get()) buttons->SetAlpha(isSelect ? 1 : 0);
}

void UI_CardDetail_Manager::Click_ButtonSelect() {
    switch (selectType) {
    case SelectType::Remove:
        BattleUIHooks::shopRemoveCard();
        break;
    case SelectType::Reward:
        BattleUIHooks::rewardCardSelectOK();
        break;
    case SelectType::Dummy:
        BattleUIHooks::dummyConfirmSelect();
        break;
    case SelectType::Select:
        // Viewing only: the window stays open.
        return;
    }
    // Closing comes after the callback, so the hook runs while the window is still open.
    Click_ButtonCancel();
}

void UI_CardDetail_Manager::Click_ButtonCancel() {
    SetVeiw(false);
    if (UI_KeywordDesc_Manager* m = Keywords(card)) m->DisShowKeyword();
}

void UI_CardDetail_Manager::ClickSelectCardBack() {
    Click_ButtonCancel();
}
