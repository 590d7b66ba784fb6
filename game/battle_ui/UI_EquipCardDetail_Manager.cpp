/*
 * Shows one equipment item in a window and passes a confirmed choice to the reward hook. Init
 * replaces the face and its pop-ups, and both ways out end in Click_ButtonCancel.
 */
#include "game/battle_ui/UI_EquipCardDetail_Manager.h"

#include "engine/core/Object.h"
#include "engine/ui/Panel.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/UI_EquipCard.h"
#include "game/battle_ui/UI_KeywordDesc_Manager.h"

namespace {

UI_KeywordDesc_Manager* Keywords(const engine::Ref<UI_EquipCard>& card) {
    UI_EquipCard* face = card.Get();
    return face ? face->actionDesc.UI_KeywordDesc_Manager.Get() : nullptr;
}

} // namespace

void UI_EquipCardDetail_Manager::OnCreate() {
    if (!instance) instance = this;
    SetVeiw(false);
}

void UI_EquipCardDetail_Manager::SetVeiw(bool value) {
    if (engine::Panel* panel = panel_Main.Get()) panel->GetObject().SetActive(value);
}

void UI_EquipCardDetail_Manager::Init(const EquipData& equipData, bool isSelect) {
    SetVeiw(true);
    if (UI_EquipCard* face = equipCard.Get()) {
        // The order counts: the old panels go back to the pool, Init rebuilds the keyword entries,
        // and ShowKeyword then makes panels from the new ones.
        if (UI_KeywordDesc_Manager* m = Keywords(equipCard)) m->DisShowKeyword();
        face->Init(equipData);
        if (UI_KeywordDesc_Manager* m = Keywords(equipCard)) m->ShowKeyword(false);
    }
    // The buttons are hidden by alpha when the item is only viewed.
    if (engine::Widget* buttons = Widget_Buttons.Get()) buttons->SetAlpha(isSelect ? 1 : 0);
}

void UI_EquipCardDetail_Manager::Click_ButtonSelect() {
    // The hook runs before the window closes.
    BattleUIHooks::rewardEquipSelectOK();
    Click_ButtonCancel();
}

void UI_EquipCardDetail_Manager::Click_ButtonCancel() {
    SetVeiw(false);
    if (UI_KeywordDesc_Manager* m = Keywords(equipCard)) m->DisShowKeyword();
}

void UI_EquipCardDetail_Manager::ClickSelectCardBack() {
    Click_ButtonCancel();
}
