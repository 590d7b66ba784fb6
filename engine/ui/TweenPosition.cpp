/*
 * Sets the local position outright at each sample, replacing other changes.
 */
#include "engine/ui/TweenPosition.h"

#include "engine/core/Object.h"

namespace engine {

void TweenPosition::Sample(float t) {
    GetTransform().localPosition = Vec3::Lerp(from, to, t);
}

} // namespace engine
