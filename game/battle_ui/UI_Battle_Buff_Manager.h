#pragma once
// The pools of power icons (slot 0) and added-power pop-ups (slot 1).
#include "engine/core/Ref.h"
#include "game/common/PoolObjectManager.h"

class UI_Battle_Buff_Manager : public PoolObjectManager {
public:
    static inline engine::Ref<UI_Battle_Buff_Manager> instance;

    void OnCreate() override;
    void OnDestroy() override;
};
