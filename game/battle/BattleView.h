#pragma once
// Where a point of the battle field shows on the widget layer: through the battle camera to the
// viewport and back through the UI camera, at z 0. Without either camera the point is kept.
#include "engine/math/Vector.h"

class BattleView {
public:
    static engine::Vec3 ToUI(engine::Vec3 worldPoint);
};
