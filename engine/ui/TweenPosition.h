#pragma once
// Moves this object (local position).
#include "engine/math/Vector.h"
#include "engine/ui/Tweener.h"

namespace engine {

class TweenPosition : public Tweener {
public:
    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }

    Vec3 from;
    Vec3 to;

protected:
    void Sample(float t) override;
};

} // namespace engine
