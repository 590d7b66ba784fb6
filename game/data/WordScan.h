#pragma once
// Finding a few separator bytes in table text sixteen bytes at a time: the table reader and the
// text escapes look at every byte of every table at start-up.
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace WordScan {

constexpr int kBlock = 16;

// One bit per byte of the kBlock bytes at p (bit k for byte k) that equals one of cs.
template <char... Cs> inline uint32_t Marks(const char* p) {
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i hit = _mm_setzero_si128();
    ((hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, _mm_set1_epi8(Cs)))), ...);
    return static_cast<uint32_t>(_mm_movemask_epi8(hit));
#else
    uint32_t marks = 0;
    for (int k = 0; k < kBlock; ++k)
        if (((p[k] == Cs) || ...)) marks |= uint32_t{1} << k;
    return marks;
#endif
}

// The same for the 2 * kBlock bytes at p.
template <char... Cs> inline uint32_t PairMarks(const char* p) {
    return Marks<Cs...>(p) | Marks<Cs...>(p + kBlock) << kBlock;
}

// The number of marks (a few bit steps: a machine without a counting instruction would call out).
inline uint32_t Count(uint32_t marks) {
    marks = marks - ((marks >> 1) & 0x55555555u);
    marks = (marks & 0x33333333u) + ((marks >> 2) & 0x33333333u);
    marks = (marks + (marks >> 4)) & 0x0F0F0F0Fu;
    return (marks * 0x01010101u) >> 24;
}

// The byte position of the lowest mark; there must be one (a bit count of 0 is not checked for).
inline int First(uint32_t marks) {
    return __builtin_ctz(marks);
}

} // namespace WordScan
