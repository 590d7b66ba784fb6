/*
 * A tap opens the detail window on the held item, and does nothing if card or window is missing.
 */
#include "game/battle_ui/UI_DummyEquipCard.h"

#include "game/battle_ui/UI_EquipCard.h"
#include "game/battle_ui/UI_EquipCardDetail_Manager.h"

void UI_DummyEquipCard::ClickMe() {
    UI_EquipCard* held = card.Get();
    UI_EquipCardDetail_Manager* window = UI_EquipCardDetail_Manager::instance.Get();
    if (!held || !window) return;
    window->Init(held->equipData, false);
}
