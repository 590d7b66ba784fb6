#include "engine/world/Camera.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/Screen.h"
#include "engine/world/WorldPass.h"

namespace engine {
namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// By depth, equal depths keeping their order: an insertion sort, in place and allocation-free
// (there are a handful of cameras, and they are nearly always in order already).
void SortByDepth(std::vector<Camera*>& r) {
    for (size_t i = 1; i < r.size(); ++i) {
        Camera* c = r[i];
        size_t j = i;
        for (; j > 0 && r[j - 1]->depth > c->depth; --j)
            r[j] = r[j - 1];
        r[j] = c;
    }
}
} // namespace

Vec2 Camera::ScreenSize() {
    return Screen::Size();
}

void Camera::SetScreenSize(Vec2 size) {
    Screen::SetSize(size);
}

void Camera::OnEnable() {
    WorldPass::Install();
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
    SortByDepth(r);
}

void Camera::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Camera*>& Camera::All() {
    // Depths may change after enabling (a public field): sort again only when one did.
    auto& r = Registry();
    if (!std::is_sorted(r.begin(), r.end(),
                        [](const Camera* a, const Camera* b) { return a->depth < b->depth; }))
        SortByDepth(r);
    return r;
}

Vec3 Camera::Eye() const {
    return GetTransform().Position();
}

float Camera::Aspect() const {
    Vec2 s = ScreenSize();
    return s.x / s.y;
}

Vec2 Camera::ViewSize() const {
    return {orthographicSize * 2 * Aspect(), orthographicSize * 2};
}

float Camera::PixelsPerUnit() const {
    return ScreenSize().y / (orthographicSize * 2);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 eye = Eye();
    Vec2 view = ViewSize();
    return {(world.x - eye.x) / view.x + 0.5f, (world.y - eye.y) / view.y + 0.5f, world.z - eye.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    Vec3 eye = Eye();
    Vec2 view = ViewSize();
    return {eye.x + (v.x - 0.5f) * view.x, eye.y + (v.y - 0.5f) * view.y, eye.z + v.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    Vec2 size = ScreenSize();
    return {s.x / size.x, s.y / size.y, s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    Vec2 size = ScreenSize();
    return {v.x * size.x, v.y * size.y, v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    Vec3 p = ViewportToWorldPoint({viewport.x, viewport.y, 0});
    // Start well in front of the camera's own z so objects placed "behind" it in z still count,
    // as an orthographic view shows them.
    p.z -= kNearDistance;
    return {p, {0, 0, 1}};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Vec3 v = ScreenToViewportPoint({screen.x, screen.y, 0});
    return ViewportPointToRay(v.XY());
}

} // namespace engine
