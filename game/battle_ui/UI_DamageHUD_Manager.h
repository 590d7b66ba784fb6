#pragma once
// The pool of damage numbers; ObjectParent is the HUD layer under the UI camera.
#include "engine/core/Ref.h"
#include "game/common/PoolObjectManager.h"
#include "game/data/GameReset.h"

class UI_DamageHUD_Manager : public PoolObjectManager {
public:
    static inline engine::Ref<UI_DamageHUD_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    // Pool slots, in the order of ObjectList.
    enum PoolSlot : int { PoolDamageHUD, PoolSlotCount };

    void OnCreate() override;
    void OnDestroy() override;
};
