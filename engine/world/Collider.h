#pragma once
// A touch and ray target: a box in its object's local XY plane. Switching the component off
// (SetEnabled(false)) makes it invisible to rays and touches.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

struct Ray;

// Layers keep the widget layer and the world apart although both live in one coordinate space:
// the UI camera's rays only meet UI colliders, world cameras' rays only the others.
namespace Layers {
constexpr uint32_t Default = 1u << 0;
constexpr uint32_t UI = 1u << 5;
constexpr uint32_t All = 0xFFFFFFFFu;
} // namespace Layers

// Marks a subtree as one layer (the widget root does this for everything under it).
class LayerRoot : public Component {
public:
    uint32_t layer = Layers::Default;
    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
};

// Something that decides a collider's box, such as a widget whose size changes.
class BoundsProvider {
public:
    virtual ~BoundsProvider() = default;
    virtual Rect ColliderBounds() const = 0;
};

class Collider : public Component {
public:
    Collider();
    Collider(const Collider& other);
    ~Collider() override;
    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
    void OnCloned(const CloneMap& map) override;

    // Box in local units: its centre and size. Ignored while a bounds provider is set.
    Vec2 center;
    Vec2 size{1, 1};
    // 0: the layer of the nearest LayerRoot above, else Default.
    uint32_t layer = 0;

    void SetBoundsProvider(const BoundsProvider* provider) { provider_ = provider; }
    const BoundsProvider* GetBoundsProvider() const { return provider_; }
    Rect LocalBounds() const;

    uint32_t EffectiveLayer() const;
    // The LayerRoot above (cached per frame); nullptr when none.
    LayerRoot* GetLayerRoot() const;

    // Distance along the ray to the box, when the ray meets it (disabled or inactive: never).
    bool Intersect(const Ray& ray, float& distance) const;
    // Whether the box covers a world point when seen straight along z.
    bool ContainsXY(Vec3 worldPoint) const;

    // Every collider that exists, in creation order (callers test IsActiveAndEnabled).
    static const std::vector<Collider*>& All();

private:
    const BoundsProvider* provider_ = nullptr;
    size_t registryIndex_ = 0;
    mutable long layerFrame_ = -1;
    mutable Ref<LayerRoot> layerRoot_;
};

} // namespace engine
