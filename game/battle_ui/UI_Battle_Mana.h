#pragma once
// The mana counter of the battle HUD: "current/max".
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Label;
}

class UI_Battle_Mana : public engine::Component {
public:
    engine::Ref<engine::Label> label_Mana;

    void UpdateMana();
};
