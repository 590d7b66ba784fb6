/*
 * Casts a ray by testing every registered collider in turn: First keeps a running nearest hit,
 * while All gathers the hits and sorts them by distance.
 */
#include "engine/world/Raycast.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

bool Raycast::First(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    const Transform::SteadyScope steady; // colliders share their trees: each part is checked once
    bool found = false;
    for (Collider* c : Collider::All()) {
        if (!c->IsActiveAndEnabled()) continue; // most are: passed over before the hit test's set-up
        float d = 0;
        if (!c->Intersect(ray, d) || d > maxDistance) continue;
        // Only a strictly nearer hit replaces the current one, so on a tie the earlier collider
        // stays, the same one All puts first. When nothing qualifies, hit keeps the caller's
        // values.
        if (found && d >= hit.distance) continue;
        if ((c->EffectiveLayer() & layerMask) == 0) continue;
        hit = {c, ray.GetPoint(d), d};
        found = true;
    }
    return found;
}

void Raycast::All(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, uint32_t layerMask) {
    hits.clear();
    const Transform::SteadyScope steady;
    for (Collider* c : Collider::All()) {
        if (!c->IsActiveAndEnabled()) continue;
        float d = 0;
        if (!c->Intersect(ray, d) || d > maxDistance) continue;
        if ((c->EffectiveLayer() & layerMask) == 0) continue;
        hits.push_back({c, ray.GetPoint(d), d});
    }
    // Stable, because equal distances must keep the registry's order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

} // namespace engine
