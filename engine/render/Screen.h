#pragma once
// The size in pixels of the screen being drawn (the window's drawable, or a screenshot's surface).
// The renderer sets it before each frame; cameras and hit testing read it.
#include "engine/math/Vector.h"

namespace engine {

class Screen {
public:
    static Vec2 Size();
    // Sizes below one pixel are ignored.
    static void SetSize(Vec2 size);
};

} // namespace engine
