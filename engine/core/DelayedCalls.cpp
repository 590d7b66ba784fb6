/*
 * Holds callbacks until their deadline on the game clock or the real clock, then runs them from
 * Tick. Add appends to a waiting list and returns a handle carrying the call's sequence number;
 * Tick moves what has fallen due into a second list, sorts it and runs it. Cancelling empties an
 * entry in place in either list, so positions stay put while callbacks run, and Tick skips or
 * drops the empty entries. Both lists are shared without locks, so calls must not overlap on
 * different threads.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Call {
    Component* owner;
    double deadline;
    bool realTime;
    uint64_t seq;
    std::function<void()> fn;
    double key = 0;
};

struct State {
    std::vector<Call> calls;
    std::vector<Call> due;
    uint64_t seq = 0;
};

State& S() {
    // Never deleted, so a component destroyed while the program's statics go can still cancel its
    // calls.
    static auto* s = new State();
    return *s;
}

} // namespace

InvokeHandle DelayedCalls::Add(Component* owner, double seconds, bool realTime, std::function<void()> fn) {
    State& s = S();
    // Written as a negation so that NaN, like a negative delay, becomes 0.
    if (!(seconds > 0)) seconds = 0;
    double base = realTime ? Time::RealNow() : Time::Now();
    // Numbers start at 1, which leaves 0 to mean a default handle.
    s.calls.push_back({owner, base + seconds, realTime, ++s.seq, std::move(fn)});
    // The due list takes its room with the waiting list's: when every call falls due at once, the
    // frame that runs them grows nothing.
    if (s.due.capacity() < s.calls.capacity()) s.due.reserve(s.calls.capacity());
    return InvokeHandle(s.seq);
}

void DelayedCalls::Reserve(size_t more) {
    State& s = S();
    s.calls.reserve(s.calls.size() + more);
    if (s.due.capacity() < s.calls.capacity()) s.due.reserve(s.calls.capacity());
}

namespace {
// The call a handle names, while it still waits (a call being run has left both lists' fn).
Call* Find(uint64_t id) {
    if (id == 0) return nullptr;
    State& s = S();
    for (auto* list : {&s.calls, &s.due}) {
        for (Call& c : *list) {
            if (c.seq == id) return c.fn ? &c : nullptr;
        }
    }
    return nullptr;
}
} // namespace

void DelayedCalls::Cancel(InvokeHandle call) {
    if (Call* c = Find(call.id_)) {
        c->fn = nullptr;
        c->owner = nullptr;
    }
}

bool DelayedCalls::Pending(InvokeHandle call) {
    return Find(call.id_) != nullptr;
}

bool InvokeHandle::Pending() const {
    return DelayedCalls::Pending(*this);
}

void InvokeHandle::Cancel() {
    DelayedCalls::Cancel(*this);
}

void DelayedCalls::Cancel(Component* owner) {
    if (!owner) return;
    State& s = S();
    for (auto* list : {&s.calls, &s.due}) {
        for (Call& c : *list) {
            if (c.owner == owner) {
                c.fn = nullptr;
                c.owner = nullptr;
            }
        }
    }
}

void DelayedCalls::Tick() {
    State& s = S();
    if (s.calls.empty()) return;
    const double now = Time::Now();
    const double realNow = Time::RealNow();
    constexpr double kEpsilon = 1e-6;
    size_t keep = 0;
    for (size_t i = 0; i < s.calls.size(); ++i) {
        Call& c = s.calls[i];
        if (!c.fn) continue;
        bool due = c.realTime ? realNow + kEpsilon >= c.deadline : now + kEpsilon >= c.deadline;
        if (due) {
            // Puts both clocks on one scale for the sort: a real-time call keeps its lateness,
            // counted back from game now. With now 10, realNow 25 and a deadline of 24.9 the key
            // is 9.9, so it runs before a game call due at 9.95.
            c.key = c.realTime ? now - (realNow - c.deadline) : c.deadline;
            s.due.push_back(std::move(c));
        } else if (keep != i) {
            s.calls[keep++] = std::move(c);
        } else {
            ++keep;
        }
    }
    s.calls.resize(keep);
    std::sort(s.due.begin(), s.due.end(),
              [](const Call& a, const Call& b) { return a.key != b.key ? a.key < b.key : a.seq < b.seq; });
    // Calls made from these callbacks go to s.calls and wait for the next frame.
    for (size_t i = 0; i < s.due.size(); ++i) {
        // Moved out before the call: the callback may add calls, and Add can reallocate this list
        // meanwhile.
        auto fn = std::move(s.due[i].fn);
        if (!fn) continue;
        Component* owner = s.due[i].owner;
        try {
            fn();
        } catch (const std::exception& e) {
            std::string who = owner ? "\"" + owner->GetObject().Name() + "\"" : std::string("the engine");
            Log::Error("delayed call of " + who + " failed: " + e.what());
        }
    }
    s.due.clear();
}

double DelayedCalls::SecondsUntilDue() {
    double soonest = std::numeric_limits<double>::infinity();
    const float scale = Time::Scale();
    for (const Call& c : S().calls) {
        if (!c.fn) continue;
        // Game time left becomes real time through the scale: 3 s left at scale 0.5 is a wait of 6
        // s.
        if (c.realTime)
            soonest = std::min(soonest, c.deadline - Time::RealNow());
        else if (scale > 0)
            soonest = std::min(soonest, (c.deadline - Time::Now()) / scale);
    }
    return std::max(0.0, soonest);
}

void DelayedCalls::Clear() {
    State& s = S();
    // seq keeps counting, so a handle from before cannot match a call added later.
    s.calls.clear();
    s.due.clear();
}

} // namespace engine
