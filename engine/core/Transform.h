#pragma once
// Position, rotation and scale of an object, local to its parent. Rotations are Euler degrees
// applied z first, then x, then y; the game uses only z and a flip of 180 degrees about y.
#include "engine/math/Vector.h"

namespace engine {

class Object;

class Transform {
public:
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

    Object& GetObject() const { return *object_; }

private:
    friend class Object;
    explicit Transform(Object* object) : object_(object) {}
    Object* object_;
};

} // namespace engine
