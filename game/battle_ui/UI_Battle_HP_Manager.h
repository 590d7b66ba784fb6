#pragma once
// The pool of HP bars (slot 0); ObjectParent is the HP-bar layer.
#include "engine/core/Ref.h"
#include "game/common/PoolObjectManager.h"

class UI_Battle_HP_Manager : public PoolObjectManager {
public:
    static inline engine::Ref<UI_Battle_HP_Manager> instance;

    void OnCreate() override;
    void OnDestroy() override;
};
