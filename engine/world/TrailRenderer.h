#pragma once
// A fading ribbon behind a moving object: it remembers where the object was over the last `time`
// seconds (game time) and draws those points coloured along a gradient, head (0) to tail (1).
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

// Colour and alpha keys are interpolated separately; keys need not be sorted. No colour keys
// read as white, no alpha keys as opaque.
struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    Color Evaluate(float t) const;
};

class TrailRenderer : public Component {
public:
    TrailRenderer();
    ~TrailRenderer() override;

    float time = 0.3f;       // seconds a point stays
    float startWidth = 0.2f; // world units at the head
    float endWidth = 0.0f;   // at the tail
    float minVertexDistance = 0.02f;
    bool emitting = true;
    Gradient colorGradient;
    int sortingLayer = 0;
    int sortingOrder = 0;

    struct Point {
        Vec3 position;
        double born;
    };
    // Oldest first.
    const std::vector<Point>& Points() const { return points_; }
    void Clear() { points_.clear(); }

    void OnEnable() override;
    void LateUpdate() override;

    static const std::vector<TrailRenderer*>& All();

private:
    std::vector<Point> points_;
};

} // namespace engine
