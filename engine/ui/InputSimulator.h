#pragma once
// Touches for tests and the headless driver: press, move and release at a screen point or over
// a named object (the centre of its collider or widget). Events are queued like the platform's
// and take effect at the next frame, so a tap needs a frame for the press and one for the
// release (Tap queues both; they are applied in order within one frame).
#include <string_view>

#include "engine/math/Vector.h"

namespace engine {

class Object;

class InputSimulator {
public:
    static constexpr int kMouse = -1;

    static void Press(Vec2 screen, int id = kMouse);
    static void Move(Vec2 screen, int id = kMouse);
    static void Release(Vec2 screen, int id = kMouse);
    static void Tap(Vec2 screen, int id = kMouse);
    static void Wheel(float notches, Vec2 screen);

    // Over an object: false (and nothing queued) when it cannot be found, is inactive or has no
    // camera that shows it.
    static bool PressOn(const Object& object, int id = kMouse);
    static bool MoveTo(const Object& object, int id = kMouse);
    static bool ReleaseOn(const Object& object, int id = kMouse);
    static bool TapOn(const Object& object, int id = kMouse);
    // Over the active object of that name in any loaded scene.
    static bool PressOn(std::string_view objectName, int id = kMouse);
    static bool MoveTo(std::string_view objectName, int id = kMouse);
    static bool ReleaseOn(std::string_view objectName, int id = kMouse);
    static bool TapOn(std::string_view objectName, int id = kMouse);

    // The screen point of an object (as PressOn uses it).
    static bool ScreenPointOf(const Object& object, Vec2& out);
    static Object* FindActive(std::string_view objectName);
};

} // namespace engine
