#pragma once
// The calling thread's allocations since its start (each operator new; under AddressSanitizer each
// malloc too), counted in every test program. A test takes the difference around what must
// allocate nothing once warm, rather than reading how much room a buffer holds.
namespace kelm::test {

long ThreadAllocations();

// The allocations fn makes on the calling thread.
template <class Fn> long AllocationsOf(Fn&& fn) {
    const long before = ThreadAllocations();
    fn();
    return ThreadAllocations() - before;
}

} // namespace kelm::test
