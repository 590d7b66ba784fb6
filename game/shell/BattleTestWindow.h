#pragma once
// Starts a battle against an enemy group, or one enemy alone, by INDEX.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Label;
}

class BattleTestWindow : public engine::Component {
public:
    // The tile-click block the window holds while open.
    static constexpr const char* ClickBlocker = "BattleTest";

    engine::Ref<engine::Label> label_Group; // enemy group INDEX
    engine::Ref<engine::Label> label_Enemy; // enemy INDEX

    void OnStart() override;

    void ClickPlus_Group();
    void ClickMinus_Group();
    void ClickPlus_Enemy();
    void ClickMinus_Enemy();
    void ClickBattleStart();
    void ClickBattleSingle();
    void ClickClose();
};
