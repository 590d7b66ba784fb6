#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/core/Object.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

using Mat3 = detail::Mat3;

Mat3 Identity() {
    return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
}

Mat3 operator*(const Mat3& a, const Mat3& o) {
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = a.m[i][0] * o.m[0][j] + a.m[i][1] * o.m[1][j] + a.m[i][2] * o.m[2][j];
    return r;
}

Vec3 operator*(const Mat3& a, Vec3 v) {
    const auto& m = a.m;
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Mat3 Transposed(const Mat3& a) {
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = a.m[j][i];
    return r;
}

// The determinant's size below which a matrix counts as squeezed flat (a zero scale).
constexpr float kSingular = 1e-12f;

// `flat` tells whether the matrix is squeezed flat, when the inverse is the identity.
Mat3 Inverse(const Mat3& m, bool& flat) {
    const auto& a = m.m;
    float c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    float c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    float c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    float det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
    flat = std::fabs(det) < kSingular;
    if (flat) return Identity(); // a zero scale: nothing sensible to undo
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

bool IsZero(Vec3 e) {
    return e.x == 0 && e.y == 0 && e.z == 0;
}

// z first, then x, then y.
Mat3 Rotation(Vec3 euler) {
    if (IsZero(euler)) return Identity();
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

// Bit for bit, so a cached matrix is exactly what making it again would give (-0, NaN included):
// 0 when the two are the same (x and y read as one word).
uint64_t Differs(const Vec3& a, const Vec3& b) {
    uint64_t axy, bxy;
    uint32_t az, bz;
    static_assert(offsetof(Vec3, y) == 4 && offsetof(Vec3, z) == 8 && sizeof(Vec3) == 12);
    std::memcpy(&axy, &a, sizeof axy);
    std::memcpy(&bxy, &b, sizeof bxy);
    std::memcpy(&az, &a.z, sizeof az);
    std::memcpy(&bz, &b.z, sizeof bz);
    return (axy ^ bxy) | (az ^ bz);
}

// Stamps of made world matrices, unique over the process: a child that kept its parent's stamp
// knows that parent (not another at the same address) and that nothing above it changed since.
uint64_t lastStamp = 0;

// The steady scope open now (0: none; never a transform's own mark) and how deep they nest.
uint64_t steadyNow = 0;
uint64_t lastSteady = 0;
int steadyDepth = 0;

Mat3 WorldRotationOf(const Object& o) {
    Mat3 local = Rotation(o.transform.localEulerAngles);
    return o.Parent() ? WorldRotationOf(*o.Parent()) * local : local;
}

} // namespace

bool Transform::Current(const World* above) const {
    const World& w = world_;
    return w.stamp != 0 && w.parentStamp == (above ? above->stamp : 0) &&
           (Differs(w.position, localPosition) | Differs(w.euler, localEulerAngles) |
            Differs(w.scale, localScale)) == 0;
}

// Apart from the check, so that the check stays small where every look up the tree runs it.
[[gnu::noinline]] void Transform::Remake(const World* above) const {
    World& w = world_;
    const Mat3 local = Rotation(localEulerAngles) * Scale(localScale);
    if (above) {
        w.linear = above->linear * local;
        w.offset = above->linear * localPosition + above->offset;
    } else {
        w.linear = local;
        w.offset = localPosition;
    }
    w.position = localPosition;
    w.euler = localEulerAngles;
    w.scale = localScale;
    w.parentStamp = above ? above->stamp : 0;
    w.stamp = ++lastStamp;
    w.inverseMade = false;
}

const Transform::World& Transform::WorldNow() const {
    // Checked from the root down, as each matrix is made from its parent's: the chain is
    // gathered first (a loop, not a recursion per level; deeper trees take the rest in steps).
    // In a steady scope the gathering stops at a transform already checked in it.
    constexpr int kChain = 32;
    const Transform* chain[kChain];
    int n = 0;
    const World* above = nullptr;
    for (const Object* up = object_; up; up = up->Parent()) {
        const Transform& t = up->transform;
        if (t.world_.steady == steadyNow) {
            above = &t.world_;
            break;
        }
        if (n == kChain) {
            above = &t.WorldNow();
            break;
        }
        chain[n++] = &t;
    }
    while (n > 0) {
        const Transform* t = chain[--n];
        if (!t->Current(above)) [[unlikely]]
            t->Remake(above);
        if (steadyNow != 0) t->world_.steady = steadyNow;
        above = &t->world_;
    }
    return *above;
}

Transform::SteadyScope::SteadyScope() {
    if (steadyDepth++ == 0) steadyNow = ++lastSteady;
}

Transform::SteadyScope::~SteadyScope() {
    if (--steadyDepth == 0) steadyNow = 0;
}

const Mat3& Transform::InverseNow() const {
    const World& w = WorldNow();
    if (!w.inverseMade) {
        world_.inverse = Inverse(w.linear, world_.flat);
        world_.inverseMade = true;
    }
    return w.inverse;
}

Vec3 Transform::Position() const {
    const Object* parent = object_->Parent();
    if (!parent) return localPosition;
    const World& above = parent->transform.WorldNow();
    return above.linear * localPosition + above.offset;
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
    Mat3 local = Transposed(WorldRotationOf(*parent)) * Rotation(world);
    localEulerAngles = EulerOf(local);
}

Vec3 Transform::LossyScale() const {
    Vec3 s = localScale;
    for (const Object* p = object_->Parent(); p; p = p->Parent())
        s = s.Scale(p->transform.localScale);
    return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const World& w = WorldNow();
    return w.linear * local + w.offset;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Mat3& inverse = InverseNow();
    return inverse * (world - world_.offset);
}

Transform::Placement Transform::WorldPlacement() const {
    Placement p;
    p.inverse_ = InverseNow();
    p.flat_ = world_.flat;
    p.linear_ = world_.linear;
    p.offset_ = world_.offset; // Position(): the parent's matrix applied to the local position
    return p;
}

Vec3 Transform::Placement::TransformPoint(Vec3 local) const {
    return linear_ * local + offset_;
}

Vec3 Transform::Placement::InverseTransformPoint(Vec3 world) const {
    return inverse_ * (world - offset_);
}

bool Transform::TryInverseTransformPoint(Vec3 world, Vec3& local) const {
    const Mat3& inverse = InverseNow();
    if (world_.flat) return false;
    local = inverse * (world - world_.offset);
    return true;
}

bool Transform::Placement::TryInverseTransformPoint(Vec3 world, Vec3& local) const {
    if (flat_) return false;
    local = InverseTransformPoint(world);
    return true;
}

} // namespace engine
