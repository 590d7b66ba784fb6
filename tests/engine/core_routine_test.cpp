// Routine semantics: start, waits, order, ownership, stopping, errors, stack depth; delayed calls.
#include <algorithm>
#include <array>
#include <iterator>
#include <malloc.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/EngineTest.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with a macro and Clang through __has_feature. Both branches set the
// same name, so HeapInUse has one thing to test.
#define KELM_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELM_TEST_ASAN 1
#endif
#endif
#ifdef KELM_TEST_ASAN
// The sanitizer runtime's count of the heap in use (its allocator has no C library statistics).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace engine;

namespace {

// Adds nothing to Component; the tests need only a plain component that can own routines and
// delayed calls.
class Host : public Component {};

// Each host sits on an object of its own, so deactivating or destroying one object ends one owner.
// Routines take the log by reference, which puts the steps of caller and routines into one
// sequence that can be compared.
class RoutineTest : public kelm::test::EngineTest {
protected:
    Host* NewHost(const char* name = "host") { return Make(name)->AddComponent<Host>(); }
    std::vector<std::string> log;
};

// Sets a flag when the routine's frame is destroyed, to prove its locals went away.
struct Guard {
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};

// The name is taken by value so that the routine's frame owns a copy across the wait. The log is
// only referred to and must outlive the routine.
Routine Leaf(std::vector<std::string>& log, std::string name) {
    log.push_back(name + ":begin");
    co_await Wait::Frame();
    log.push_back(name + ":end");
}

Routine Nest(std::vector<std::string>& log) {
    log.push_back("outer:begin");
    // Awaiting a routine starts it at once, inside the same call, and parks this one until the
    // child has ended.
    co_await Leaf(log, "inner");
    log.push_back("outer:end");
}

TEST_F(RoutineTest, StartRunsToTheFirstWaitThroughNestingInsideTheCaller) {
    Host* h = NewHost();
    log.push_back("caller:before");
    RoutineHandle r = h->StartRoutine(Nest(log));
    log.push_back("caller:after");
    EXPECT_EQ(log, (std::vector<std::string>{"caller:before", "outer:begin", "inner:begin", "caller:after"}));
    // The outer routine is still parked on its child here, so its handle must not read as done.
    EXPECT_FALSE(r.IsDone());
    driver.Step();
    // The child ends in this frame's routine pass and its awaiter resumes in the same pass.
    EXPECT_EQ(log, (std::vector<std::string>{"caller:before", "outer:begin", "inner:begin", "caller:after",
                                             "inner:end", "outer:end"}));
    EXPECT_TRUE(r.IsDone());
}

// Stores the number of the frame in which the wait ended. The variable belongs to the caller and
// must live as long as the routine can still resume.
Routine MarkAfterGame(float seconds, long& frame) {
    co_await Wait::Seconds(seconds);
    frame = Time::FrameCount();
}
Routine MarkAfterReal(float seconds, long& frame) {
    co_await Wait::RealSeconds(seconds);
    frame = Time::FrameCount();
}

TEST_F(RoutineTest, WaitsEndOnTheFirstFrameAtOrAfterTheirDeadlineAndNeverInTheSameFrame) {
    // Frame n falls at n/60 s. 0.02 s lies between 1/60 (about 0.0167) and 2/60 (about 0.0333), so
    // that wait ends on frame 2, while 0.5 s is 30 frames. A negative wait behaves like a zero
    // one.
    struct Case {
        const char* what;
        float seconds;
        long frame; // started before frame 1, at 1/60 s a frame
    } cases[] = {{"zero", 0.0f, 1},
                 {"negative", -1.0f, 1},
                 {"one step", 1.0f / 60, 1},
                 {"just over a step", 0.02f, 2},
                 {"half a second", 0.5f, 30}};
    for (const Case& c : cases) {
        // The expected frames are absolute numbers, so each case needs the frame count to begin
        // again from zero.
        Runtime::Reset();
        Host* h = NewHost();
        long game = -1, real = -1;
        h->StartRoutine(MarkAfterGame(c.seconds, game));
        h->StartRoutine(MarkAfterReal(c.seconds, real));
        driver.Step(40);
        EXPECT_EQ(game, c.frame) << c.what;
        EXPECT_EQ(real, c.frame) << c.what;
    }
    // Started inside a frame, a zero wait still takes the next one.
    Runtime::Reset();
    Host* h = NewHost();
    long started = -1, game = -1;
    // The delayed call puts the start inside a running frame, after that frame's time has moved
    // on. A wait of zero could seem due at once there, yet must not end before the next frame.
    h->Invoke(0, [&] {
        started = Time::FrameCount();
        h->StartRoutine(MarkAfterGame(0, game));
    });
    driver.Step(3);
    EXPECT_EQ(game, started + 1);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameWaitsButNotRealOnes) {
    Host* h = NewHost();
    long game = -1, real = -1;
    h->StartRoutine(MarkAfterGame(0.1f, game));
    h->StartRoutine(MarkAfterReal(0.1f, real));
    // Real time reaches 0.1 s on frame 6 despite the scale. Game time stands still for 30 frames
    // and then needs its own six, which gives frame 36.
    Time::SetScale(0);
    driver.Step(30);
    EXPECT_EQ(game, -1);
    EXPECT_EQ(real, 6);
    Time::SetScale(1);
    driver.Step(6);
    EXPECT_EQ(game, 36);
}

// A negative number of seconds selects the plain one-frame wait, which lets one routine stand for
// both kinds in the ordering test.
Routine Tag(float seconds, std::string name, std::vector<std::string>& log) {
    if (seconds < 0) {
        co_await Wait::Frame();
    } else {
        co_await Wait::Seconds(seconds);
    }
    log.push_back(name);
}

TEST_F(RoutineTest, RoutinesResumeByDeadlineThenByStartOrder) {
    Host* h = NewHost();
    h->StartRoutine(Tag(0.2f, "a", log));
    h->StartRoutine(Tag(-1, "frame", log));
    h->StartRoutine(Tag(0.1f, "b", log));
    h->StartRoutine(Tag(0.1f, "c", log));
    h->StartRoutine(Tag(0.0f, "zero", log));
    // At 0.5 s a frame, the deadlines 0, 0.1, 0.1 and 0.2 have all passed in the first step. The
    // tie between b and c goes to the one started first, and the plain frame wait comes after the
    // timed ones although it was started second.
    HeadlessDriver slow(0.5); // one long frame makes every wait due at once
    slow.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"zero", "b", "c", "a", "frame"}));
}

// The flag is taken by reference, so the condition sees the test change it between frames.
Routine WaitUntilFlag(const bool& flag, int& checks, long& frame) {
    co_await Wait::Until([&] {
        ++checks;
        return flag;
    });
    frame = Time::FrameCount();
}

TEST_F(RoutineTest, UntilIsTestedOncePerFrameFromTheNextFrame) {
    Host* h = NewHost();
    bool flag = false;
    int checks = 0;
    long frame = -1;
    h->StartRoutine(WaitUntilFlag(flag, checks, frame));
    // Starting the routine does not test the condition. Frames 1 to 3 test it once each; the flag
    // is then set, and the fourth test lets the routine go on within that same frame.
    EXPECT_EQ(checks, 0);
    driver.Step(3);
    EXPECT_EQ(checks, 3);
    flag = true;
    driver.Step();
    EXPECT_EQ(frame, 4);
    EXPECT_EQ(checks, 4);
}

Routine AwaitHandle(RoutineHandle other, long& frame) {
    co_await other;
    frame = Time::FrameCount();
}

TEST_F(RoutineTest, AwaitingAnotherOwnersRoutineResumesInTheFrameItEndsOrIsStopped) {
    Host* worker = NewHost("worker");
    Host* waiter = NewHost("waiter");
    long workerEnd = -1, waiterEnd = -1;
    RoutineHandle work = worker->StartRoutine(MarkAfterGame(0.25f, workerEnd));
    waiter->StartRoutine(AwaitHandle(work, waiterEnd));
    driver.Step(20);
    // 0.25 s is 15 frames. The waiter belongs to another owner and still resumes in frame 15, not
    // one later.
    EXPECT_EQ(workerEnd, 15);
    EXPECT_EQ(waiterEnd, 15);

    // A stopped routine counts as ended.
    long never = -1;
    work = worker->StartRoutine(MarkAfterGame(100, never));
    waiter->StartRoutine(AwaitHandle(work, waiterEnd));
    driver.Step();
    // The stop comes between frames: the handle is done at once, but the waiter resumes only when
    // the next step runs.
    work.Stop();
    EXPECT_TRUE(work.IsDone());
    driver.Step();
    EXPECT_EQ(waiterEnd, Time::FrameCount());
    EXPECT_EQ(never, -1);

    // So does an already finished one, after one frame.
    waiterEnd = -1;
    // The handle is already done, yet the start must leave waiterEnd at -1: even an await with
    // nothing to wait for gives up the rest of the frame.
    waiter->StartRoutine(AwaitHandle(work, waiterEnd));
    EXPECT_EQ(waiterEnd, -1);
    driver.Step();
    EXPECT_EQ(waiterEnd, Time::FrameCount());
}

// The two flags tell the endings apart: destroyed is set whenever the frame goes, resumed only if
// the wait ran out normally.
Routine Guarded(bool& destroyed, bool& resumed) {
    Guard guard{&destroyed};
    co_await Wait::Seconds(0.1f);
    resumed = true;
}

enum class End { Deactivate, Destroy };

// Acts on the object that carries the host, not on the component, since the object's state is what
// ends its routines.
void EndOwner(Host* h, End how) {
    if (how == End::Deactivate) {
        h->GetObject().SetActive(false);
    } else {
        Object::Destroy(&h->GetObject());
    }
}

// Ends its own owner in the middle of a step. The frame must survive until the next co_await,
// where the routine is dropped, so "after end" is logged and "resumed" is not.
Routine EndsItsOwner(Host* self, End how, std::vector<std::string>& log, bool& destroyed) {
    Guard guard{&destroyed};
    co_await Wait::Frame();
    EndOwner(self, how);
    log.push_back("after end"); // the step goes on to its next wait
    co_await Wait::Frame();
    log.push_back("resumed");
}

TEST_F(RoutineTest, EndingTheOwnerStopsItsRoutinesAtTheirWaitAndDestroysTheirLocals) {
    for (End how : {End::Deactivate, End::Destroy}) {
        SCOPED_TRACE(how == End::Deactivate ? "deactivate" : "destroy");
        Runtime::Reset();
        // From outside, mid-wait.
        Host* h = NewHost();
        bool destroyed = false, resumed = false;
        RoutineHandle r = h->StartRoutine(Guarded(destroyed, resumed));
        driver.Step();
        EndOwner(h, how);
        EXPECT_TRUE(destroyed);
        EXPECT_TRUE(r.IsDone());
        // Activating the owner again must not revive the routine. Twenty more frames go well past
        // the six that its 0.1 s wait would have taken.
        if (how == End::Deactivate) h->GetObject().SetActive(true);
        driver.Step(20);
        EXPECT_FALSE(resumed);

        // From inside its own routine; another owner's routine it was awaiting runs on.
        Host* self = NewHost("self");
        Host* other = NewHost("other");
        log.clear();
        destroyed = false;
        long otherEnd = -1, selfEnd = -1;
        // This clock has already run 21 frames since the reset, so the other routine's end is
        // counted from here: 0.1 s later is start + 6.
        long start = Time::FrameCount();
        RoutineHandle otherWork = other->StartRoutine(MarkAfterGame(0.1f, otherEnd));
        // The waiter goes with self, so selfEnd keeps its -1. The routine it waited for belongs to
        // other and runs to its end.
        self->StartRoutine(AwaitHandle(otherWork, selfEnd));
        self->StartRoutine(EndsItsOwner(self, how, log, destroyed));
        driver.Step();
        EXPECT_EQ(log, std::vector<std::string>{"after end"});
        EXPECT_TRUE(destroyed);
        driver.Step(10);
        EXPECT_EQ(log, std::vector<std::string>{"after end"});
        EXPECT_EQ(selfEnd, -1);
        EXPECT_EQ(otherEnd, start + 6);
    }
}

// Deactivates another host when its frame goes, as a routine's locals may when it is stopped.
struct DeactivatesWhenGone {
    Host* other;
    ~DeactivatesWhenGone() { other->GetObject().SetActive(false); }
};
// Locals go in reverse order, so the other host is deactivated first and the flag set after it. A
// set flag therefore means that the nested stop has returned.
Routine WaitsThenDeactivates(Host* other, bool& gone) {
    Guard guard{&gone};
    DeactivatesWhenGone deactivates{other};
    co_await Wait::Seconds(10);
}
Routine WaitsLong(bool& gone) {
    Guard guard{&gone};
    co_await Wait::Seconds(10);
}

TEST_F(RoutineTest, StoppingAnOwnersRoutinesMayStopAnotherOwnersOnTheWay) {
    Host* first = NewHost("first");
    Host* second = NewHost("second");
    bool gone[5] = {};
    std::vector<RoutineHandle> handles;
    handles.push_back(first->StartRoutine(WaitsThenDeactivates(second, gone[0])));
    handles.push_back(first->StartRoutine(WaitsLong(gone[1])));
    handles.push_back(first->StartRoutine(WaitsLong(gone[2])));
    handles.push_back(second->StartRoutine(WaitsLong(gone[3])));
    handles.push_back(second->StartRoutine(WaitsLong(gone[4])));
    driver.Step();
    // Stopping the first of these routines destroys its frame, which deactivates the second host
    // and stops its two routines in the middle of the loop over the first host's. The first host's
    // other two must still be reached afterwards.
    first->GetObject().SetActive(false);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(gone[i]);
        EXPECT_TRUE(handles[static_cast<size_t>(i)].IsDone());
    }
    EXPECT_FALSE(second->GetObject().ActiveSelf());
}

// A child reads a local of its parked parent after ending their owner: the chain that is running
// keeps every frame of it until it reaches its next wait.
Routine ReadsParentLocal(Host* self, End how, bool waitFirst, const int& parentLocal, int& seen) {
    // Without this wait the whole chain runs inside StartRoutine; with it, the owner is ended from
    // a step of the scheduler. Both ways of running have to keep the parent's frame.
    if (waitFirst) co_await Wait::Frame();
    EndOwner(self, how);
    seen = parentLocal;
    co_await Wait::Frame();
    seen = -1; // never resumes
}
// Puts one more frame between the reader and the local, so it is not enough to keep only the
// direct parent.
Routine Middle(Host* self, End how, bool waitFirst, const int& parentLocal, int& seen) {
    co_await ReadsParentLocal(self, how, waitFirst, parentLocal, seen);
}
Routine ParentWithLocal(Host* self, End how, bool waitFirst, bool throughMiddle, int& seen, bool& gone) {
    Guard guard{&gone};
    int local = 42;
    if (throughMiddle) {
        co_await Middle(self, how, waitFirst, local, seen);
    } else {
        co_await ReadsParentLocal(self, how, waitFirst, local, seen);
    }
}

// A wait condition that ends its owner and then reads the routine's locals.
Routine UntilEndsItsOwner(Host* self, End how, int& seen, bool& gone) {
    Guard guard{&gone};
    int local = 7;
    // The lambda and its captures belong to the suspended routine, and the condition goes on using
    // them after ending the owner. Returning false keeps the wait unmet, so the routine goes
    // because its owner did and not because it finished.
    co_await Wait::Until([&] {
        EndOwner(self, how);
        seen = local;
        return false;
    });
    seen = -1; // never resumes
}

TEST_F(RoutineTest, NoFrameOfARunningChainIsDestroyedBeforeItsNextWait) {
    struct Case {
        const char* what;
        bool waitFirst;
        bool throughMiddle;
    } cases[] = {{"child ends the owner in its first step", false, false},
                 {"child ends the owner after a wait", true, false},
                 {"grandchild ends the owner after a wait", true, true}};
    for (End how : {End::Deactivate, End::Destroy}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (how == End::Deactivate ? ", deactivate" : ", destroy"));
            Runtime::Reset();
            Host* h = NewHost();
            int seen = 0;
            bool gone = false;
            RoutineHandle r =
                h->StartRoutine(ParentWithLocal(h, how, c.waitFirst, c.throughMiddle, seen, gone));
            driver.Step(3);
            // 42 shows that the local was still readable after the owner had ended; the value
            // would be -1 if the innermost routine had resumed after its last wait.
            EXPECT_EQ(seen, 42);
            EXPECT_TRUE(gone) << "the parent's frame goes once the chain waits";
            EXPECT_TRUE(r.IsDone());
            EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
        }
    }
    for (End how : {End::Deactivate, End::Destroy}) {
        SCOPED_TRACE(how == End::Deactivate ? "condition deactivates" : "condition destroys");
        Runtime::Reset();
        Host* h = NewHost();
        int seen = 0;
        bool gone = false;
        RoutineHandle r = h->StartRoutine(UntilEndsItsOwner(h, how, seen, gone));
        driver.Step(3);
        EXPECT_EQ(seen, 7);
        EXPECT_TRUE(gone);
        EXPECT_TRUE(r.IsDone());
        EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
    }
}

// State a wait condition shares; when it goes, it starts enough routines to move the scheduler's
// slots.
int oneFrameEnded = 0;
Routine OneFrame() {
    co_await Wait::Frame();
    ++oneFrameEnded;
}
struct SharedState {
    Host* other = nullptr;
    int polls = 0;
    // Runs wherever the last reference is dropped, which may be inside the scheduler while it
    // discards a condition. The other host must still be active then, or the 2000 starts would do
    // nothing.
    ~SharedState() {
        for (int i = 0; i < 2000; ++i)
            other->StartRoutine(OneFrame());
    }
};

Routine UntilShared(std::shared_ptr<SharedState> state, int polls, bool goOn) {
    // The parameter is moved into the lambda, so the state lives on only in the condition and its
    // copies. The count is raised through the pointer, so every copy shares it.
    auto ready = [state = std::move(state), polls] { return ++state->polls >= polls; };
    co_await Wait::Until(ready);
    if (goOn) co_await Wait::Frame();
}

TEST_F(RoutineTest, AConditionThatOwnsStateMayStartRoutinesWhenItGoes) {
    struct Case {
        const char* what;
        int polls;
        bool goOn;
        bool destroyOwner;
    } cases[] = {{"met, and the routine ends at once", 2, false, false},
                 {"met, and the routine waits on", 2, true, false},
                 {"the owner goes while it waits", 1000, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime::Reset();
        Host* h = NewHost();
        auto state = std::make_shared<SharedState>();
        state->other = NewHost("other");
        // A weak pointer can tell when the state is gone without keeping it alive. The test's own
        // reference is moved into the routine below.
        std::weak_ptr<SharedState> watch = state;
        oneFrameEnded = 0;
        RoutineHandle r = h->StartRoutine(UntilShared(std::move(state), c.polls, c.goOn));
        // The condition is tested once a frame, so two polls are met on frame 2, while 1000 are
        // still far off when the owner is destroyed. The three later steps leave time for the
        // extra wait and for the 2000 one-frame routines to end.
        driver.Step(2);
        if (c.destroyOwner) Object::Destroy(&h->GetObject());
        driver.Step(3);
        EXPECT_TRUE(r.IsDone());
        EXPECT_TRUE(watch.expired());
        EXPECT_EQ(oneFrameEnded, 2000) << "the routines it started ran";
        EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
    }
}

TEST_F(RoutineTest, StartingOnAnInactiveOrDestroyedOwnerDoesNothing) {
    Host* inactive = NewHost("inactive");
    inactive->GetObject().SetActive(false);
    Host* destroyed = NewHost("destroyed");
    Object::Destroy(&destroyed->GetObject());
    for (Host* h : {inactive, destroyed}) {
        log.clear();
        // Leaf logs as its first act, so an empty log shows that the body was never entered, and
        // not merely that it was cut short. The handle is done from the outset.
        RoutineHandle r = h->StartRoutine(Leaf(log, "x"));
        EXPECT_TRUE(r.IsDone()) << h->GetObject().Name();
        EXPECT_TRUE(log.empty());
    }
    EXPECT_TRUE(RoutineHandle().IsDone());
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
}

TEST_F(RoutineTest, ARoutineCanBeQueuedAndStartedLater) {
    Host* h = NewHost();
    std::vector<Routine> queue;
    queue.push_back(Leaf(log, "first"));
    queue.push_back(Leaf(log, "second"));
    queue.push_back(Leaf(log, "dropped"));
    EXPECT_TRUE(log.empty()) << "a routine runs nothing until started";
    // Frames that pass while the routines are queued do not start them.
    driver.Step(2);
    RoutineHandle first = h->StartRoutine(std::move(queue[0]));
    // Moving a routine into StartRoutine leaves the queued entry empty, so clearing the queue
    // later does not touch the running one.
    EXPECT_FALSE(queue[0].Valid());
    EXPECT_EQ(log, std::vector<std::string>{"first:begin"});
    driver.Step();
    h->StartRoutine(std::move(queue[1]));
    queue.clear(); // the never-started one is freed without running
    driver.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"first:begin", "first:end", "second:begin", "second:end"}));
    EXPECT_TRUE(first.IsDone());
}

// Has no wait, so it ends within the await that started it. The co_return is what makes this
// function a coroutine.
Routine Instant(int& count) {
    ++count;
    co_return;
}

Routine ManyInstantChildren(int n, int& count) {
    for (int i = 0; i < n; ++i)
        co_await Instant(count);
}

// Chain(n) is n + 1 routines deep. Only the innermost one waits, and each adds one to the count as
// the chain unwinds, so the final count is n + 1.
Routine Chain(int depth, int& ended) {
    if (depth == 0) {
        co_await Wait::Frame();
    } else {
        co_await Chain(depth - 1, ended);
    }
    ++ended;
}

TEST_F(RoutineTest, AnOwnersRoutinesStopOneByOneAndAllTogetherHoweverManyItRuns) {
    // Below, at and past the few an owner keeps without allocating.
    for (int count : {1, 4, 5, 11}) {
        SCOPED_TRACE(count);
        Host* h = NewHost();
        bool gone[11] = {};
        bool later[3] = {};
        std::vector<RoutineHandle> handles;
        for (int i = 0; i < count; ++i)
            handles.push_back(h->StartRoutine(WaitsLong(gone[i])));
        driver.Step();
        // With five routines this stops 0, 2 and 4 and leaves 1 and 3. The owner's record of what
        // it runs thus loses entries at its start, middle and end, and the remaining ones must
        // still be found.
        for (int i = 0; i < count; i += 2) // every other one, the first first
            handles[static_cast<size_t>(i)].Stop();
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(gone[i], i % 2 == 0) << i;
        // Routines started after those removals must be on record too, so that StopAllRoutines
        // ends them together with the survivors.
        for (int i = 0; i < 3; ++i) // and the owner keeps running new ones
            handles.push_back(h->StartRoutine(WaitsLong(later[i])));
        EXPECT_FALSE(later[0] || later[1] || later[2]);
        h->StopAllRoutines();
        for (const RoutineHandle& handle : handles)
            EXPECT_TRUE(handle.IsDone());
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(gone[i]) << i;
        EXPECT_TRUE(later[0] && later[1] && later[2]);
    }
}

TEST_F(RoutineTest, AnOwnerGivenRoomRunsThatManyAtOnceWithoutAllocating) {
    bool gone[16] = {};
    Host* warm = NewHost("warm"); // as many run once on another owner: frames and waits are pooled
    for (bool& g : gone)
        warm->StartRoutine(WaitsLong(g));
    warm->StopAllRoutines();
    // Stopping the warm-up routines set every flag. Without clearing them, the last check would
    // pass even if this owner's routines were never stopped.
    std::fill(std::begin(gone), std::end(gone), false);

    Host* h = NewHost();
    h->StartRoutine(WaitsLong(gone[0])); // still in the inline ids when the room is given
    h->StartRoutine(WaitsLong(gone[1]));
    // The room is for 16 routines in total, the two already running included, so the 14 started
    // inside the count must fit without an allocation.
    h->ReserveRoutines(16);
    EXPECT_EQ(kelm::test::AllocationsOf([&] {
                  for (int i = 2; i < 16; ++i)
                      h->StartRoutine(WaitsLong(gone[i]));
              }),
              0);
    h->StopAllRoutines();
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(gone[i]) << i;
}

TEST_F(RoutineTest, FramesComeBackToThePoolSoWarmStartsAllocateNothing) {
    Host* h = NewHost();
    auto round = [&] {
        for (int i = 0; i < 20; ++i)
            h->StartRoutine(Nest(log));
        // The first step ends all the routines and so returns their frames. Clearing the log keeps
        // it from growing from round to round.
        driver.Step(2);
        log.clear();
    };
    round(); // warm
    size_t allocations = Routine::FrameAllocations();
    for (int i = 0; i < 3; ++i)
        round();
    EXPECT_EQ(Routine::FrameAllocations(), allocations);
    // Each of the 20 nested routines uses two frames, its own and its child's, so at least 40 lie
    // in the pool after a round.
    EXPECT_GE(Routine::PooledFrames(), 40u);
}

// Frames of sizes no other test uses, so the pool holds none of them before the test.
Routine Flies(int& landed) {
    // The array is read after the wait, so it has to live in the frame and gives that frame its
    // unusual size. It is zeroed, so each routine adds exactly 1 to landed.
    std::array<char, 1800> trail{};
    co_await Wait::Frame();
    landed += trail[0] + 1;
}
Routine Flight(int& landed) {
    std::array<char, 2600> load{};
    co_await Flies(landed);
    landed += load[0];
}

TEST_F(RoutineTest, RoomReservedForABurstStartsItWithoutTakingFramesFromTheHeap) {
    constexpr int kBurst = 30;
    Host* h = NewHost();
    int landed = 0;
    // One sample for each kind of frame a flight needs: its own and that of the child it awaits.
    // Reserve uses the samples up without running them.
    Routine samples[] = {Flight(landed), Flies(landed)};
    Routine::Reserve(samples, kBurst);
    EXPECT_FALSE(samples[0].Valid() || samples[1].Valid()); // destroyed unrun
    EXPECT_EQ(landed, 0);
    const size_t allocations = Routine::FrameAllocations();
    // The second round can only run on the frames that the first one gave back, since the room was
    // reserved for a single burst. Each flight lands once, so two rounds make 60.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < kBurst; ++i)
            h->StartRoutine(Flight(landed)); // each two deep, all waiting together
        driver.Step(2);
    }
    EXPECT_EQ(landed, 2 * kBurst);
    EXPECT_EQ(Routine::FrameAllocations(), allocations);
}

// Heap bytes in use now (the sanitizer's own count when it runs the heap).
size_t HeapInUse() {
#ifdef KELM_TEST_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// A frame of a size no other test uses.
Routine Unusual(int& ran) {
    std::array<char, 3300> load{};
    ran += load[0] + 1;
    co_return;
}

TEST_F(RoutineTest, AFrameOfASizeNeverFreedBeforeIsKeptWithoutTakingFromTheHeap) {
    int ran = 0;
    Routine first = Unusual(ran);
    const size_t inUse = HeapInUse();
    // Assigning an empty routine destroys the frame held before. The heap count must not move
    // either way: the block is not given back, and keeping it must not cost an allocation of its
    // own.
    first = Routine{}; // destroyed unrun: its block goes to the pool, as a warm game's rare routine
    EXPECT_EQ(HeapInUse(), inUse);
    const size_t allocations = Routine::FrameAllocations();
    NewHost()->StartRoutine(Unusual(ran)); // on the kept block
    EXPECT_EQ(Routine::FrameAllocations(), allocations);
    EXPECT_EQ(ran, 1);
}

TEST_F(RoutineTest, HundredThousandImmediatelyEndingWaitsDoNotGrowTheStack) {
    constexpr int kCount = 100000;
    Host* h = NewHost();
    int count = 0;
    RoutineHandle r = h->StartRoutine(ManyInstantChildren(kCount, count));
    // The limit allows 100000 / 60 + 10, about 1677 seconds, which would be enough even if every
    // child took a whole frame. Should children resume their parent by nested calls, this many
    // would exhaust the stack.
    EXPECT_TRUE(driver.RunUntil([&] { return r.IsDone(); }, kCount / 60.0 + 10));
    EXPECT_EQ(count, kCount);

    // A chain that deep starts and unwinds in one go.
    int ended = 0;
    // Here the routines are all alive at once, 100001 deep. The start must go down to the
    // innermost wait, and the single step must come all the way back up.
    RoutineHandle chain = h->StartRoutine(Chain(kCount, ended));
    EXPECT_EQ(ended, 0);
    driver.Step();
    EXPECT_EQ(ended, kCount + 1);
    EXPECT_TRUE(chain.IsDone());
}

// Throws after a wait, so the error comes up in the scheduler's step and not inside the caller's
// StartRoutine.
Routine Throws(std::vector<std::string>& log) {
    co_await Wait::Frame();
    log.push_back("before throw");
    throw std::runtime_error("no row \"Card 77\"");
}

TEST_F(RoutineTest, AnErrorStopsOnlyThatRoutineAndIsLoggedWithItsOwner) {
    Host* bad = NewHost("Thrower");
    Host* good = NewHost("Worker");
    RoutineHandle failing = bad->StartRoutine(Throws(log).Named("LoadCard"));
    long waiterEnd = -1, goodEnd = -1;
    good->StartRoutine(AwaitHandle(failing, waiterEnd));
    bad->StartRoutine(MarkAfterGame(0.1f, goodEnd));
    // The capture must exist before the step that logs the error. Turning the echo off keeps this
    // expected error out of the test's output, while the capture still records it.
    LogCapture capture;
    Log::SetEcho(false);
    driver.Step(10);
    Log::SetEcho(true);
    EXPECT_EQ(log, std::vector<std::string>{"before throw"});
    EXPECT_TRUE(failing.IsDone());
    ASSERT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains("routine \"LoadCard\" on \"Thrower\""));
    EXPECT_TRUE(capture.Contains("no row \"Card 77\""));
    // A routine that ends by an error counts as ended for its waiter, which resumes in frame 1,
    // the same frame as the throw.
    EXPECT_EQ(waiterEnd, 1);
    EXPECT_EQ(goodEnd, 6) << "the owner's other routines run on";
}

// A deal hands its lines a list of its own by pointer, and the lines hand it on; then the deal fails.
Routine ReadsBorrowedList(const std::vector<int>* list, int& reads) {
    for (;;) {
        co_await Wait::Frame();
        reads += static_cast<int>(list->size());
    }
}
Routine LineReadsAndHandsOn(Host* host, const std::vector<int>* list, int& reads,
                            std::vector<RoutineHandle>& started) {
    // The list travels on in two ways: to a separately started routine, which nobody awaits, and
    // to a child awaited below. An error in the deal has to reach both.
    started.push_back(host->StartRoutine(ReadsBorrowedList(list, reads)));
    co_await ReadsBorrowedList(list, reads);
}
Routine DealThatFails(Host* self, Host* other, int& reads, std::vector<RoutineHandle>& started, bool& gone) {
    Guard guard{&gone};
    std::vector<int> lines{1, 2, 3};
    // StartRoutine runs the line to its first wait before returning, so the handle that the line
    // adds itself comes ahead of the line's own in the list.
    started.push_back(self->StartRoutine(LineReadsAndHandsOn(self, &lines, reads, started)));
    started.push_back(other->StartRoutine(ReadsBorrowedList(&lines, reads)));
    // The deal begins this wait after its three readers have begun theirs, so in the next frame
    // they run first, each adding 3 to reads for 9 in all, and then the error is thrown.
    co_await Wait::Frame();
    throw std::runtime_error("no constant \"DefaultActionCount\"");
}
// One that ends well leaves what it started running: only an error takes them with it.
Routine StartsAndEnds(Host* self, long& frame) {
    self->StartRoutine(MarkAfterGame(0.2f, frame));
    co_return;
}

TEST_F(RoutineTest, ARoutineEndedByAnErrorStopsWhatItStartedBeforeItsFrameGoes) {
    Host* deal = NewHost("World");
    Host* other = NewHost("Tiles");
    int reads = 0;
    bool gone = false;
    std::vector<RoutineHandle> started;
    long bystander = -1, orphan = -1;
    deal->StartRoutine(MarkAfterGame(0.1f, bystander));
    deal->StartRoutine(StartsAndEnds(deal, orphan));
    RoutineHandle failing =
        deal->StartRoutine(DealThatFails(deal, other, reads, started, gone).Named("SetTiles"));
    ASSERT_EQ(started.size(), 3u); // two lines, one handed on by a line
    LogCapture capture;
    Log::SetEcho(false);
    driver.Step(30); // with the lines still reading, the sanitizer would stop here
    Log::SetEcho(true);
    EXPECT_TRUE(failing.IsDone());
    EXPECT_TRUE(gone);
    for (const RoutineHandle& line : started)
        EXPECT_TRUE(line.IsDone());
    EXPECT_EQ(reads, 3 * 3) << "each read the list once, on the frame before the error";
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_EQ(bystander, 6) << "routines it did not start run on";
    EXPECT_EQ(orphan, 12);
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
}

// A chain of routines each awaiting the next: stopping all of them walks it once.
Routine ChainThatEndsItsOwner(Host* self, int depth) {
    if (depth == 0) {
        co_await Wait::Frame();
        self->StopAllRoutines();
        co_await Wait::Frame();
    } else {
        co_await ChainThatEndsItsOwner(self, depth - 1);
    }
}

TEST_F(RoutineTest, StoppingAParkedChainTakesStepsInProportionToItsDepth) {
    constexpr int kDepth = 3000;
    struct Case {
        const char* what;
        bool fromInside;
    } cases[] = {{"stopped from outside while it waits", false}, {"stopped by its innermost routine", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host* h = NewHost();
        int ended = 0;
        RoutineHandle chain =
            h->StartRoutine(c.fromInside ? ChainThatEndsItsOwner(h, kDepth) : Chain(kDepth, ended));
        // Read after the chain has been started, so the cost of building it is left out and only
        // the steps from here on are measured.
        const uint64_t before = RoutineScheduler::ChainSteps();
        if (c.fromInside)
            driver.Step();
        else
            h->StopAllRoutines();
        EXPECT_TRUE(chain.IsDone());
        EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
        // The bound is 4 * 3000 = 12000 steps. Walking the rest of the chain anew for each routine
        // would take about 3000 * 3000 / 2, or 4.5 million, and fail by a wide margin.
        EXPECT_LE(RoutineScheduler::ChainSteps() - before, 4u * kDepth);
    }
}

TEST_F(RoutineTest, DelayedCallsRunOnTimeAndDieWithTheirOwner) {
    Host* h = NewHost();
    Host* doomed = NewHost("doomed");
    std::vector<std::string> calls;
    h->Invoke(0.5f, [&] { calls.push_back("late " + std::to_string(Time::FrameCount())); });
    h->Invoke(0.1f, [&] { calls.push_back("early " + std::to_string(Time::FrameCount())); });
    // The last argument makes the delay count in real time, so the time scale set below does not
    // stretch it.
    h->Invoke(
        0.1f, [&] { calls.push_back("real " + std::to_string(Time::FrameCount())); }, true);
    doomed->Invoke(0.1f, [&] { calls.push_back("doomed"); });
    Host* cancelled = NewHost("cancelled");
    cancelled->Invoke(0.1f, [&] { calls.push_back("cancelled"); });
    // Drops whatever calls this owner has pending, without needing their handles.
    cancelled->CancelInvokes();
    // One call cancelled through its handle; its neighbours on the same owner still run.
    InvokeHandle alone = h->Invoke(0.2f, [&] { calls.push_back("alone"); });
    EXPECT_TRUE(alone.Pending());
    alone.Cancel();
    EXPECT_FALSE(alone.Pending());
    InvokeHandle ran =
        h->Invoke(0.05f, [&] { calls.push_back("ran " + std::to_string(Time::FrameCount())); });
    Object::Destroy(&doomed->GetObject());
    // Set before the first step, so it applies to delays already scheduled. Game time now moves
    // 1/120 s a frame: 0.05 s takes 6 frames, 0.1 s takes 12 and 0.5 s takes 60, while the real
    // delay of 0.1 s still takes 6.
    Time::SetScale(0.5f);
    driver.Step(60);
    // "ran" and "real" fall in the same frame, and the game-time call comes first although it was
    // scheduled later. The calls of the doomed and cancelled hosts, and the one cancelled by its
    // handle, leave no entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"ran 6", "real 6", "early 12", "late 60"}));
    EXPECT_FALSE(ran.Pending());
    ran.Cancel(); // after it ran: nothing
    EXPECT_FALSE(InvokeHandle().Pending());
}

} // namespace
