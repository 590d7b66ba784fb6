#pragma once
// The world map's developer panel: a battle test window, a card test window, and all equipment.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/data/GameReset.h"

class World_Test : public engine::Component {
public:
    // Set by the first one created while empty.
    static inline engine::Ref<World_Test> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    engine::Ref<engine::Object> transform_Test; // parent of the test windows; off when created
    std::string Template_BattleTestWindow;
    engine::Ref<engine::Object> OBJ_BattleTestWindow;
    std::string Template_TestGetCard;

    void OnCreate() override;

    void ClickButtonTestBattle();
    void ClickButtonGetCard();
    void ClickButtonGetEquip();
    // Leaves the main scene for the test set-up screen, which comes back through the loading scene.
    void ClickTestSetting();
    // Shows or hides the developer panel (the strip's own toggle).
    void ClickTest();
};
