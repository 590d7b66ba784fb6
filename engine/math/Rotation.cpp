#include "engine/math/Rotation.h"

#include <cmath>
#include <numbers>

namespace engine::Rotation {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}

float Normalize360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

float Normalize180(float degrees) {
    float d = Normalize360(degrees);
    return d > 180.0f ? d - 360.0f : d;
}

float DeltaAngle(float from, float to) {
    return Normalize180(to - from);
}

Vec2 RotateZ(Vec2 v, float degrees) {
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool IsFlipped(float yDegrees) {
    return std::fabs(Normalize180(yDegrees)) > 90.0f;
}

Vec3 Apply(Vec3 euler, Vec3 v) {
    if (IsFlipped(euler.y)) v = {-v.x, v.y, -v.z};
    Vec2 r = RotateZ(v.XY(), euler.z);
    return {r.x, r.y, v.z};
}

Vec3 ApplyInverse(Vec3 euler, Vec3 v) {
    Vec2 r = RotateZ(v.XY(), -euler.z);
    Vec3 out{r.x, r.y, v.z};
    if (IsFlipped(euler.y)) out = {-out.x, out.y, -out.z};
    return out;
}

Vec3 Combine(Vec3 outer, Vec3 inner) {
    // Flip then turn: turning by a after a flip equals flipping then turning by -a, so the inner
    // turn changes sign when the outer rotation flips.
    bool fo = IsFlipped(outer.y), fi = IsFlipped(inner.y);
    float z = outer.z + (fo ? -inner.z : inner.z);
    return {0, (fo != fi) ? 180.0f : 0.0f, Normalize360(z)};
}

Vec3 Inverse(Vec3 euler) {
    bool f = IsFlipped(euler.y);
    // Apply(inv, Apply(e, v)) = v: for a flip the turn undoes itself after the flip.
    return {0, f ? 180.0f : 0.0f, f ? Normalize360(euler.z) : Normalize360(-euler.z)};
}

float DirectionDegrees(Vec2 v) {
    return std::atan2(v.y, v.x) / kDegToRad;
}

} // namespace engine::Rotation
