#pragma once
// The world camera's drag pad; of its gestures only the centring on a tile takes effect.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
}
class Tile;

class World_Camera_DragPad : public engine::Component {
public:
    bool isMove = false;
    engine::Vec3 originPos{};
    engine::Ref<engine::Camera> camera;

    void MoveCamera(const Tile& tile);
};
