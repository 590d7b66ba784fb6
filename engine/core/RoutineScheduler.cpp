#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Deadlines come from sums of frame steps; allow for their rounding.
constexpr double kEpsilon = 1e-6;

enum class WaitKind : uint8_t { None, Game, Real, Frame, Until, Routine };
// New: made as a child, not run yet. Running: on the stack (possibly below a nested start).
// Waiting: on a timed, frame or condition wait. Parked: awaiting another routine's end.
enum class SlotState : uint8_t { Free, New, Running, Waiting, Parked };

struct Key {
    uint32_t index = 0;
    uint32_t generation = 0;
};

struct Slot {
    std::coroutine_handle<Routine::promise_type> handle;
    Component* owner = nullptr;
    uint32_t ownerPos = 0; // place in owner->routines_
    uint32_t generation = 1;
    SlotState state = SlotState::Free;
    bool stopRequested = false;
    bool testing = false; // its wait condition is running
    WaitKind kind = WaitKind::None;
    double deadline = 0;
    std::function<bool()> until;
    Key target;  // the routine awaited
    Key starter; // the routine that was running when this one was started, if any
    uint32_t childToStart = 0;
    long suspendFrame = 0;
    uint64_t seq = 0;
    std::vector<Key> awaiters;
    uint64_t useEpoch = 0; // when inUse was found
    bool inUse = false;
};

struct Due {
    double key;
    uint64_t seq;
    Key id;
};

struct State {
    std::vector<Slot> slots = std::vector<Slot>(1);
    Key running; // the innermost routine on the stack
    std::vector<uint32_t> freeSlots;
    std::vector<Key> waiting;
    std::vector<Key> incoming; // suspended while the waiting list is being scanned
    bool scanning = false;
    std::vector<Key> woken; // awaiters whose routine ended
    std::vector<Key> batch;
    std::vector<Key> deferred;
    std::vector<Due> due;
    Key pendingChild;
    // Stopped while part of a running chain; ended once the chain reaches its next wait.
    std::vector<Key> stopLater;
    // Ids being stopped by StopAll calls, innermost call last (stopping one may stop others).
    std::vector<uint32_t> stopAllIds;
    int runDepth = 0; // nested RunNow calls
    // Whether a slot's frame is in use is kept per slot for as long as no routine starts or stops
    // running (nor starts or stops testing its condition): stopping a parked chain then walks it
    // once, not once per routine on it.
    uint64_t useEpoch = 1;
    uint64_t chainSteps = 0;
    // The routines an ending one started, found when it ends by an error.
    std::vector<Key> started;
    uint64_t seq = 0;
    size_t active = 0;
    size_t mostActive = 0; // the most ever running at once
};

// Never freed: see Ref.cpp.
State& S() {
    static auto* s = new State();
    return *s;
}

bool Valid(const State& s, Key k) {
    return k.index != 0 && k.index < s.slots.size() && s.slots[k.index].generation == k.generation &&
           s.slots[k.index].state != SlotState::Free;
}

bool OwnerRuns(const Component* owner) {
    if (!owner) return false;
    const Object& o = owner->GetObject();
    return o.ActiveInHierarchy() && !o.IsDestroyed();
}

// A frame is in use while its routine runs, while its wait condition runs, and while it is parked
// on a chain of awaited routines that leads to one of those: a child may hold references into
// the frames of the routines awaiting it. The answer is kept on every slot the walk passed, until
// a routine starts or stops running or testing (ending one that is not in use changes no answer).
bool InUse(State& s, uint32_t index) {
    bool result = false;
    size_t hops = 0;
    for (uint32_t at = index; at != 0 && hops < s.slots.size(); ++hops) {
        ++s.chainSteps;
        const Slot& slot = s.slots[at];
        if (slot.useEpoch == s.useEpoch) {
            result = slot.inUse;
            break;
        }
        if (slot.state == SlotState::Running || slot.testing) {
            result = true;
            break;
        }
        if (slot.state != SlotState::Parked || !Valid(s, slot.target)) break;
        at = slot.target.index;
    }
    for (uint32_t at = index; hops-- > 0 && at != 0;) {
        Slot& slot = s.slots[at];
        slot.useEpoch = s.useEpoch;
        slot.inUse = result;
        at = slot.target.index;
    }
    return result;
}

// Something started or stopped running: every kept answer of InUse is stale.
void UseChanged(State& s) {
    ++s.useEpoch;
}

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

std::string RoutineName(const Slot& slot) {
    const char* name = slot.handle ? slot.handle.promise().name : nullptr;
    return name && *name ? "routine \"" + std::string(name) + "\"" : std::string("routine");
}

std::string OwnerName(const Component* owner) {
    return owner ? owner->GetObject().Name() : std::string("?");
}

} // namespace

uint32_t RoutineScheduler::Alloc(Component* owner, std::coroutine_handle<Routine::promise_type> h) {
    State& s = S();
    uint32_t index;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        s.slots.emplace_back();
        index = static_cast<uint32_t>(s.slots.size() - 1);
    }
    Slot& slot = s.slots[index];
    slot.handle = h;
    slot.owner = owner;
    slot.state = SlotState::New;
    slot.stopRequested = false;
    slot.testing = false;
    slot.kind = WaitKind::None;
    slot.target = {};
    slot.starter = s.running;
    slot.childToStart = 0;
    slot.useEpoch = 0;
    h.promise().slot = index;
    slot.ownerPos = static_cast<uint32_t>(owner->routines_.size());
    owner->routines_.push_back(index);
    if (++s.active > s.mostActive) s.mostActive = s.active;
    return index;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine&& routine) {
    if (!routine.Valid()) return {};
    if (!OwnerRuns(owner)) {
        routine.Drop();
        return {};
    }
    uint32_t index = Alloc(owner, routine.Release());
    RoutineHandle handle(index, S().slots[index].generation);
    RunNow(index);
    return handle;
}

void RoutineScheduler::RunNow(uint32_t index) {
    State& s = S();
    Key cur{index, s.slots[index].generation};
    ++s.runDepth;
    // A trampoline: a routine that awaits a child suspends and comes back here, and the child
    // runs from this loop, so nesting never deepens the stack.
    const Key outer = s.running;
    while (cur.index != 0) {
        Slot& slot = s.slots[cur.index];
        if (slot.stopRequested) {
            End(cur.index);
            break;
        }
        slot.state = SlotState::Running;
        slot.kind = WaitKind::None;
        auto h = slot.handle;
        s.running = cur;
        UseChanged(s);
        h.resume();
        UseChanged(s); // it waits or has ended
        s.running = outer;
        AfterResume(cur.index);
        cur = std::exchange(s.pendingChild, Key{});
        if (cur.index != 0 && (!Valid(s, cur) || s.slots[cur.index].state != SlotState::New)) cur = {};
    }
    if (--s.runDepth == 0) EndStopped();
}

void RoutineScheduler::EndStopped() {
    State& s = S();
    // Ending a frame runs its locals' destructors, which may stop more routines: index, not iterate.
    size_t keep = 0;
    for (size_t i = 0; i < s.stopLater.size(); ++i) {
        Key k = s.stopLater[i];
        if (!Valid(s, k) || !s.slots[k.index].stopRequested) continue;
        if (InUse(s, k.index)) {
            s.stopLater[keep++] = k;
        } else {
            End(k.index);
        }
    }
    s.stopLater.resize(keep);
}

void RoutineScheduler::AfterResume(uint32_t index) {
    State& s = S();
    Slot& slot = s.slots[index];
    if (slot.handle.done()) {
        if (slot.handle.promise().error) {
            Log::Error(RoutineName(slot) + " on \"" + OwnerName(slot.owner) +
                       "\" stopped by an error: " + Describe(slot.handle.promise().error));
            StopStarted(index);
        }
        End(index);
    } else if (slot.stopRequested) {
        End(index);
    }
}

void RoutineScheduler::StopStarted(uint32_t index) {
    // The routines it started may read its locals (a list it handed them by pointer), and so may
    // the ones those started: all of them go before its frame does, the last started first. Rare
    // (an error), so the slots are searched rather than each routine keeping a list.
    State& s = S();
    std::vector<Key>& family = s.started;
    const size_t base = family.size();
    family.push_back({index, s.slots[index].generation});
    for (size_t i = base; i < family.size(); ++i) {
        const Key parent = family[i];
        for (uint32_t j = 1; j < s.slots.size(); ++j) {
            const Slot& slot = s.slots[j];
            if (slot.state != SlotState::Free && slot.starter.index == parent.index &&
                slot.starter.generation == parent.generation)
                family.push_back({j, slot.generation});
        }
    }
    for (size_t i = family.size(); i-- > base + 1;)
        Stop(RoutineHandle(family[i].index, family[i].generation));
    family.resize(base);
}

void RoutineScheduler::Suspended(uint32_t index) noexcept {
    State& s = S();
    Slot& slot = s.slots[index];
    slot.suspendFrame = Time::FrameCount();
    slot.seq = ++s.seq;
    Key self{index, slot.generation};
    if (slot.kind == WaitKind::Routine) {
        slot.state = SlotState::Parked;
        if (Valid(s, slot.target)) {
            s.slots[slot.target.index].awaiters.push_back(self);
        } else {
            s.woken.push_back(self);
        }
        if (slot.childToStart) {
            s.pendingChild = {slot.childToStart, s.slots[slot.childToStart].generation};
            slot.childToStart = 0;
        }
    } else {
        slot.state = SlotState::Waiting;
        (s.scanning ? s.incoming : s.waiting).push_back(self);
    }
}

void RoutineScheduler::SetGameWait(uint32_t index, float seconds) {
    Slot& slot = S().slots[index];
    slot.kind = WaitKind::Game;
    slot.deadline = Time::Now() + (seconds > 0 ? seconds : 0);
}

void RoutineScheduler::SetRealWait(uint32_t index, float seconds) {
    Slot& slot = S().slots[index];
    slot.kind = WaitKind::Real;
    slot.deadline = Time::RealNow() + (seconds > 0 ? seconds : 0);
}

void RoutineScheduler::SetFrameWait(uint32_t index) {
    S().slots[index].kind = WaitKind::Frame;
}

void RoutineScheduler::SetUntilWait(uint32_t index, std::function<bool()> condition) {
    Slot& slot = S().slots[index];
    slot.kind = condition ? WaitKind::Until : WaitKind::Frame;
    slot.until = std::move(condition);
}

void RoutineScheduler::SetChildWait(uint32_t index, Routine&& child) {
    State& s = S();
    Component* owner = s.slots[index].owner;
    Key target;
    uint32_t childIndex = 0;
    if (child.Valid() && OwnerRuns(owner) && !s.slots[index].stopRequested) {
        childIndex = Alloc(owner, child.Release()); // may move the slots
        target = {childIndex, s.slots[childIndex].generation};
    } else {
        child.Drop();
    }
    Slot& slot = s.slots[index];
    slot.kind = WaitKind::Routine;
    slot.target = target;
    slot.childToStart = childIndex;
}

void RoutineScheduler::SetHandleWait(uint32_t index, RoutineHandle other) {
    Slot& slot = S().slots[index];
    slot.kind = WaitKind::Routine;
    slot.target = {other.index_, other.generation_};
}

void RoutineScheduler::End(uint32_t index) {
    State& s = S();
    Slot& slot = s.slots[index];
    auto h = slot.handle;
    Component* owner = slot.owner;
    uint32_t generation = slot.generation;
    std::function<bool()> until = std::move(slot.until);

    slot.handle = {};
    slot.owner = nullptr;
    slot.state = SlotState::Free;
    slot.stopRequested = false;
    slot.testing = false;
    slot.kind = WaitKind::None;
    slot.until = nullptr;
    slot.childToStart = 0;
    if (++slot.generation == 0) slot.generation = 1;

    // A routine that ended, or was stopped, releases whoever awaits it.
    for (Key k : slot.awaiters) {
        if (!Valid(s, k)) continue;
        const Slot& a = s.slots[k.index];
        if (a.state == SlotState::Parked && a.target.index == index && a.target.generation == generation) {
            s.woken.push_back(k);
        }
    }
    slot.awaiters.clear();

    if (owner) {
        auto& list = owner->routines_;
        uint32_t pos = slot.ownerPos;
        if (pos < list.size() && list[pos] == index) {
            list[pos] = list.back();
            s.slots[list[pos]].ownerPos = pos;
            list.pop_back();
        }
    }
    --s.active;
    s.freeSlots.push_back(index);
    // Last, once the slot is no longer touched: the wait condition's and the frame's destructors
    // may start or stop routines, which may move the slots.
    until = nullptr;
    if (h) h.destroy();
}

void RoutineScheduler::Stop(RoutineHandle h) {
    State& s = S();
    Key k{h.index_, h.generation_};
    if (!Valid(s, k)) return;
    Slot& slot = s.slots[k.index];
    if (InUse(s, k.index)) {
        // Never destroy a frame that is on the stack or that a running child may read: a running
        // routine ends at its next wait, the others once the running chain reaches its wait.
        if (!slot.stopRequested && slot.state != SlotState::Running) s.stopLater.push_back(k);
        slot.stopRequested = true;
    } else {
        End(k.index);
    }
}

bool RoutineScheduler::IsDone(RoutineHandle h) {
    return !Valid(S(), {h.index_, h.generation_});
}

void RoutineScheduler::StopAll(Component* owner) {
    State& s = S();
    if (!owner || owner->routines_.empty()) return;
    // The owner's list changes as its routines end, so work from a copy. The copies share one
    // buffer that keeps its capacity: a call made while stopping (a frame's locals deactivating
    // another object) stacks its ids above ours and takes them off again before it returns.
    const size_t base = s.stopAllIds.size();
    s.stopAllIds.insert(s.stopAllIds.end(), owner->routines_.begin(), owner->routines_.end());
    const size_t end = s.stopAllIds.size();
    for (size_t i = base; i < end; ++i) {
        uint32_t index = s.stopAllIds[i];
        if (index < s.slots.size() && s.slots[index].owner == owner &&
            s.slots[index].state != SlotState::Free) {
            Stop(RoutineHandle(index, s.slots[index].generation));
        }
    }
    s.stopAllIds.resize(base);
}

void RoutineScheduler::DrainWoken(long frame) {
    State& s = S();
    while (!s.woken.empty()) {
        s.batch.swap(s.woken);
        for (size_t i = 0; i < s.batch.size(); ++i) {
            Key k = s.batch[i];
            if (!Valid(s, k) || s.slots[k.index].state != SlotState::Parked) continue;
            if (s.slots[k.index].suspendFrame < frame) {
                RunNow(k.index);
            } else {
                s.deferred.push_back(k); // every wait takes at least one frame
            }
        }
        s.batch.clear();
    }
}

void RoutineScheduler::Tick() {
    State& s = S();
    const long frame = Time::FrameCount();
    const double now = Time::Now();
    const double realNow = Time::RealNow();
    s.due.clear();

    s.scanning = true;
    size_t keep = 0;
    for (size_t r = 0; r < s.waiting.size(); ++r) {
        Key k = s.waiting[r];
        if (!Valid(s, k) || s.slots[k.index].state != SlotState::Waiting) continue;
        Slot* slot = &s.slots[k.index];
        bool due = false;
        double key = now;
        if (slot->suspendFrame < frame) {
            switch (slot->kind) {
            case WaitKind::Game:
                due = now + kEpsilon >= slot->deadline;
                key = slot->deadline;
                break;
            case WaitKind::Real:
                due = realNow + kEpsilon >= slot->deadline;
                key = now - (realNow - slot->deadline);
                break;
            case WaitKind::Until: {
                // Moved out while it runs: the condition may start routines and move the slots.
                // Marked as testing, so a condition that ends its owner keeps the frame it reads.
                auto condition = std::move(slot->until);
                slot->until = nullptr;
                slot->testing = true;
                UseChanged(s);
                bool failed = false;
                try {
                    due = condition();
                } catch (const std::exception& e) {
                    Log::Error(RoutineName(s.slots[k.index]) + " on \"" + OwnerName(s.slots[k.index].owner) +
                               "\" stopped by an error in its wait condition: " + e.what());
                    failed = true;
                }
                UseChanged(s);
                if (!Valid(s, k)) continue;
                slot = &s.slots[k.index];
                slot->testing = false;
                if (failed || slot->stopRequested) {
                    if (failed) StopStarted(k.index);
                    if (Valid(s, k)) End(k.index);
                    EndStopped();
                    continue;
                }
                if (!due) {
                    slot->until = std::move(condition);
                    break;
                }
                // Met: the condition and what it owns go now, not when the routine ends. Their
                // destructors may start or stop routines (and move the slots).
                condition = nullptr;
                if (!Valid(s, k)) continue;
                slot = &s.slots[k.index];
                break;
            }
            default:
                due = true;
                break;
            }
        }
        if (due) {
            s.due.push_back({key, slot->seq, k});
        } else {
            s.waiting[keep++] = k;
        }
    }
    s.waiting.resize(keep);
    s.scanning = false;
    s.waiting.insert(s.waiting.end(), s.incoming.begin(), s.incoming.end());
    s.incoming.clear();

    s.batch.swap(s.woken);
    for (Key k : s.batch) {
        if (!Valid(s, k) || s.slots[k.index].state != SlotState::Parked) continue;
        if (s.slots[k.index].suspendFrame < frame) {
            s.due.push_back({now, s.slots[k.index].seq, k});
        } else {
            s.deferred.push_back(k);
        }
    }
    s.batch.clear();

    std::sort(s.due.begin(), s.due.end(),
              [](const Due& a, const Due& b) { return a.key != b.key ? a.key < b.key : a.seq < b.seq; });

    for (size_t i = 0; i < s.due.size(); ++i) {
        Key k = s.due[i].id;
        if (!Valid(s, k)) continue;
        SlotState st = s.slots[k.index].state;
        if (st != SlotState::Waiting && st != SlotState::Parked) continue;
        RunNow(k.index);
        DrainWoken(frame);
    }
    s.due.clear();
    s.woken.insert(s.woken.end(), s.deferred.begin(), s.deferred.end());
    s.deferred.clear();
}

void RoutineScheduler::Clear() {
    State& s = S();
    std::vector<std::coroutine_handle<Routine::promise_type>> frames;
    std::vector<std::function<bool()>> conditions;
    for (size_t i = 1; i < s.slots.size(); ++i) {
        Slot& slot = s.slots[i];
        if (slot.state == SlotState::Free) continue;
        if (slot.owner) slot.owner->routines_.clear();
        frames.push_back(slot.handle);
        conditions.push_back(std::move(slot.until));
        uint32_t generation = slot.generation + 1;
        slot = Slot{};
        slot.generation = generation == 0 ? 1 : generation; // old handles must read as done
        s.freeSlots.push_back(static_cast<uint32_t>(i));
    }
    s.waiting.clear();
    s.incoming.clear();
    s.woken.clear();
    s.batch.clear();
    s.deferred.clear();
    s.due.clear();
    s.pendingChild = {};
    s.stopLater.clear();
    s.running = {};
    UseChanged(s);
    s.active = 0;
    conditions.clear();
    for (auto h : frames) {
        if (h) h.destroy();
    }
}

void RoutineScheduler::Reserve(size_t routines) {
    State& s = S();
    const size_t want = s.mostActive + routines + 1; // slot 0 is never used
    if (s.slots.size() < want) {
        s.slots.reserve(want);
        s.freeSlots.reserve(want);
        // New slots are taken last, after those already free.
        s.freeSlots.insert(s.freeSlots.begin(), want - s.slots.size(), 0);
        for (size_t i = s.slots.size(), k = want - s.slots.size(); i < want; ++i)
            s.freeSlots[--k] = static_cast<uint32_t>(i);
        s.slots.resize(want);
    }
    // Most routines are awaited by one other at most (a parent awaiting its child).
    for (Slot& slot : s.slots)
        if (slot.awaiters.capacity() == 0) slot.awaiters.reserve(1);
    const size_t all = s.slots.size();
    for (auto* list : {&s.waiting, &s.incoming, &s.woken, &s.batch, &s.deferred, &s.stopLater, &s.started})
        list->reserve(all);
    s.due.reserve(all);
}

size_t RoutineScheduler::ActiveCount() {
    return S().active;
}

uint64_t RoutineScheduler::ChainSteps() {
    return S().chainSteps;
}

double RoutineScheduler::SecondsUntilDue() {
    const State& s = S();
    if (!s.woken.empty() || !s.deferred.empty()) return 0;
    double soonest = std::numeric_limits<double>::infinity();
    const float scale = Time::Scale();
    auto scan = [&](const std::vector<Key>& keys) {
        for (Key k : keys) {
            if (!Valid(s, k) || s.slots[k.index].state != SlotState::Waiting) continue;
            const Slot& slot = s.slots[k.index];
            switch (slot.kind) {
            case WaitKind::Game:
                if (scale > 0) soonest = std::min(soonest, (slot.deadline - Time::Now()) / scale);
                break;
            case WaitKind::Real:
                soonest = std::min(soonest, slot.deadline - Time::RealNow());
                break;
            case WaitKind::Until:
                break;
            default:
                soonest = 0;
                break;
            }
        }
    };
    scan(s.waiting);
    scan(s.incoming);
    return std::max(0.0, soonest);
}

} // namespace engine
