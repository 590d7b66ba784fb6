#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"

// Under AddressSanitizer a pooled block is poisoned until it is handed out again, so a routine
// frame read after it was destroyed is still reported.
#if defined(__SANITIZE_ADDRESS__)
#define KELM_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELM_POOL_ASAN 1
#endif
#endif
#ifdef KELM_POOL_ASAN
#include <sanitizer/asan_interface.h>
#define KELM_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define KELM_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define KELM_POISON(p, n) ((void)(p), (void)(n))
#define KELM_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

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

namespace {

// Frames are pooled by size class (multiples of 64 bytes, up to 4 KB); larger ones go to the heap.
// Each class keeps up to kKeepPerClass free blocks, more than a battle runs at once; the rest go
// back to the heap, so a burst does not hold its peak forever. A class's free blocks are chained
// through their last word: keeping a block takes nothing from the heap, whichever class it is and
// however many there are. That word stays unpoisoned under ASan (its leak check reads no poisoned
// memory, and would report the chained blocks); a frame seldom fills its class up to it.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 64;
constexpr std::size_t kKeepPerClass = 1024;

struct FramePool {
    void* free[kClasses] = {};        // the last block kept of each class, which names the one before
    std::size_t kept[kClasses] = {};  // free blocks of the class
    std::size_t live[kClasses] = {};  // frames of the class in use now
    std::size_t most[kClasses] = {};  // the most ever in use at once
    std::size_t lastFreed = kClasses; // class of the frame freed last (sizes for Reserve)
    std::size_t pooled = 0;
    std::size_t allocations = 0;

    static void** LinkOf(std::size_t c, void* block) {
        return reinterpret_cast<void**>(static_cast<char*>(block) + c * kClassBytes - sizeof(void*));
    }
    void Keep(std::size_t c, void* block) {
        *LinkOf(c, block) = free[c];
        KELM_POISON(block, c * kClassBytes - sizeof(void*));
        free[c] = block;
        ++kept[c];
        ++pooled;
    }
    void* Take(std::size_t c) {
        void* block = free[c];
        KELM_UNPOISON(block, c * kClassBytes - sizeof(void*));
        free[c] = *LinkOf(c, block);
        --kept[c];
        --pooled;
        return block;
    }
};

// Never freed, like the scheduler's state: frames may end during static destruction.
FramePool& Pool() {
    static auto* pool = new FramePool();
    return *pool;
}

// Never 0: a block holds at least the link to the next free one.
std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 1 : (size + kClassBytes - 1) / kClassBytes;
}

} // namespace

void* Promise::operator new(std::size_t size) {
    FramePool& pool = Pool();
    std::size_t c = ClassOf(size);
    if (c < kClasses && ++pool.live[c] > pool.most[c]) pool.most[c] = pool.live[c];
    if (c < kClasses && pool.free[c]) return pool.Take(c);
    ++pool.allocations;
    return ::operator new(c < kClasses ? c * kClassBytes : size);
}

void Promise::operator delete(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    FramePool& pool = Pool();
    std::size_t c = ClassOf(size);
    pool.lastFreed = c;
    if (c < kClasses) --pool.live[c];
    if (c >= kClasses || pool.kept[c] >= kKeepPerClass) {
        ::operator delete(frame);
        return;
    }
    pool.Keep(c, frame);
}

std::size_t Routine::PooledFrames() {
    return Pool().pooled;
}

std::size_t Routine::FrameAllocations() {
    return Pool().allocations;
}

void Routine::Reserve(std::span<Routine> samples, std::size_t count) {
    FramePool& pool = Pool();
    std::size_t need[kClasses] = {};
    std::size_t routines = 0;
    for (Routine& sample : samples) {
        if (!sample.handle_) continue;
        // The sample's own frame is the last one its destruction frees (after any routines its
        // arguments held).
        pool.lastFreed = kClasses;
        sample.Drop();
        if (pool.lastFreed < kClasses) need[pool.lastFreed] += count;
        routines += count;
    }
    for (std::size_t c = 0; c < kClasses; ++c) {
        if (need[c] == 0) continue;
        // Room for the most ever in use at once, and the burst on top of them.
        std::size_t want = pool.most[c] + need[c];
        want = want > pool.live[c] ? want - pool.live[c] : 0;
        if (want > kKeepPerClass) want = kKeepPerClass;
        while (pool.kept[c] < want) {
            ++pool.allocations;
            pool.Keep(c, ::operator new(c* kClassBytes));
        }
    }
    RoutineScheduler::Reserve(routines);
}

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
