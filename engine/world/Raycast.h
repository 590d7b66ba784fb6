#pragma once
// Rays against colliders. Cameras look along +z, so "nearest" means the smallest distance from the
// ray's origin (objects with a smaller z are in front).
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/world/Collider.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    float distance = 0;
};

class Raycast {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit of an enabled collider on an active object in the mask.
    static bool First(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      uint32_t layerMask = Layers::All);
    // Every hit, nearest first (equal distances keep creation order). Clears `hits` first.
    static void All(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                    uint32_t layerMask = Layers::All);
};

} // namespace engine
