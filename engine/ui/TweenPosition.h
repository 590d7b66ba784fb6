#pragma once
// Moves this object (local position).
#include "engine/math/Vector.h"
#include "engine/ui/Tweener.h"

namespace engine {

class TweenPosition : public Tweener {
public:
    Vec3 from;
    Vec3 to;

protected:
    void Sample(float t) override;
};

} // namespace engine
