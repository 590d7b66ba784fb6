// Counts the test programs' allocations. Under AddressSanitizer its allocator stays in place (a
// replaced operator new would leave its own variants unpaired and blind its new/delete checks)
// and tells a hook of every allocation, malloc's too; elsewhere the benchmarks' counting operator
// new is linked in.
#include "tests/support/AllocationCount.h"

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define KELM_COUNT_WITH_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELM_COUNT_WITH_ASAN 1
#endif
#endif

#ifdef KELM_COUNT_WITH_ASAN

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));

namespace {

thread_local long threadAllocations = 0;

void Allocated(const volatile void*, size_t) {
    ++threadAllocations;
}
void Freed(const volatile void*) {}

[[maybe_unused]] const int hooked = __sanitizer_install_malloc_and_free_hooks(&Allocated, &Freed);

} // namespace

#else
#include "bench/AllocationCount.h"
#endif

long kelm::test::ThreadAllocations() {
    return threadAllocations;
}
