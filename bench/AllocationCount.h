#pragma once
// Counts every allocation of the benchmark program that includes it, by replacing the global
// allocator. Include it from exactly one source of a program (each bench/*.cpp is one program; the
// test programs built without AddressSanitizer have it from tests/support/AllocationCount.cpp).
#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
// The allocations of the calling thread alone (a benchmark of the main thread's work leaves out
// what a worker thread allocates meanwhile, such as a save being written).
thread_local long threadAllocations = 0;
// Called on every counted allocation, from whichever thread allocates, when set (a benchmark that
// breaks allocations down by where they come from); it must not allocate through operator new
// itself.
void (*allocationWatcher)() = nullptr;
} // namespace

// The replacements pair malloc with free, which g++ cannot see through the replaced operators.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
    ++allocations;
    ++threadAllocations;
    if (allocationWatcher) allocationWatcher();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
