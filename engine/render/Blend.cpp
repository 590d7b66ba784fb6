#include "engine/render/Blend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::blend {
namespace {

uint32_t* Row(Block b, int y) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(b.pixels) + static_cast<long>(y) * b.pitch);
}

const uint32_t* Row(const uint32_t* p, int pitch, int y) {
    return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(p) +
                                             static_cast<long>(y) * pitch);
}

uint32_t Div255(uint32_t v) {
    return v / 255;
}

// SDL copies an untinted picture with a pixel's own alpha by shifts of eight, its alpha as if
// drawn with a factor of 255 (its opaque and clear pixels as they are).
uint32_t Untinted(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t inv = 255 - a;
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        out |= (((sc * a) >> 8) + ((dc * inv) >> 8)) << shift;
    }
    return out | ((((a * 255) >> 8) + (((d >> 24) * inv) >> 8)) << 24);
}

// A tinted copy: the colour and alpha scaled, the colour by the alpha, then blended, each step
// divided by 255.
uint32_t Tinted(uint32_t s, uint32_t d, const uint32_t mod[4], bool xrgb) {
    const uint32_t a = Div255((s >> 24) * mod[3]);
    const uint32_t inv = 255 - a;
    uint32_t out = 0;
    for (int k = 0; k < 3; ++k) {
        const int shift = 8 * k;
        uint32_t sc = Div255(((s >> shift) & 0xFF) * mod[k]);
        if (a < 255) sc = Div255(sc * a);
        out |= (sc + Div255(inv * ((d >> shift) & 0xFF))) << shift;
    }
    if (xrgb) return out;
    return out | ((a + Div255(inv * (d >> 24))) << 24);
}

#if defined(__SSE2__)
__m128i Div255(__m128i v) {
    // floor(v / 255) for every v below 65536.
    return _mm_srli_epi16(_mm_mulhi_epu16(v, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

__m128i AlphaLanes() {
    return _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
}

// Each pixel's alpha in all four of its lanes.
__m128i SpreadAlpha(__m128i v) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF);
}

__m128i UntintedHalf(__m128i s, __m128i d) {
    const __m128i a = SpreadAlpha(s);
    const __m128i lanes = AlphaLanes();
    const __m128i factor =
        _mm_or_si128(_mm_andnot_si128(lanes, a), _mm_and_si128(lanes, _mm_set1_epi16(255)));
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, factor), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, inv), 8));
}

__m128i Untinted4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i mixed =
        _mm_packus_epi16(UntintedHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                         UntintedHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    const __m128i alpha = _mm_srli_epi32(s, 24);
    const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    const __m128i either = _mm_or_si128(opaque, clear);
    return _mm_or_si128(_mm_or_si128(_mm_and_si128(opaque, s), _mm_and_si128(clear, d)),
                        _mm_andnot_si128(either, mixed));
}

__m128i TintedHalf(__m128i s, __m128i d, __m128i mod) {
    s = Div255(_mm_mullo_epi16(s, mod));
    const __m128i a = SpreadAlpha(s);
    const __m128i lanes = AlphaLanes();
    const __m128i colour = Div255(_mm_mullo_epi16(s, a)); // exact where a is 255
    const __m128i premultiplied = _mm_or_si128(_mm_andnot_si128(lanes, colour), _mm_and_si128(lanes, s));
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(premultiplied, Div255(_mm_mullo_epi16(d, inv)));
}

__m128i Tinted4(__m128i s, __m128i d, __m128i mod, __m128i keep) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i mixed =
        _mm_packus_epi16(TintedHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mod),
                         TintedHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mod));
    return _mm_and_si128(mixed, keep);
}

__m128i FillHalf(__m128i d, __m128i colour, __m128i inv) {
    return _mm_add_epi16(Div255(_mm_mullo_epi16(d, inv)), colour);
}
#endif

} // namespace

void Copy(const uint32_t* src, int srcPitch, Block dst, int w, int h, uint8_t r, uint8_t g, uint8_t b,
          uint8_t a) {
    if (w <= 0 || h <= 0) return;
    const bool tinted = r != 255 || g != 255 || b != 255 || a != 255;
    const uint32_t mod[4] = {b, g, r, a};
#if defined(__SSE2__)
    const __m128i mod16 = _mm_set_epi16(a, r, g, b, a, r, g, b);
    const __m128i keep = _mm_set1_epi32(dst.xrgb ? 0x00FFFFFF : -1);
#endif
    for (int y = 0; y < h; ++y) {
        const uint32_t* s = Row(src, srcPitch, y);
        uint32_t* d = Row(dst, y);
        int x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= w; x += 4) {
            const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
            const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x),
                             tinted ? Tinted4(sv, dv, mod16, keep) : Untinted4(sv, dv));
        }
#endif
        for (; x < w; ++x)
            d[x] = tinted ? Tinted(s[x], d[x], mod, dst.xrgb) : Untinted(s[x], d[x]);
    }
}

void Fill(Block dst, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (w <= 0 || h <= 0) return;
    // The colour is weighed by its alpha first, as SDL does.
    const uint32_t inv = 255u - a;
    const uint32_t rr = Div255(uint32_t{r} * a), gg = Div255(uint32_t{g} * a), bb = Div255(uint32_t{b} * a);
#if defined(__SSE2__)
    const __m128i colour = _mm_set_epi16(
        static_cast<short>(a), static_cast<short>(rr), static_cast<short>(gg), static_cast<short>(bb),
        static_cast<short>(a), static_cast<short>(rr), static_cast<short>(gg), static_cast<short>(bb));
    const __m128i inv16 = _mm_set1_epi16(static_cast<short>(inv));
    const __m128i keep = _mm_set1_epi32(dst.xrgb ? 0x00FFFFFF : -1);
    const __m128i zero = _mm_setzero_si128();
#endif
    for (int y = 0; y < h; ++y) {
        uint32_t* d = Row(dst, y);
        int x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= w; x += 4) {
            const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
            const __m128i out = _mm_packus_epi16(FillHalf(_mm_unpacklo_epi8(dv, zero), colour, inv16),
                                                 FillHalf(_mm_unpackhi_epi8(dv, zero), colour, inv16));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_and_si128(out, keep));
        }
#endif
        for (; x < w; ++x) {
            const uint32_t p = d[x];
            uint32_t out = ((Div255(inv * ((p >> 16) & 0xFF)) + rr) << 16) |
                           ((Div255(inv * ((p >> 8) & 0xFF)) + gg) << 8) | (Div255(inv * (p & 0xFF)) + bb);
            if (!dst.xrgb) out |= (Div255(inv * (p >> 24)) + a) << 24;
            d[x] = out;
        }
    }
}

} // namespace engine::blend
