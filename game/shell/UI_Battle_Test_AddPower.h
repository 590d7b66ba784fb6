#pragma once
// Shows any power by INDEX, says whether any action grants it, and gives it to the hero in battle.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/battle_ui/ActionDesc.h"

namespace engine {
class Label;
class SpriteWidget;
} // namespace engine

class UI_Battle_Test_AddPower : public engine::Component {
public:
    engine::Ref<engine::SpriteWidget> sprite_Icon;
    engine::Ref<engine::Label> label_Name;
    engine::Ref<engine::Label> label_Desc;
    engine::Ref<engine::Label> label_Index;
    ActionDesc actionDesc;
    int powerIndex = 0;

    static constexpr engine::Color UsedColor{1, 1, 1, 1};
    static constexpr engine::Color UnusedColor{0.55f, 0.55f, 0.55f, 1};

    void ClickPlus();
    void ClickMinus();
    void UpdatePowerIndex();
    void UpdatePower();
    void ClickAddPower();
    void ClickClose();

    // Whether any action row of type Power names the power as its first value.
    static bool IsGranted(int powerIndex);
};
