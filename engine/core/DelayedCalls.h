#pragma once
// Calls made after a delay (Component::Invoke, delayed Destroy). The scheduler is engine-internal;
// InvokeHandle is what game code holds to cancel one call on its own.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

class Component;

// Refers to one delayed call. A default handle, or one whose call ran or was cancelled (alone,
// with its owner, or by CancelInvokes), reads as not pending; cancelling it then does nothing.
class InvokeHandle {
public:
    InvokeHandle() = default;
    bool Pending() const;
    void Cancel();
    bool operator==(const InvokeHandle&) const = default;

private:
    friend class DelayedCalls;
    explicit InvokeHandle(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
};

class DelayedCalls {
public:
    // owner may be nullptr for engine-owned calls.
    static InvokeHandle Add(Component* owner, double seconds, bool realTime, std::function<void()> fn);
    static void Cancel(InvokeHandle call);
    static bool Pending(InvokeHandle call);
    static void Cancel(Component* owner);
    // Room for `more` calls to wait at once than wait now, and to fall due together.
    static void Reserve(size_t more);
    static void Tick();
    // Real seconds until the next call is due (infinity when none waits; game-time calls wait
    // forever while the time scale is 0).
    static double SecondsUntilDue();
    static void Clear();
};

} // namespace engine
