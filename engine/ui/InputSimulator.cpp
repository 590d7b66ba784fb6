/*
 * Feeds scripted touches into the same queue as real ones. The overloads taking an object turn it
 * into a screen point and use the point versions; those taking a name look the object up first and
 * pass it on.
 */
#include "engine/ui/InputSimulator.h"

#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"

namespace engine {

void InputSimulator::Press(Vec2 screen, int id) {
    Input::Press(id, screen);
}
void InputSimulator::Move(Vec2 screen, int id) {
    Input::Move(id, screen);
}
void InputSimulator::Release(Vec2 screen, int id) {
    Input::Release(id, screen);
}
void InputSimulator::Wheel(float notches, Vec2 screen) {
    Input::Wheel(notches, screen);
}

void InputSimulator::Tap(Vec2 screen, int id) {
    // Both events use one point, so the release brings no movement and a tap cannot turn into a
    // drag.
    Input::Press(id, screen);
    Input::Release(id, screen);
}

bool InputSimulator::ScreenPointOf(const Object& object, Vec2& out) {
    // EventSystem's version does not check for this, so inactive objects are turned away here.
    if (!object.ActiveInHierarchy()) return false;
    return EventSystem::ScreenPointOf(object, out);
}

bool InputSimulator::PressOn(const Object& object, int id) {
    Vec2 p;
    // The point is fixed now but the event is applied in a later frame, so an object that moves in
    // between may be missed.
    if (!ScreenPointOf(object, p)) return false;
    Press(p, id);
    return true;
}

bool InputSimulator::MoveTo(const Object& object, int id) {
    Vec2 p;
    if (!ScreenPointOf(object, p)) return false;
    Move(p, id);
    return true;
}

bool InputSimulator::ReleaseOn(const Object& object, int id) {
    Vec2 p;
    if (!ScreenPointOf(object, p)) return false;
    Release(p, id);
    return true;
}

bool InputSimulator::TapOn(const Object& object, int id) {
    Vec2 p;
    if (!ScreenPointOf(object, p)) return false;
    Tap(p, id);
    return true;
}

Object* InputSimulator::FindActive(std::string_view objectName) {
    return Object::Find(objectName);
}

bool InputSimulator::TapOn(std::string_view objectName, int id) {
    Object* o = FindActive(objectName);
    // False covers both an unknown name and an object without a usable point.
    return o && TapOn(*o, id);
}

bool InputSimulator::PressOn(std::string_view objectName, int id) {
    Object* o = FindActive(objectName);
    return o && PressOn(*o, id);
}

bool InputSimulator::MoveTo(std::string_view objectName, int id) {
    Object* o = FindActive(objectName);
    return o && MoveTo(*o, id);
}

bool InputSimulator::ReleaseOn(std::string_view objectName, int id) {
    Object* o = FindActive(objectName);
    return o && ReleaseOn(*o, id);
}

} // namespace engine
