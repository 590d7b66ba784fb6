#pragma once
// An orthographic camera looking along +z from its object's position. Screen points are pixels
// with the origin at the bottom-left and y up (touch deltas read "up" as positive); viewport
// points run 0..1 over the screen; the z of a viewport or screen point is the distance in front of
// the camera.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/world/Collider.h"
#include "engine/world/Raycast.h"

namespace engine {

class Camera : public Component {
public:
    // Half the visible height in world units.
    float orthographicSize = 5;
    // Draw order among cameras (higher draws later, on top) and touch order (higher first).
    int depth = 0;
    // What it draws and what its rays meet.
    uint32_t cullingMask = Layers::All & ~Layers::UI;
    // Whether touches that no widget takes go to the colliders this camera sees.
    bool touchEvents = true;
    Color backgroundColor = Color::Black();

    float Aspect() const;
    // Visible world rectangle size.
    Vec2 ViewSize() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // A ray from the near side of the view through the point, along +z.
    Ray ScreenPointToRay(Vec2 screen) const;
    Ray ViewportPointToRay(Vec2 viewport) const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;

    void OnEnable() override;
    void OnDisable() override;

    // Enabled cameras on active objects, by depth (then by enabling order).
    static const std::vector<Camera*>& All();

    // The drawable size in pixels, set by the window or the offscreen surface (1920 x 1080 until).
    static Vec2 ScreenSize();
    static void SetScreenSize(Vec2 size);

    static constexpr float kNearDistance = 1000;

private:
    Vec3 Eye() const;
};

} // namespace engine
