/*
 * Records where a moving object has been and evaluates the gradient that colours its trail.
 * LateUpdate drops expired points before adding the current position, which keeps the list ordered
 * oldest to newest. The draw pass finds trails through the registry and reads their points.
 */
#include "engine/world/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

std::vector<TrailRenderer*>& Registry() {
    static std::vector<TrailRenderer*> all;
    return all;
}

// One scan finds the nearest key on each side of t; outside the keys the end value holds. With
// alpha 1 at 0 and 0 at 0.5, t = 0.25 gives 0.5.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    const Key* below = nullptr;
    const Key* above = nullptr;
    for (const Key& k : keys) {
        if (k.time <= t && (!below || k.time >= below->time)) below = &k;
        if (k.time >= t && (!above || k.time < above->time)) above = &k;
    }
    if (!below) return get(*above);
    if (!above) return get(*below);
    // t sits exactly on a key: this avoids dividing by zero, and the last listed of several keys
    // at that time wins.
    if (above->time <= below->time) return get(*below);
    float f = (t - below->time) / (above->time - below->time);
    return get(*below) + (get(*above) - get(*below)) * f;
}

} // namespace

Color Gradient::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    Color c{1, 1, 1, 1};
    if (!colorKeys.empty()) {
        const GradientColorKey* below = nullptr;
        const GradientColorKey* above = nullptr;
        for (const GradientColorKey& k : colorKeys) {
            if (k.time <= t && (!below || k.time >= below->time)) below = &k;
            if (k.time >= t && (!above || k.time < above->time)) above = &k;
        }
        if (!below)
            c = above->color;
        else if (!above || above->time <= below->time)
            c = below->color;
        else
            c = Color::Lerp(below->color, above->color, (t - below->time) / (above->time - below->time));
    }
    c.a = Sample(alphaKeys, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

TrailRenderer::TrailRenderer() {
    Registry().push_back(this);
    // Room for a short streak at the frame rate, so emitting does not grow the list point by point.
    points_.reserve(32);
}

TrailRenderer::~TrailRenderer() {
    std::erase(Registry(), this);
}

const std::vector<TrailRenderer*>& TrailRenderer::All() {
    return Registry();
}

void TrailRenderer::OnEnable() {
    // A pooled trail taken out again must not draw a streak from where it was parked.
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    double now = Time::Now();
    // Runs even when not emitting, so a stopped trail still shrinks away.
    std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
    if (!emitting) return;
    Vec3 here = GetTransform().Position();
    // Measured from the last stored point, so slow movement adds up until it counts.
    if (points_.empty() || (here - points_.back().position).Length() >= minVertexDistance) {
        points_.push_back({here, now});
    }
}

} // namespace engine
