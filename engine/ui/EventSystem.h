#pragma once
// Hit testing and touch notices. A touch goes to the topmost widget collider under it (by widget
// root depth, panel depth, widget depth; nearer z, then later made, breaks ties), and when no
// widget takes it, to the nearest world collider on a ray from the touch cameras (highest camera
// depth first). Disabled colliders are never hit, nor colliders whose widgets' effective alpha is
// below 0.001, nor widgets outside the window of the scroll view that holds them.
#include <span>

#include "engine/math/Vector.h"
#include "engine/ui/Touch.h"

namespace engine {

class Camera;
class Collider;
class Object;

struct HitResult {
    Object* object = nullptr;
    Collider* collider = nullptr;
    bool ui = false;
    explicit operator bool() const { return object != nullptr; }
};

class EventSystem {
public:
    // What a touch at this screen point would reach (ignores the input switch).
    static HitResult HitTest(Vec2 screen);
    static HitResult HitTestUI(Vec2 screen);
    // The same, looking through the colliders of these objects and their descendants (what a
    // dragged item carries, say): what lies beneath them.
    static HitResult HitTestUI(Vec2 screen, std::span<const Object* const> passOver);
    static HitResult HitTestWorld(Vec2 screen);

    // The camera that shows an object: its widget root's for widgets, else the topmost touch
    // camera; nullptr when there is none.
    static const Camera* CameraFor(const Object& object);
    // A screen point where a touch reaches this object: the centre of its collider (or widget).
    static bool ScreenPointOf(const Object& object, Vec2& out);

    // From inside a press notice: the touch goes on to `to` as if it had pressed that object (its
    // press notice now, its drags and release later), and what it pressed first hears no more of
    // it. A touch that is up, or already dragging, is left as it is.
    static void HandOver(const Touch& t, Object& to);

    // Touch handling, called by Input as events are applied.
    static void Pressed(Touch& t);
    static void Moved(Touch& t, Vec2 delta);
    static void Released(Touch& t);
};

} // namespace engine
