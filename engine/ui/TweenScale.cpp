/*
 * Overwrites the local scale with a blend of two scales.
 */
#include "engine/ui/TweenScale.h"

#include "engine/core/Object.h"

namespace engine {

void TweenScale::Sample(float t) {
    GetTransform().localScale = Vec3::Lerp(from, to, t);
}

} // namespace engine
