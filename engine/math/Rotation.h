#pragma once
// Rotations as the game uses them: Euler degrees where only z turns and y is either 0 or a 180
// degree flip (a mirrored sprite). A y flip mirrors x and z; z then turns counter-clockwise.
#include "engine/math/Vector.h"

namespace engine::Rotation {

// Angle wrapped into (-180, 180].
float Normalize180(float degrees);
// Angle wrapped into [0, 360).
float Normalize360(float degrees);
// Signed shortest turn from `from` to `to`, in (-180, 180].
float DeltaAngle(float from, float to);

Vec2 RotateZ(Vec2 v, float degrees);
// Whether the y angle is a flip (near 180 modulo 360).
bool IsFlipped(float yDegrees);

// Rotates a vector by Euler angles (x is ignored; y counts only as a flip).
Vec3 Apply(Vec3 euler, Vec3 v);
// The inverse of Apply for the same angles.
Vec3 ApplyInverse(Vec3 euler, Vec3 v);
// The angles of Apply(outer, Apply(inner, v)), in the same restricted form.
Vec3 Combine(Vec3 outer, Vec3 inner);
// The angles whose Apply undoes Apply(euler, .).
Vec3 Inverse(Vec3 euler);

// Direction in degrees of a 2D vector (0 along +x, counter-clockwise).
float DirectionDegrees(Vec2 v);

} // namespace engine::Rotation
