#pragma once
// The world's draw pass: every camera's sprite and trail renderers, camera by camera in depth
// order, each sorted by layer, order and distance. Installed on the renderer (with the camera
// background as the frame's clear colour) when the first camera is enabled.
#include "engine/render/DrawList.h"

namespace engine {

class Camera;

class WorldPass {
public:
    // Once per process; the pass survives Runtime::Reset like every renderer pass.
    static void Install();
    // The pass for one camera (exposed for tests).
    static void Draw(const Camera& camera, DrawList& out);
};

} // namespace engine
