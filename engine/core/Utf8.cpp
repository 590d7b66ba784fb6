#include "engine/core/Utf8.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::utf8 {

namespace {

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

} // namespace

char32_t Decode(std::string_view s, size_t& i) {
    auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    size_t extra;
    char32_t cp, min;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    if (s.size() - i <= extra) {
        ++i;
        return kReplacement;
    }
    for (size_t k = 1; k <= extra; ++k) {
        auto b = static_cast<unsigned char>(s[i + k]);
        if (!IsContinuation(b)) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return cp;
}

char32_t DecodeLast(std::string_view s) {
    if (s.empty()) return kReplacement;
    // A code point is at most four bytes: start at the last byte that is not a continuation.
    size_t start = s.size() - 1;
    while (start > 0 && s.size() - start < 4 && IsContinuation(static_cast<unsigned char>(s[start])))
        --start;
    size_t i = start;
    char32_t cp = Decode(s, i);
    return i == s.size() ? cp : kReplacement;
}

void Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

size_t Count(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n)
        Decode(s, i);
    return n;
}

namespace {

#if defined(__SSE2__)
// Sixteen bytes at b, starting at a character, checked at once when they hold only ASCII and
// three-byte characters (the Korean and Japanese texts): gives how many bytes are well formed
// whole characters (14 to 16: a character cut by the block's end is left to the next block), or 0
// when the block holds anything else or a fault, which the byte-wise loop then reads.
size_t WellFormedBlock(const unsigned char* b) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
    const auto mask = [](__m128i m) { return static_cast<uint32_t>(_mm_movemask_epi8(m)); };
    const auto masked = [&](int bits, int value) {
        return mask(_mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(static_cast<char>(bits))),
                                   _mm_set1_epi8(static_cast<char>(value))));
    };
    const uint32_t high = mask(v);
    const uint32_t tails = masked(0xC0, 0x80);
    const uint32_t leads = masked(0xF0, 0xE0);
    const uint32_t upper = masked(0xE0, 0xA0); // continuations from A0
    const uint32_t e0 = mask(_mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(0xE0))));
    const uint32_t ed = mask(_mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(0xED))));
    // Every byte above 0x7F is a three-byte lead or a continuation, the continuations are exactly
    // the two bytes after each lead, E0 has a second byte from A0 (else overlong) and ED one below
    // A0 (else a surrogate). Worked out without a branch: the blocks of a text mix every case.
    const uint32_t faults = (high ^ (tails | leads)) | ((((leads << 1) | (leads << 2)) & 0xFFFF) ^ tails) |
                            ((e0 << 1) & tails & ~upper) | ((ed << 1) & upper);
    const size_t whole = 16 - ((leads >> 15) & 1) - 2 * ((leads >> 14) & 1);
    return (faults & 0xFFFF) == 0 ? whole : 0;
}
#endif

} // namespace

size_t FirstMalformed(std::string_view s) {
    // The same rules as Decode (no overlong form, no surrogate, nothing above U+10FFFF), written
    // out for speed: tables run every text through it at start-up. Blocks of ASCII and three-byte
    // characters are checked sixteen bytes at once; the rest a character at a time, with the
    // three-byte characters of Korean and Japanese first.
    const auto* b = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    auto tail = [&](size_t at) { return (b[at] & 0xC0) == 0x80; };
    for (size_t i = 0; i < n;) {
#if defined(__SSE2__)
        if (n - i >= 16) {
            if (size_t whole = WellFormedBlock(b + i)) {
                i += whole;
                continue;
            }
        }
        // Byte-wise over the block that held something else (a character may end past it).
        const size_t stop = n - i > 16 ? i + 16 : n;
#else
        const size_t stop = n;
#endif
        while (i < stop) {
            const unsigned char lead = b[i];
            if (lead < 0x80) {
                ++i;
            } else if ((lead & 0xF0) == 0xE0 && lead != 0xE0 && lead != 0xED && n - i >= 3 && tail(i + 1) &&
                       tail(i + 2)) {
                i += 3;
            } else if (lead < 0xC2) { // a stray continuation byte, or an overlong two-byte form
                return i;
            } else if (lead < 0xE0) {
                if (n - i < 2 || !tail(i + 1)) return i;
                i += 2;
            } else if (lead < 0xF0) {
                if (n - i < 3 || !tail(i + 1) || !tail(i + 2)) return i;
                if (lead == 0xE0 && b[i + 1] < 0xA0) return i;  // overlong
                if (lead == 0xED && b[i + 1] >= 0xA0) return i; // a surrogate
                i += 3;
            } else if (lead < 0xF5) {
                if (n - i < 4 || !tail(i + 1) || !tail(i + 2) || !tail(i + 3)) return i;
                if (lead == 0xF0 && b[i + 1] < 0x90) return i;  // overlong
                if (lead == 0xF4 && b[i + 1] >= 0x90) return i; // above U+10FFFF
                i += 4;
            } else {
                return i;
            }
        }
    }
    return std::string_view::npos;
}

bool IsWellFormed(std::string_view s) {
#if defined(__SSE2__)
    const size_t n = s.size();
    if (n >= 32) {
        const char* p = s.data();
        const auto load = [](const char* at) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        };
        const auto all = [](int value) { return _mm_set1_epi8(static_cast<char>(value)); };
        const __m128i e0 = all(0xE0), f0 = all(0xF0), a0 = all(0xA0), swap = all(0xE0 ^ 0xED);
        const __m128i zero = _mm_setzero_si128(), belowC0 = all(0xC0);
        const auto lead = [&](__m128i v) { return _mm_cmpeq_epi8(_mm_and_si128(v, f0), e0); };
        // Bytes flagged at v, given the two bytes before each (v1, v2): a byte above 0x7F that
        // is neither a three-byte lead nor a continuation, a continuation that does not follow a
        // lead by one or two bytes (or a lead followed by no continuation), a second byte of E0
        // below A0 (overlong) or of ED from A0 (a surrogate): with the second byte from A0, ED
        // reads as E0 and E0 as ED, so either fault is an E0.
        __m128i bad = zero;
        const auto check = [&](__m128i v, __m128i v1, __m128i v2) {
            const __m128i tails = _mm_cmplt_epi8(v, belowC0); // 0x80 to 0xBF, signed
            const __m128i high = _mm_cmplt_epi8(v, zero);
            const __m128i upper = _mm_cmpeq_epi8(_mm_and_si128(v, e0), a0);
            bad = _mm_or_si128(bad, _mm_xor_si128(tails, _mm_or_si128(lead(v1), lead(v2))));
            bad = _mm_or_si128(bad, _mm_xor_si128(high, _mm_or_si128(tails, lead(v))));
            bad = _mm_or_si128(bad, _mm_cmpeq_epi8(_mm_xor_si128(v1, _mm_and_si128(upper, swap)), e0));
        };
        // The first block reads as if ASCII came before it; the last overlaps the one before.
        const __m128i first = load(p);
        check(first, _mm_slli_si128(first, 1), _mm_slli_si128(first, 2));
        for (size_t i = 16; n - i >= 16; i += 16)
            check(load(p + i), load(p + i - 1), load(p + i - 2));
        check(load(p + n - 16), load(p + n - 17), load(p + n - 18));
        const auto leadByte = [&](size_t i) { return (static_cast<unsigned char>(p[i]) & 0xF0) == 0xE0; };
        if (_mm_movemask_epi8(bad) == 0 && !leadByte(n - 1) && !leadByte(n - 2)) return true;
    }
#endif
    return FirstMalformed(s) == std::string_view::npos;
}

} // namespace engine::utf8
