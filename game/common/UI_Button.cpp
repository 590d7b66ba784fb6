#include "game/common/UI_Button.h"

#include <algorithm>

#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"

void UI_Button::InitActive(bool value) {
    if (engine::SpriteWidget* sprite = sprite_Button.Get()) {
        // Room for either look's name at the first call, so switching looks later builds no string.
        sprite->spriteName.reserve(std::max(activeSpriteName.size(), InactiveSpriteName.size()));
        sprite->spriteName = value ? activeSpriteName : InactiveSpriteName;
    }
    if (engine::Label* label = label_Comment.Get())
        label->color = UIData::SetColor(value ? activeLabelColor : inactiveLabelColor);
}
