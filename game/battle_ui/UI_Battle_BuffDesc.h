#pragma once
// A fighter's pop-up panel: a keyword panel with the power's icon on it.
#include "engine/core/Ref.h"
#include "game/battle_ui/UI_KeywordDesc.h"

namespace engine {
class SpriteWidget;
}

class UI_Battle_BuffDesc : public UI_KeywordDesc {
public:
    engine::Ref<engine::SpriteWidget> sprite_icon;
};
