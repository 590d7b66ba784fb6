#pragma once
// Scales this object (local scale).
#include "engine/math/Vector.h"
#include "engine/ui/Tweener.h"

namespace engine {

class TweenScale : public Tweener {
public:
    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }

    Vec3 from{1, 1, 1};
    Vec3 to{1, 1, 1};

protected:
    void Sample(float t) override;
};

} // namespace engine
