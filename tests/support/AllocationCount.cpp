// The benchmarks' counting allocator, in every test program too (tests/support is linked into each).
#include "tests/support/AllocationCount.h"

#include "bench/AllocationCount.h"

long kelm::test::ThreadAllocations() {
    return threadAllocations;
}
