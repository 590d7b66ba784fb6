#pragma once
// Sequenced routines: C++20 coroutines that always run on an owner component.
//
//   Routine Blink(Foo* self) { co_await Wait::Seconds(0.5f); ... }
//   RoutineHandle h = component->StartRoutine(Blink(this));
//
// A Routine is lazy: it runs nothing until it is started, so it can be stored and started later.
// Every resumption goes through the scheduler's loop (never a chain of nested resumptions), which
// keeps the stack flat however many waits end at once.
//
// Pass values, or checked references (Ref<T>), into a routine, never plain references or raw
// pointers to things that may go away: a routine outlives the call that made it, and a waiting
// routine's caller, owner or target may be gone when it resumes. (A child awaited with
// `co_await Child(local)` may read its parent's locals: the frames of a running chain are kept
// until the chain waits.)
//
// A name makes errors readable: `StartRoutine(Blink(this).Named("Blink"))`. Frames come from a
// pool of reused blocks, so starting routines once the game is warm allocates nothing.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <span>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
class RoutineScheduler;

// Refers to a started routine. A default handle, or one of a routine that ended or was stopped,
// reads as done.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsDone() const;
    void Stop();
    bool operator==(const RoutineHandle&) const = default;

private:
    friend class RoutineScheduler;
    RoutineHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

namespace Wait {
struct SecondsWait {
    float seconds;
};
struct RealSecondsWait {
    float seconds;
};
struct FrameWait {};
struct UntilWait {
    std::function<bool()> condition;
};

// Game seconds: frozen while the time scale is 0.
inline SecondsWait Seconds(float seconds) {
    return {seconds};
}
// Real seconds: unaffected by the time scale.
inline RealSecondsWait RealSeconds(float seconds) {
    return {seconds};
}
inline FrameWait Frame() {
    return {};
}
// Tested once per frame, from the frame after the wait began.
// g++ 12 destroys the temporaries inside a co_await twice, so a condition written in place may
// own nothing that a destructor frees (capture references, pointers, numbers or Ref<T>). A
// condition that owns something (a shared_ptr, a string) is named first and passed by name:
//   auto ready = [state] { return state->done; };
//   co_await Wait::Until(ready);
template <class F> UntilWait Until(F&& condition) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "a wait condition written in place must own nothing with a destructor (g++ 12 destroys "
                  "it twice): name it first and pass the name");
    return {std::function<bool()>(std::forward<F>(condition))};
}
} // namespace Wait

// What every co_await inside a routine turns into; the wait itself was recorded by the promise.
struct RoutineSuspend {
    uint32_t slot;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept;
    void await_resume() const noexcept {}
};

class Routine {
public:
    struct promise_type {
        uint32_t slot = 0; // scheduler slot, set when started
        const char* name = nullptr;
        std::exception_ptr error;

        // Frames from the routine frame pool (single-threaded, like the scheduler).
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        RoutineSuspend await_transform(Wait::SecondsWait w);
        RoutineSuspend await_transform(Wait::RealSecondsWait w);
        RoutineSuspend await_transform(Wait::FrameWait w);
        RoutineSuspend await_transform(Wait::UntilWait w);
        // A child routine: started at once on the same owner and awaited.
        RoutineSuspend await_transform(Routine&& child);
        RoutineSuspend await_transform(RoutineHandle other);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Drop();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Drop(); }

    // False once started (ownership went to the scheduler) or when default-made.
    bool Valid() const { return static_cast<bool>(handle_); }

    // Names the routine in error messages. The text must outlive the routine (a literal).
    Routine&& Named(const char* name) && {
        if (handle_) handle_.promise().name = name;
        return std::move(*this);
    }
    Routine& Named(const char* name) & {
        if (handle_) handle_.promise().name = name;
        return *this;
    }

    // Frames the pool holds for reuse, and blocks it ever took from the heap (for benchmarks).
    static std::size_t PooledFrames();
    static std::size_t FrameAllocations();

    // Makes room for `count` more of each sample to run at once than have ever run together so
    // far (their frames in the pool, their slots and waits in the scheduler), so that a burst known
    // ahead starts without taking from the heap. Only the samples' frame sizes are read: they are
    // destroyed unrun. The room is kept for reuse like any pooled frame.
    static void Reserve(std::span<Routine> samples, std::size_t count);

private:
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }
    void Drop() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

} // namespace engine
