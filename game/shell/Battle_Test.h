#pragma once
// The battle screen's developer panel: the power test window.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/data/GameReset.h"

class Battle_Test : public engine::Component {
public:
    // Set by the first one created while empty.
    static inline engine::Ref<Battle_Test> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    engine::Ref<engine::Object> transform_Test; // off when created
    std::string Template_AddPowerTest;

    void OnCreate() override;

    void ClickAddPower();
    void ClickBattleWin() {}
    void ClickBattleLose() {}
};
