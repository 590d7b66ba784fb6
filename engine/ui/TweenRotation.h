#pragma once
// Turns this object (local Euler angles, each the straight way from `from` to `to`).
#include "engine/math/Vector.h"
#include "engine/ui/Tweener.h"

namespace engine {

class TweenRotation : public Tweener {
public:
    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }

    Vec3 from;
    Vec3 to;

protected:
    void Sample(float t) override;
};

} // namespace engine
