#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"

namespace engine {

bool RoutineHandle::IsDone() const {
    return RoutineScheduler::IsDone(*this);
}
void RoutineHandle::Stop() {
    RoutineScheduler::Stop(*this);
}

void RoutineSuspend::await_suspend(std::coroutine_handle<>) const noexcept {
    RoutineScheduler::Suspended(slot);
}

using Promise = Routine::promise_type;

RoutineSuspend Promise::await_transform(Wait::SecondsWait w) {
    RoutineScheduler::SetGameWait(slot, w.seconds);
    return {slot};
}

RoutineSuspend Promise::await_transform(Wait::RealSecondsWait w) {
    RoutineScheduler::SetRealWait(slot, w.seconds);
    return {slot};
}

RoutineSuspend Promise::await_transform(Wait::FrameWait) {
    RoutineScheduler::SetFrameWait(slot);
    return {slot};
}

RoutineSuspend Promise::await_transform(Wait::UntilWait w) {
    RoutineScheduler::SetUntilWait(slot, std::move(w.condition));
    return {slot};
}

RoutineSuspend Promise::await_transform(Routine&& child) {
    RoutineScheduler::SetChildWait(slot, std::move(child));
    return {slot};
}

RoutineSuspend Promise::await_transform(RoutineHandle other) {
    RoutineScheduler::SetHandleWait(slot, other);
    return {slot};
}

} // namespace engine
