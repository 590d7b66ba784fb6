#pragma once
// Anything with a colour that a tween can fade or tint: widgets, and the world's sprite renderers.
#include "engine/math/Color.h"

namespace engine {

class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color Tint() const = 0;
    virtual void SetTint(Color color) = 0;
};

} // namespace engine
