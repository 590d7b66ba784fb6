#pragma once
// A pooled battle or world effect: hangs under a fighter (mirrored for enemies) and returns to its
// pool by itself.
#include "engine/core/Object.h"
#include "game/common/PoolableObject.h"

class BattleFX : public PoolableObject {
public:
    static constexpr float LifeSeconds = 2.f;

    void Init(engine::Object* transform_parent, bool isEnemy);
    void PushDelay(float delay);
    engine::Routine CoroutinePush(float delay);
    // Effects still playing under `holder` go back to their pool now: called before the holder
    // is destroyed, so they are not destroyed with it (and made anew by the pool).
    static void ReturnAllUnder(engine::Object& holder);
};
