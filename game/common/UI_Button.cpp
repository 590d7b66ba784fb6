#include "game/common/UI_Button.h"

#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"

void UI_Button::InitActive(bool value) {
    if (engine::SpriteWidget* sprite = sprite_Button.Get())
        sprite->spriteName = value ? activeSpriteName : InactiveSpriteName;
    if (engine::Label* label = label_Comment.Get())
        label->color = UIData::SetColor(value ? activeLabelColor : inactiveLabelColor);
}
