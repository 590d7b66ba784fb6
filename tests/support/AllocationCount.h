#pragma once
// The calling thread's allocations (each call of operator new) since its start, counted by the
// replaced allocator every test program is linked with. A test takes the difference around what
// must allocate nothing once warm, rather than reading how much room a buffer holds.
namespace kelm::test {

long ThreadAllocations();

// The allocations fn makes on the calling thread.
template <class Fn> long AllocationsOf(Fn&& fn) {
    const long before = ThreadAllocations();
    fn();
    return ThreadAllocations() - before;
}

} // namespace kelm::test
