#include "game/battle_ui/UI_Battle_CardSelect_Manager.h"

#include "engine/core/Object.h"
#include "game/battle/Action.h"
#include "game/battle/UI_Battle_Card.h"
#include "game/common/UI_Button.h"

void UI_Battle_CardSelect_Manager::OnCreate() {
    if (!instance) instance = this;
    if (auto* main = OBJ_Main.Get()) main->SetActive(false);
    selectType = SelectType::None;
    if (auto* ok = button_OK.Get()) ok->InitActive(false);
    isSelect = false;
}

int UI_Battle_CardSelect_Manager::CheckSelectAble(const Action& action) const {
    (void)action;
    return 0;
}

void UI_Battle_CardSelect_Manager::Init(SelectType sType, std::shared_ptr<const ActionData> actionData) {
    currentActionData = std::move(actionData);
    selectType = sType;
}

engine::Routine UI_Battle_CardSelect_Manager::CoroutineSelectCard() {
    engine::Ref<UI_Battle_CardSelect_Manager> self(this);
    co_await engine::Wait::Until([self] { return !self || self->isSelectComplete; });
    if (!self) co_return;
    self->Reset();
    self->currentActionData = nullptr;
}

void UI_Battle_CardSelect_Manager::Reset() {
    if (auto* main = OBJ_Main.Get()) main->SetActive(false);
    selectType = SelectType::None;
}

void UI_Battle_CardSelect_Manager::UpdateLabelCount() {}

void UI_Battle_CardSelect_Manager::ClickOK() {
    if (static_cast<int>(selectCardList.size()) == selectCount) isSelectComplete = true;
}

void UI_Battle_CardSelect_Manager::SetSelectDropZone() {}

void UI_Battle_CardSelect_Manager::GetSelectDropZone(const UI_Battle_Card& card) {
    (void)card;
}

bool UI_Battle_CardSelect_Manager::DropHandCard(UI_Battle_Card& card) {
    (void)card;
    return false;
}
