#pragma once
// The enemies' portrait rows, one per enemy slot.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/battle_ui/UI_Enemy_TargetIcons.h"
#include "game/data/GameReset.h"

class UI_Battle_TargetIcon_Manager : public engine::Component {
public:
    static inline engine::Ref<UI_Battle_TargetIcon_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    engine::Ref<engine::Object> OBJ_targetIconParent;
    std::vector<engine::Ref<UI_Enemy_TargetIcons>> enemy_TargetIconList;

    void OnCreate() override;
    void OnDestroy() override;
    void SetTargetIconActive(bool value);

    // The row of an enemy slot, or nullptr (no manager, or no row for that slot).
    static UI_Enemy_TargetIcons* Icons(int spawnIndex);
};
