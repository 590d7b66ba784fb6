/*
 * Tints a hand switch and turns its collider on or off with it, so a grey switch takes no touch.
 */
#include "game/world/UI_Hand.h"

#include "engine/ui/SpriteWidget.h"
#include "engine/world/Collider.h"
#include "game/world/UI_InventorySlot.h"

void UI_Hand::SetActive(bool value) {
    if (engine::SpriteWidget* s = sprite_Main.Get())
        s->color = value ? UI_InventoryColors::Active : UI_InventoryColors::Inactive;
    if (engine::Collider* c = boxCollider.Get()) c->SetEnabled(value);
}
