#pragma once
// Where a point of the battle field shows on the widget layer: through the battle camera to the
// viewport and back through the UI camera, at z 0. Without either camera the point is kept.
#include "engine/math/Vector.h"

class PoolObjectManager;
namespace engine {
class Object;
}

class BattleView {
public:
    static engine::Vec3 ToUI(engine::Vec3 worldPoint);
    // A view of a pool slot, already out of its pool node (under the pool's ObjectParent, or the
    // pool itself): a view left in its node would be handed out again by the next take.
    static engine::Object* Take(PoolObjectManager& pool, int slot);
};
