/*
 * Hands a component's requests to the lifecycle, the routine scheduler and the delayed calls,
 * naming itself as the owner so that its routines or its invokes can be stopped together.
 */
#include "engine/core/Component.h"

#include "engine/core/DelayedCalls.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

Component::~Component() {
    detail::Lifecycle::ComponentGone(this);
}

Transform& Component::GetTransform() const {
    return object_->transform;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    detail::Lifecycle::SyncComponent(this);
}

bool Component::IsActiveAndEnabled() const {
    // Not the same as enabled_: an enabled component on an inactive object reads false here.
    return live_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return RoutineScheduler::Start(this, std::move(routine));
}

void Component::StopAllRoutines() {
    RoutineScheduler::StopAll(this);
}

InvokeHandle Component::Invoke(float seconds, std::function<void()> fn, bool realTime) {
    // The component must be attached to an object by now. An empty fn schedules nothing and gives
    // an empty handle.
    if (!fn || object_->IsDestroyed()) return {};
    return DelayedCalls::Add(this, seconds, realTime, std::move(fn));
}

void Component::CancelInvokes() {
    DelayedCalls::Cancel(this);
}

} // namespace engine
