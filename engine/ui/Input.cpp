/*
 * Keeps the state of the mouse buttons and fingers and changes it from queued events. Queue only
 * stores an event; ProcessFrame, hooked into the Input phase, clears the last frame's deltas and
 * button edges, applies the events, which sends notices through EventSystem, and then rebuilds the
 * list that TouchCount and GetTouch read. The state sits in one object behind S() and has no
 * locking, so calls must not overlap across threads.
 */
#include "engine/ui/Input.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

constexpr int kMaxFingers = 10;

struct State {
    std::vector<Input::Event> queue;
    std::vector<Input::Event> applying;
    Touch mouse[3];
    Touch fingers[kMaxFingers];
    bool mouseDownFrame[3] = {false, false, false};
    bool mouseUpFrame[3] = {false, false, false};
    Vec2 mousePosition;
    bool uiEnabled = true;
    const Touch* current = nullptr;

    bool pinchActive = false;
    float pinchDistance = 0;
    float pinchPending = 0;
    Vec2 pinchCenter;
    double lastWheel = 0;
    Touch pinch[2];

    std::vector<const Touch*> ordered;
};

State& S() {
    static State s;
    return s;
}

// Ids -1, -2 and -3 map to mouse buttons 0, 1 and 2, and ids 0 to 9 to fingers. Any other id has
// no slot and gives nullptr, which callers must check.
Touch* Slot(int id) {
    State& s = S();
    if (id >= -3 && id <= -1) return &s.mouse[-id - 1];
    if (id >= 0 && id < kMaxFingers) return &s.fingers[id];
    return nullptr;
}

bool AnyFingerDown() {
    for (const Touch& t : S().fingers) {
        if (t.down) return true;
    }
    return false;
}

void PlacePinch() {
    State& s = S();
    Vec2 half{s.pinchDistance / 2, 0};
    Vec2 p0 = s.pinchCenter - half, p1 = s.pinchCenter + half;
    for (int i = 0; i < 2; ++i) {
        Touch& t = s.pinch[i];
        Vec2 p = i == 0 ? p0 : p1;
        if (!t.down) {
            t = Touch{};
            t.id = i;
            t.down = true;
            t.position = t.pressPosition = p;
        } else {
            t.delta = p - t.position;
            t.totalDelta = p - t.pressPosition;
            t.position = p;
        }
    }
}

void ApplyMove(Touch& t, Vec2 position) {
    Vec2 d = position - t.position;
    // A move to the same place sends no notice. Otherwise delta adds up over all moves of the
    // frame, while each notice carries its own step.
    if (d == Vec2{}) return;
    t.position = position;
    t.delta += d;
    t.totalDelta = position - t.pressPosition;
    EventSystem::Moved(t, d);
}

void ApplyRelease(Touch& t, Vec2 position) {
    if (!t.down) return;
    // The move goes out first, so a jump to the release point can still start a drag. The
    // references are reset only after Released, which reads them.
    ApplyMove(t, position);
    EventSystem::Released(t);
    t.down = false;
    t.pressed.Reset();
    t.dragTarget.Reset();
    t.dropTarget.Reset();
    if (t.IsMouse()) S().mouseUpFrame[-t.id - 1] = true;
}

void Apply(const Input::Event& e) {
    State& s = S();
    if (e.type == Input::EventType::Wheel) {
        s.mousePosition = e.position;
        // While a finger is down the wheel changes nothing but the mouse position.
        if (AnyFingerDown() || e.wheel == 0) return;
        if (!s.pinchActive) {
            s.pinchActive = true;
            s.pinchDistance = Input::wheelPinchStart;
            s.pinchPending = 0;
            s.pinchCenter = e.position;
            PlacePinch();
        }
        // Notches are only gathered here and ProcessFrame adds them to the distance later: two
        // notches up at 20 each leave 40 pending.
        s.pinchPending += e.wheel * Input::wheelPinchStep;
        s.lastWheel = Time::RealNow();
        return;
    }
    if (e.id < 0) s.mousePosition = e.position;
    Touch* t = Slot(e.id);
    if (!t) return;
    switch (e.type) {
    case Input::EventType::Press:
        // A second press for an id that is still down first ends the old touch where it was, so
        // its object gets its release before the slot is overwritten.
        if (t->down) ApplyRelease(*t, t->position);
        *t = Touch{};
        t->id = e.id;
        t->down = true;
        t->position = t->pressPosition = e.position;
        if (t->IsMouse()) s.mouseDownFrame[-e.id - 1] = true;
        if (!t->IsMouse() && s.pinchActive) s.pinchActive = false; // a real finger ends the stand-in
        EventSystem::Pressed(*t);
        break;
    case Input::EventType::Move:
        if (t->down) ApplyMove(*t, e.position);
        break;
    case Input::EventType::Release:
        ApplyRelease(*t, e.position);
        break;
    case Input::EventType::Wheel:
        break;
    }
}

void RebuildOrder() {
    State& s = S();
    s.ordered.clear();
    for (const Touch& t : s.fingers) {
        if (t.down) s.ordered.push_back(&t);
    }
    if (s.ordered.empty() && s.pinchActive) {
        s.ordered.push_back(&s.pinch[0]);
        s.ordered.push_back(&s.pinch[1]);
    }
}

} // namespace

void Input::EnsureInstalled() {
    // The initialiser of a local static runs once, so calling this for every queued event installs
    // the system a single time.
    static const bool installed = Runtime::InstallSystem(
        "Input",
        [] {
            Runtime::AddHook(
                FramePhase::Input, [] { Input::ProcessFrame(); }, -100);
        },
        [] { Input::Reset(); });
    (void)installed;
}

void Input::Queue(const Event& e) {
    EnsureInstalled();
    S().queue.push_back(e);
}

void Input::ProcessFrame() {
    State& s = S();
    // Cleared before any event is applied, so deltas and button edges describe this frame only.
    for (Touch& t : s.mouse)
        t.delta = {};
    for (Touch& t : s.fingers)
        t.delta = {};
    for (int i = 0; i < 3; ++i)
        s.mouseDownFrame[i] = s.mouseUpFrame[i] = false;

    if (s.pinchActive) {
        for (Touch& t : s.pinch)
            t.delta = {};
        if (Time::RealNow() - s.lastWheel > wheelPinchTimeout) {
            s.pinchActive = false;
            s.pinch[0].down = s.pinch[1].down = false;
        } else {
            // Notches move the touches from the frame after they came: the frame in which the
            // two touches appear shows them still, so a reader can take their distance first.
            s.pinchDistance = std::max(10.0f, s.pinchDistance + s.pinchPending);
            // Zeroed so that a notch counts once. The distance stops at 10: 200 less ten notches
            // of 20 would otherwise be 0.
            s.pinchPending = 0;
            PlacePinch();
        }
    }

    // Events queued by a handler during the loop land in the other vector and wait for the next
    // frame, so the loop's vector does not grow under it.
    s.applying.swap(s.queue);
    for (const Event& e : s.applying)
        Apply(e);
    s.applying.clear();
    // A finger press may have ended the pinch during the loop. Marking the pair as up makes
    // PlacePinch start it afresh next time.
    if (!s.pinchActive) s.pinch[0].down = s.pinch[1].down = false;
    RebuildOrder();
}

int Input::TouchCount() {
    return static_cast<int>(S().ordered.size());
}

const Touch& Input::GetTouch(int index) {
    // Returned for an index out of range, so callers get a touch that belongs to no slot instead
    // of a failure.
    static const Touch none;
    const auto& o = S().ordered;
    if (index < 0 || index >= static_cast<int>(o.size())) return none;
    return *o[static_cast<size_t>(index)];
}

const Touch* Input::FindTouch(int id) {
    Touch* t = Slot(id);
    return t && t->down ? t : nullptr;
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < 3 && S().mouse[button].down;
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < 3 && S().mouseDownFrame[button];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < 3 && S().mouseUpFrame[button];
}
Vec2 Input::MousePosition() {
    return S().mousePosition;
}
bool Input::IsPrimaryDown() {
    return S().mouse[0].down || S().fingers[0].down;
}

void Input::SetUIInputEnabled(bool enabled) {
    S().uiEnabled = enabled;
}
bool Input::UIInputEnabled() {
    return S().uiEnabled;
}

const Touch* Input::CurrentTouch() {
    return S().current;
}
void Input::SetCurrentTouch(const Touch* t) {
    S().current = t;
}

// The drag thresholds, wheel settings and mouse position stay as they are.
void Input::Reset() {
    State& s = S();
    s.queue.clear();
    for (Touch& t : s.mouse)
        t = Touch{};
    for (Touch& t : s.fingers)
        t = Touch{};
    for (Touch& t : s.pinch)
        t = Touch{};
    for (int i = 0; i < 3; ++i)
        s.mouseDownFrame[i] = s.mouseUpFrame[i] = false;
    s.pinchActive = false;
    s.uiEnabled = true;
    s.current = nullptr;
    s.ordered.clear();
}

} // namespace engine
