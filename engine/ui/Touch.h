#pragma once
// One finger or mouse button from press to release. Ids: mouse buttons -1 (left), -2 (right),
// -3 (middle); fingers 0 and up. Positions are screen pixels, origin bottom-left, y up.
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

class Object;

struct Touch {
    int id = 0;
    bool down = false;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;               // movement during this frame
    Vec2 totalDelta;          // movement since the press
    bool dragStarted = false; // moved past the drag threshold since the press
    Ref<Object> pressed;      // what the press hit (empty: nothing, or input was off)
    Ref<Object> dragTarget;   // what receives the drag notices
    Ref<Object> dropTarget;   // what lay under the touch when a drag was released

    bool IsMouse() const { return id < 0; }
};

} // namespace engine
