#include "engine/world/Collider.h"

#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/world/Raycast.h"

namespace engine {
namespace {
std::vector<Collider*>& Registry() {
    static std::vector<Collider*> colliders;
    return colliders;
}
} // namespace

Collider::Collider() {
    registryIndex_ = Registry().size();
    Registry().push_back(this);
}

Collider::Collider(const Collider& other)
    : Component(other), center(other.center), size(other.size), layer(other.layer),
      provider_(other.provider_) {
    registryIndex_ = Registry().size();
    Registry().push_back(this);
}

void Collider::OnCloned(const CloneMap& map) {
    // The bounds come from the copy of the widget they came from.
    if (const auto* widget = dynamic_cast<const Component*>(provider_)) {
        if (Component* copy = map.Find(widget)) provider_ = dynamic_cast<const BoundsProvider*>(copy);
    }
}

Collider::~Collider() {
    auto& r = Registry();
    // Swap-remove would reorder creation order; keep order stable, it breaks depth ties.
    r.erase(r.begin() + static_cast<long>(registryIndex_));
    for (size_t i = registryIndex_; i < r.size(); ++i)
        r[i]->registryIndex_ = i;
}

const std::vector<Collider*>& Collider::All() {
    return Registry();
}

Rect Collider::LocalBounds() const {
    if (provider_) return provider_->ColliderBounds();
    return Rect::FromCenter(center, size);
}

LayerRoot* Collider::GetLayerRoot() const {
    long frame = Time::FrameCount();
    if (layerFrame_ != frame) {
        layerFrame_ = frame;
        layerRoot_ = GetObject().GetComponentInParent<LayerRoot>();
    }
    return layerRoot_.Get();
}

uint32_t Collider::EffectiveLayer() const {
    if (layer != 0) return layer;
    LayerRoot* root = GetLayerRoot();
    return root ? root->layer : Layers::Default;
}

bool Collider::ContainsXY(Vec3 worldPoint) const {
    // A box squeezed to nothing (a view grown from scale 0) holds no point.
    Vec3 local;
    return GetTransform().TryInverseTransformPoint(worldPoint, local) && LocalBounds().Contains(local.XY());
}

bool Collider::Intersect(const Ray& ray, float& distance) const {
    if (!IsActiveAndEnabled() || GetObject().IsDestroyed()) return false;
    // One look up the tree for both the plane and the point (every collider is asked per ray).
    const Transform::Placement t = GetTransform().WorldPlacement();
    // The box lies in the object's local z = 0 plane; with turns only about z (and flips) that
    // plane is parallel to the screen, at the object's world z.
    float planeZ = t.Position().z;
    if (std::fabs(ray.direction.z) < 1e-6f) return false;
    float d = (planeZ - ray.origin.z) / ray.direction.z;
    if (d < 0) return false;
    Vec3 hit = ray.origin + ray.direction * d;
    Vec3 local;
    if (!t.TryInverseTransformPoint(hit, local) || !LocalBounds().Contains(local.XY())) return false;
    distance = d;
    return true;
}

} // namespace engine
