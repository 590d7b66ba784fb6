#pragma once
// Touches and mouse buttons. Platform events (the SDL pump, or tests through InputSimulator) are
// queued and applied at the start of the next frame, in order, before any Update; the notices to
// widgets and world colliders go out as they are applied.
//
// The mouse wheel stands in for a pinch: while the wheel turns (and no finger is down) there are
// two touches, 0 and 1, whose distance grows by `wheelPinchStep` pixels per notch up.
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/Touch.h"

namespace engine {

class Input {
public:
    enum class EventType { Press, Move, Release, Wheel };
    struct Event {
        EventType type = EventType::Move;
        int id = -1;
        Vec2 position;
        float wheel = 0; // notches, up positive
    };

    static void Queue(const Event& e);
    static void Press(int id, Vec2 position) { Queue({EventType::Press, id, position, 0}); }
    static void Move(int id, Vec2 position) { Queue({EventType::Move, id, position, 0}); }
    static void Release(int id, Vec2 position) { Queue({EventType::Release, id, position, 0}); }
    static void Wheel(float notches, Vec2 position) { Queue({EventType::Wheel, -1, position, notches}); }

    // Applies the queued events (the runtime's Input phase calls it once per frame).
    static void ProcessFrame();

    // Finger touches that are down, by id; the wheel's two stand-in touches while it turns.
    static int TouchCount();
    static const Touch& GetTouch(int index);
    // A touch that is down, by id (mouse buttons too); nullptr when not down.
    static const Touch* FindTouch(int id);

    // button 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button); // pressed during this frame
    static bool GetMouseButtonUp(int button);   // released during this frame
    static Vec2 MousePosition();
    // The primary mouse button or the first finger is held.
    static bool IsPrimaryDown();

    // The global switch of widget and collider touches. While off, presses hit nothing (touches
    // are still tracked, and touches pressed before go on to their release).
    static void SetUIInputEnabled(bool enabled);
    static bool UIInputEnabled();

    // The touch whose notice is being delivered, else nullptr.
    static const Touch* CurrentTouch();

    static inline float dragThresholdMouse = 4;
    static inline float dragThresholdTouch = 40;
    static inline float wheelPinchStep = 20;
    static inline float wheelPinchStart = 200;
    static inline float wheelPinchTimeout = 0.25f; // real seconds without a notch ends the pinch

    // Forgets every touch and queued event and turns input on (tests; the runtime's reset too).
    static void Reset();
    // Hooks the Input phase of the frame loop (done on first use).
    static void EnsureInstalled();
    // Set by the notice delivery around each notice.
    static void SetCurrentTouch(const Touch* t);
};

} // namespace engine
