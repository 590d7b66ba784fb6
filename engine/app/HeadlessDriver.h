#pragma once
// Drives the runtime with a fixed step and no window, for tests: step frames, run for a span of
// game time, or run until a condition holds.
#include <functional>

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
    // real (stepped) time.
    bool RunUntil(const std::function<bool()>& condition, double timeoutSeconds);

private:
    double step_;
};

} // namespace engine
