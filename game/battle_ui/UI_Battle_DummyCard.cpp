/*
 * Passes a click on a pile cell to the viewer, with the cell's record.
 */
#include "game/battle_ui/UI_Battle_DummyCard.h"

#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_Battle_Dummy_Manager.h"

void UI_Battle_DummyCard::ClickMe() {
    if (!card) return;
    if (UI_Battle_Dummy_Manager* viewer = UI_Battle_Dummy_Manager::instance.Get())
        viewer->ClickCard(battleCard);
}
