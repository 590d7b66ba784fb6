/*
 * Blends each Euler angle as a number, so 350 to 10 turns back through 180.
 */
#include "engine/ui/TweenRotation.h"

#include "engine/core/Object.h"

namespace engine {

void TweenRotation::Sample(float t) {
    GetTransform().localEulerAngles = Vec3::Lerp(from, to, t);
}

} // namespace engine
