#pragma once
// Position, rotation and scale of an object, local to its parent. Rotations are Euler degrees
// applied z first, then x, then y; the game uses only z and a flip of 180 degrees about y.
#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

class Object;

namespace detail {
struct Mat3 {
    float m[3][3];
};
} // namespace detail

class Transform {
public:
    // Written freely by callers: the world matrix cached below is checked against them on use.
    Vec3 localPosition;
    Vec3 localEulerAngles;
    Vec3 localScale{1, 1, 1};

    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    // World rotation, each angle in [0, 360).
    Vec3 EulerAngles() const;
    void SetEulerAngles(Vec3 world);
    // Product of the scales up the tree (exact while rotations are multiples of 90 degrees).
    Vec3 LossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Object& GetObject() const { return *object_; }

private:
    friend class Object;
    explicit Transform(Object* object) : object_(object) {}

    // The world matrix, made again only when this transform's local values (bit for bit) or the
    // parent's world matrix (its stamp: a re-parent or any change above) differ from when it was
    // made. Local values are public fields, so a query compares them rather than trusting setters.
    struct World {
        detail::Mat3 linear;
        Vec3 offset;
        Vec3 position, euler, scale; // the local values it was made from
        uint64_t parentStamp = 0;    // 0: made without a parent
        uint64_t stamp = 0;          // unique per making; 0: never made
        bool inverseMade = false;
        detail::Mat3 inverse;
    };
    const World& WorldNow() const;
    // This one level, its parent's matrix (nullptr: none) already made.
    bool Current(const World* above) const;
    void Remake(const World* above) const;

    const detail::Mat3& InverseNow() const;

    Object* object_;
    mutable World world_{};
};

} // namespace engine
