#pragma once
// The pool of damage numbers (slot 0); ObjectParent is the HUD layer under the UI camera.
#include "engine/core/Ref.h"
#include "game/common/PoolObjectManager.h"

class UI_DamageHUD_Manager : public PoolObjectManager {
public:
    static inline engine::Ref<UI_DamageHUD_Manager> instance;

    void OnCreate() override;
    void OnDestroy() override;
};
