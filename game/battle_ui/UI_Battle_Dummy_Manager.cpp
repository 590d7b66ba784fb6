#include "game/battle_ui/UI_Battle_Dummy_Manager.h"

#include "engine/core/Object.h"
#include "engine/ui/Panel.h"
#include "game/battle_ui/UI_Battle_DummyCard.h"

void UI_Battle_Dummy_Manager::OnCreate() {
    if (!instance) instance = this;
    if (auto* p = panel_DummyMain.Get()) p->GetObject().SetActive(false);
    if (auto* p = panel_SelectCard.Get()) p->GetObject().SetActive(false);
}

void UI_Battle_Dummy_Manager::Active(DummyType dummyType, bool selectMode,
                                     UI_CardDetail_Manager::SelectType selectType) {
    isSelectMode = selectMode;
    (void)selectType;
    selectDummyType = dummyType;
    isActive = true;
}

engine::Routine UI_Battle_Dummy_Manager::Init() {
    co_return;
}

void UI_Battle_Dummy_Manager::InitShowCard() {}

void UI_Battle_Dummy_Manager::AddCard(std::shared_ptr<BattleCard> battleCard) {
    (void)battleCard;
}

void UI_Battle_Dummy_Manager::AddCardEmpty() {}

void UI_Battle_Dummy_Manager::RemoveDummyCards() {
    DummyCardList.clear();
}

void UI_Battle_Dummy_Manager::ClickCard(std::shared_ptr<BattleCard> battleCard) {
    selectBattleCard = std::move(battleCard);
}

void UI_Battle_Dummy_Manager::ClickSelectOK() {
    isSelect = true;
    ClickClose();
}

void UI_Battle_Dummy_Manager::ClickClose() {
    RemoveDummyCards();
    isActive = false;
}

void UI_Battle_Dummy_Manager::ClickSelectCardBack() {
    selectBattleCard = nullptr;
}

void UI_Battle_Dummy_Manager::AddPopupList() {}
