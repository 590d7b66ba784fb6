#pragma once
// The pool of HP bars; ObjectParent is the HP-bar layer.
#include "engine/core/Ref.h"
#include "game/common/PoolObjectManager.h"
#include "game/data/GameReset.h"

class UI_Battle_HP_Manager : public PoolObjectManager {
public:
    static inline engine::Ref<UI_Battle_HP_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    // Pool slots, in the order of ObjectList.
    enum PoolSlot : int { PoolHPBar, PoolSlotCount };

    void OnCreate() override;
    void OnDestroy() override;
};
