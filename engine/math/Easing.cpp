/*
 * Works out a tween's progress from its time fraction, with one closed formula for each curve.
 */
#include "engine/math/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {

float Evaluate(Ease ease, float t) {
    // Both ends are settled before the formulas, so they are exact and a time outside 0..1 holds
    // at the nearer end.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float halfPi = std::numbers::pi_v<float> / 2;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::Default:
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InQuad:
        return t * t;
    case Ease::OutBack: {
        // Overshoot of about 10 % at t ~ 0.6.
        constexpr float s = 1.70158f;
        float u = t - 1;
        // At t = 0.6, u is -0.4 and the result 0.16 * 0.621 + 1, about 1.099.
        return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::OutCubic: {
        float u = t - 1;
        return u * u * u + 1;
    }
    case Ease::InSine:
        return 1 - std::cos(t * halfPi);
    case Ease::OutSine:
        return std::sin(t * halfPi);
    case Ease::InCubic:
        return t * t * t;
    case Ease::InQuint:
        return t * t * t * t * t;
    }
    return t;
}

} // namespace engine
