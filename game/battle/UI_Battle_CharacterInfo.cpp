/*
 * Passes a tap on to the linked drop zone when one is set.
 */
#include "game/battle/UI_Battle_CharacterInfo.h"

#include "game/battle/UI_Battle_Character_Card_DropZone.h"

void UI_Battle_CharacterInfo::ClickMe() {
    if (auto* zone = UI_Battle_Character_Card_DropZone.Get()) zone->ShowBuffDesc();
}
