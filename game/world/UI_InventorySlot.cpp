/*
 * Tints a position's icon and switches its collider to match; an empty reference to either is
 * skipped.
 */
#include "game/world/UI_InventorySlot.h"

#include "engine/ui/SpriteWidget.h"
#include "engine/world/Collider.h"

void UI_InventorySlot::SetActive(bool value) {
    if (engine::SpriteWidget* s = sprite_Icon.Get())
        s->color = value ? UI_InventoryColors::Active : UI_InventoryColors::Inactive;
    if (engine::Collider* c = boxCollider.Get()) c->SetEnabled(value);
}
