#pragma once
// Easing curves for tweens: each maps a time fraction 0..1 to a progress fraction (0 at 0, 1 at 1;
// OutBack overshoots past 1 before settling).
#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    Default, // the tweens' default: a gentle ease-out (quadratic)
    InQuad,
    OutQuad,
    OutBack,
    OutCubic,
    InSine,
    OutSine,
    InCubic,
    InQuint,
};

float Evaluate(Ease ease, float t);

} // namespace engine
