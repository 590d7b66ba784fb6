/*
 * Colours the sprite on its own object; without one, nothing is changed.
 */
#include "game/text/SpriteInit.h"

#include "engine/core/Object.h"
#include "engine/ui/SpriteWidget.h"

void SpriteInit::OnCreate() {
    if (auto* sprite = GetObject().GetComponent<engine::SpriteWidget>())
        sprite->color = UIData::SetColor(spriteColor);
}
