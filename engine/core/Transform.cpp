#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

struct Mat3 {
    float m[3][3];

    static Mat3 Identity() { return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; }

    Mat3 operator*(const Mat3& o) const {
        Mat3 r{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
        return r;
    }
    Vec3 operator*(Vec3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    Mat3 Transposed() const {
        Mat3 r{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[i][j] = m[j][i];
        return r;
    }
    // The determinant's size below which the matrix counts as squeezed flat (a zero scale).
    static constexpr float kSingular = 1e-12f;
    float Determinant() const {
        const auto& a = m;
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) +
               a[0][1] * (a[1][2] * a[2][0] - a[1][0] * a[2][2]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    }
    Mat3 Inverse() const {
        const auto& a = m;
        float c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
        float c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
        float c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
        float det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
        if (std::fabs(det) < kSingular) return Identity(); // a zero scale: nothing sensible to undo
        float inv = 1.0f / det;
        Mat3 r{};
        r.m[0][0] = c00 * inv;
        r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
        r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
        r.m[1][0] = c01 * inv;
        r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
        r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
        r.m[2][0] = c02 * inv;
        r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
        r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
        return r;
    }
};

bool IsZero(Vec3 e) {
    return e.x == 0 && e.y == 0 && e.z == 0;
}

// z first, then x, then y.
Mat3 Rotation(Vec3 euler) {
    if (IsZero(euler)) return Mat3::Identity();
    float cx = std::cos(euler.x * kDegToRad), sx = std::sin(euler.x * kDegToRad);
    float cy = std::cos(euler.y * kDegToRad), sy = std::sin(euler.y * kDegToRad);
    float cz = std::cos(euler.z * kDegToRad), sz = std::sin(euler.z * kDegToRad);
    Mat3 rz{{{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}}};
    Mat3 rx{{{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}}};
    Mat3 ry{{{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}}};
    return ry * (rx * rz);
}

float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // Rounding can land a hair under 360 or give -0; both mean 0.
    if (r >= 359.9999f || r == 0.0f) r = 0.0f;
    return r;
}

Vec3 EulerOf(const Mat3& r) {
    float sx = std::clamp(-r.m[1][2], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        z = std::atan2(r.m[1][0], r.m[1][1]);
        y = std::atan2(r.m[0][2], r.m[2][2]);
    } else {
        z = 0;
        y = std::atan2(-r.m[2][0], r.m[0][0]);
    }
    return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

Mat3 Scale(Vec3 s) {
    return {{{s.x, 0, 0}, {0, s.y, 0}, {0, 0, s.z}}};
}

struct Affine {
    Mat3 linear = Mat3::Identity();
    Vec3 offset;
};

Affine WorldOf(const Object& o) {
    const Transform& t = o.transform;
    Affine local{Rotation(t.localEulerAngles) * Scale(t.localScale), t.localPosition};
    if (!o.Parent()) return local;
    Affine p = WorldOf(*o.Parent());
    return {p.linear * local.linear, p.linear * local.offset + p.offset};
}

Mat3 WorldRotationOf(const Object& o) {
    Mat3 local = Rotation(o.transform.localEulerAngles);
    return o.Parent() ? WorldRotationOf(*o.Parent()) * local : local;
}

} // namespace

Vec3 Transform::Position() const {
    const Object* parent = object_->Parent();
    return parent ? parent->transform.TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    const Object* parent = object_->Parent();
    localPosition = parent ? parent->transform.InverseTransformPoint(world) : world;
}

Vec3 Transform::EulerAngles() const {
    return EulerOf(WorldRotationOf(*object_));
}

void Transform::SetEulerAngles(Vec3 world) {
    const Object* parent = object_->Parent();
    if (!parent) {
        localEulerAngles = world;
        return;
    }
    Mat3 local = WorldRotationOf(*parent).Transposed() * Rotation(world);
    localEulerAngles = EulerOf(local);
}

Vec3 Transform::LossyScale() const {
    Vec3 s = localScale;
    for (const Object* p = object_->Parent(); p; p = p->Parent())
        s = s.Scale(p->transform.localScale);
    return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Affine w = WorldOf(*object_);
    return w.linear * local + w.offset;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Affine w = WorldOf(*object_);
    return w.linear.Inverse() * (world - w.offset);
}

bool Transform::TryInverseTransformPoint(Vec3 world, Vec3& local) const {
    Affine w = WorldOf(*object_);
    if (std::fabs(w.linear.Determinant()) < Mat3::kSingular) return false;
    local = w.linear.Inverse() * (world - w.offset);
    return true;
}

} // namespace engine
