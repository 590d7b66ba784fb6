#pragma once
// Drives the runtime with a fixed step and no window, for tests: step frames, run for a span of
// game time, run until a condition holds, and press, move and release as the player would.
#include <functional>
#include <string_view>

#include "engine/math/Vector.h"

namespace engine {

class HeadlessDriver {
public:
    static constexpr double kDefaultStep = 1.0 / 60.0;

    explicit HeadlessDriver(double stepSeconds = kDefaultStep);

    double StepSeconds() const { return step_; }
    void Step(int frames = 1);
    // Steps until at least this much game time has passed. Frames with a time scale of 0 count
    // their real time instead, so a frozen game cannot hang a test.
    void RunFor(double gameSeconds);
    // Steps until the condition holds (tested before each frame); false after timeoutSeconds of
    // real (stepped) time. Callers assert the result, so a timeout fails the test.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double timeoutSeconds);

    // Touches as the player makes them: at a screen point (pixels, origin bottom-left, y up) or
    // over the active object of a name (the centre of its collider or widget). They are queued
    // and land at the next Step, as platform events do. The named forms give false, and queue
    // nothing, when no active object of that name can be reached by a camera. `id`: -1 the left
    // mouse button, 0 and up fingers.
    static constexpr int kMouse = -1;
    void Press(Vec2 screen, int id = kMouse);
    void Move(Vec2 screen, int id = kMouse);
    void Release(Vec2 screen, int id = kMouse);
    void Tap(Vec2 screen, int id = kMouse);
    bool PressOn(std::string_view objectName, int id = kMouse);
    bool MoveTo(std::string_view objectName, int id = kMouse);
    bool ReleaseOn(std::string_view objectName, int id = kMouse);
    bool TapOn(std::string_view objectName, int id = kMouse);

private:
    double step_;
};

} // namespace engine
