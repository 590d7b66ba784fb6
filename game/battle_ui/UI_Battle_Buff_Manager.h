#pragma once
// The pools of power icons and added-power pop-ups.
#include "engine/core/Ref.h"
#include "game/common/PoolObjectManager.h"
#include "game/data/GameReset.h"

class UI_Battle_Buff_Manager : public PoolObjectManager {
public:
    static inline engine::Ref<UI_Battle_Buff_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    // Pool slots, in the order of ObjectList.
    enum PoolSlot : int { PoolBuff, PoolAddPower, PoolSlotCount };

    void OnCreate() override;
    void OnDestroy() override;
};
