/*
 * Copies the battle's mana into the label only when called; it does not poll.
 */
#include "game/battle_ui/UI_Battle_Mana.h"

#include <string>

#include "engine/ui/Label.h"
#include "game/battle/Battle_Manager.h"

void UI_Battle_Mana::UpdateMana() {
    engine::Label* label = label_Mana.Get();
    if (!label) return;
    Battle_Manager* battle = Battle_Manager::instance.Get();
    // With no battle, the label reads 0/0.
    int current = battle ? battle->current_Mana : 0;
    int max = battle ? battle->max_Mana : 0;
    label->SetText(std::to_string(current) + "/" + std::to_string(max));
}
