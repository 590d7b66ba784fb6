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
    // The same, false when the object is squeezed flat (a zero scale) and no local point exists.
    bool TryInverseTransformPoint(Vec3 world, Vec3& local) const;

    // Where the object is in the world now, for several conversions in a row (a hit test): one
    // look up the tree for all of them, each giving exactly what the call above gives.
    class Placement {
    public:
        Vec3 Position() const { return offset_; }
        Vec3 TransformPoint(Vec3 local) const;
        Vec3 InverseTransformPoint(Vec3 world) const;
        bool TryInverseTransformPoint(Vec3 world, Vec3& local) const;

    private:
        friend class Transform;
        detail::Mat3 linear_, inverse_;
        Vec3 offset_;
        bool flat_ = false;
    };
    Placement WorldPlacement() const;

    // While one is open nothing moves, re-parents or writes a transform (ray casts against every
    // collider, which share most of their trees): a transform checked once inside it is taken as
    // it stands, with all above it, for the rest of it. Scopes nest.
    class SteadyScope {
    public:
        SteadyScope();
        ~SteadyScope();
        SteadyScope(const SteadyScope&) = delete;
        SteadyScope& operator=(const SteadyScope&) = delete;
    };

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
        bool flat = false; // squeezed flat (a zero scale): no inverse, and no local point
        detail::Mat3 inverse;
        uint64_t steady = UINT64_MAX; // the steady scope it was last checked in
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
