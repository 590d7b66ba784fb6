/*
 * Steps the runtime by a fixed amount and feeds it made-up touches. The stepping methods differ
 * only in how they decide when to stop, while the input methods hand straight over to
 * InputSimulator and step nothing, so a touch needs a Step, RunFor or RunUntil after it to take
 * effect.
 */
#include "engine/app/HeadlessDriver.h"

#include "engine/app/App.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/InputSimulator.h"

namespace engine {

// A zero or negative step becomes 1/60 s, since RunUntil could never reach its timeout with it.
// The headless switch is global and stays on after the driver is gone.
HeadlessDriver::HeadlessDriver(double stepSeconds) : step_(stepSeconds > 0 ? stepSeconds : kDefaultStep) {
    App::SetHeadless(true);
}

void HeadlessDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        Runtime::Step(step_);
}

void HeadlessDriver::RunFor(double gameSeconds) {
    double passed = 0;
    // The small tolerance keeps rounding in the sum from costing an extra frame.
    while (passed + 1e-9 < gameSeconds) {
        Runtime::Step(step_);
        passed += Time::Delta() > 0 ? Time::Delta() : Time::RealDelta();
    }
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    double passed = 0;
    while (!condition()) {
        // Checked after the condition, so a timeout of 0 still tests it once, without stepping.
        if (passed + 1e-9 >= timeoutSeconds) return false;
        Runtime::Step(step_);
        passed += step_;
    }
    return true;
}

void HeadlessDriver::Press(Vec2 screen, int id) {
    InputSimulator::Press(screen, id);
}
void HeadlessDriver::Move(Vec2 screen, int id) {
    InputSimulator::Move(screen, id);
}
void HeadlessDriver::Release(Vec2 screen, int id) {
    InputSimulator::Release(screen, id);
}
void HeadlessDriver::Tap(Vec2 screen, int id) {
    InputSimulator::Tap(screen, id);
}
bool HeadlessDriver::PressOn(std::string_view objectName, int id) {
    return InputSimulator::PressOn(objectName, id);
}
bool HeadlessDriver::MoveTo(std::string_view objectName, int id) {
    return InputSimulator::MoveTo(objectName, id);
}
bool HeadlessDriver::ReleaseOn(std::string_view objectName, int id) {
    return InputSimulator::ReleaseOn(objectName, id);
}
bool HeadlessDriver::TapOn(std::string_view objectName, int id) {
    return InputSimulator::TapOn(objectName, id);
}

} // namespace engine
