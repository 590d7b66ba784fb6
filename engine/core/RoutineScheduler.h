#pragma once
// Engine-internal: owns every started routine and resumes them in order once per frame.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    static RoutineHandle Start(Component* owner, Routine&& routine);
    static void Stop(RoutineHandle h);
    static bool IsDone(RoutineHandle h);
    static void StopAll(Component* owner);
    // The routine phase of a frame.
    static void Tick();
    // Drops every routine (their owners are gone or going).
    static void Clear();
    static size_t ActiveCount();
    // Steps taken along chains of awaited routines to learn whether a frame is in use (tests).
    static uint64_t ChainSteps();
    // Real seconds until a waiting routine is due: 0 when one resumes next frame (a frame wait,
    // an awaiter of an ended routine), infinity when none waits on a clock. Condition waits are
    // left out: they are tested whenever a frame runs.
    static double SecondsUntilDue();
    // Room for `routines` more to run at once than ever ran together so far: their slots, a slot's
    // first awaiter and the wait lists, so that such a burst starts and waits without allocating.
    static void Reserve(size_t routines);

    // Called by the promise while its routine runs.
    static void SetGameWait(uint32_t slot, float seconds);
    static void SetRealWait(uint32_t slot, float seconds);
    static void SetFrameWait(uint32_t slot);
    static void SetUntilWait(uint32_t slot, std::function<bool()> condition);
    static void SetChildWait(uint32_t slot, Routine&& child);
    static void SetHandleWait(uint32_t slot, RoutineHandle other);
    static void Suspended(uint32_t slot) noexcept;

private:
    static uint32_t Alloc(Component* owner, std::coroutine_handle<Routine::promise_type> h);
    static void RunNow(uint32_t slot);
    static void AfterResume(uint32_t slot);
    static void End(uint32_t slot);
    // Stops every routine the slot's routine started, and theirs, before its frame goes.
    static void StopStarted(uint32_t slot);
    static void EndStopped();
    static void DrainWoken(long frame);
};

} // namespace engine
