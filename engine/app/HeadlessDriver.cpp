#include "engine/app/HeadlessDriver.h"

#include "engine/app/App.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

HeadlessDriver::HeadlessDriver(double stepSeconds) : step_(stepSeconds > 0 ? stepSeconds : kDefaultStep) {
    App::SetHeadless(true);
}

void HeadlessDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        Runtime::Step(step_);
}

void HeadlessDriver::RunFor(double gameSeconds) {
    double passed = 0;
    while (passed + 1e-9 < gameSeconds) {
        Runtime::Step(step_);
        passed += Time::Delta() > 0 ? Time::Delta() : Time::RealDelta();
    }
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    double passed = 0;
    while (!condition()) {
        if (passed + 1e-9 >= timeoutSeconds) return false;
        Runtime::Step(step_);
        passed += step_;
    }
    return true;
}

} // namespace engine
