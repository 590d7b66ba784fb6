/*
 * Blends 32-bit pixels on the processor: copies a picture plain or tinted, draws it turned and
 * stretched, and fills a rectangle with a colour. Copy and Fill give their row loop to ByBands,
 * which runs it directly for small areas or shares the rows among the threads of Bands. Within a
 * row the widest vector loop goes first, the narrower one follows and a scalar loop ends it, so
 * all of them must round alike or seams would show. CopyTurned works pixel by pixel on the calling
 * thread alone.
 */
#include "engine/render/Blend.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::blend {
namespace {

// The pitch counts bytes, not pixels, so the step is made on a byte pointer; y is widened before
// the multiplication to keep it out of int arithmetic.
uint32_t* Row(Block b, int y) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(b.pixels) + static_cast<long>(y) * b.pitch);
}

const uint32_t* Row(const uint32_t* p, int pitch, int y) {
    return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(p) +
                                             static_cast<long>(y) * pitch);
}

// Rounds down, as the vector forms below do, so a pixel gets the same value whichever loop reaches
// it.
uint32_t Div255(uint32_t v) {
    return v / 255;
}

// SDL copies an untinted picture with a pixel's own alpha by shifts of eight, its alpha as if
// drawn with a factor of 255 (its opaque and clear pixels as they are).
uint32_t Untinted(uint32_t s, uint32_t d) {
    // The two early returns are needed for exact results: by the shifts below an opaque 255 would
    // come out as 255 * 255 >> 8 = 254.
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t inv = 255 - a;
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        // The two shares add up to 254 at most, so no channel carries into its neighbour.
        out |= (((sc * a) >> 8) + ((dc * inv) >> 8)) << shift;
    }
    return out | ((((a * 255) >> 8) + (((d >> 24) * inv) >> 8)) << 24);
}

// A tinted copy: the colour and alpha scaled, the colour by the alpha, then blended, each step
// divided by 255.
uint32_t Tinted(uint32_t s, uint32_t d, const uint32_t mod[4], bool xrgb) {
    // Example: an opaque pixel with a tint alpha of 128 gets a = 128 and inv = 127. A channel of
    // 200 over 50 then gives 200 * 128 / 255 = 100 plus 127 * 50 / 255 = 24, so 124.
    const uint32_t a = Div255((s >> 24) * mod[3]);
    const uint32_t inv = 255 - a;
    uint32_t out = 0;
    for (int k = 0; k < 3; ++k) {
        const int shift = 8 * k;
        uint32_t sc = Div255(((s >> shift) & 0xFF) * mod[k]);
        // Skipping this at 255 changes nothing, since sc * 255 / 255 is sc; the vector form does
        // not skip it. Afterwards sc is at most a, and the destination's share at most inv, so
        // their sum fits a byte.
        if (a < 255) sc = Div255(sc * a);
        out |= (sc + Div255(inv * ((d >> shift) & 0xFF))) << shift;
    }
    // For xrgb the top byte is left at zero, which the vector loops match with their keep mask.
    if (xrgb) return out;
    return out | ((a + Div255(inv * (d >> 24))) << 24);
}

#if defined(__SSE2__)
// 0x8081 is 2^23 / 255 rounded up; the high multiplication drops 16 bits and the shift 7 more. So
// 254 gives 0, 255 gives 1, and 65025 (255 * 255) gives 255.
__m128i Div255(__m128i v) {
    // floor(v / 255) for every v below 65536.
    return _mm_srli_epi16(_mm_mulhi_epu16(v, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Set in the fourth lane of each pixel, where alpha lands once the bytes are widened to 16 bits.
// It picks between colour and alpha lanes without a branch.
__m128i AlphaLanes() {
    return _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
}

// Each pixel's alpha in all four of its lanes.
__m128i SpreadAlpha(__m128i v) {
    // 0xFF chooses lane 3 four times, first in the low pixel, then in the high one.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF);
}

// Untinted for two pixels in 16-bit lanes, but without its exits for alpha 0 and 255: CopyRowSse2
// puts the right values in for those pixels.
__m128i UntintedHalf(__m128i s, __m128i d) {
    const __m128i a = SpreadAlpha(s);
    const __m128i lanes = AlphaLanes();
    // Colour lanes are multiplied by the pixel's alpha, the alpha lane by 255.
    const __m128i factor =
        _mm_or_si128(_mm_andnot_si128(lanes, a), _mm_and_si128(lanes, _mm_set1_epi16(255)));
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, factor), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, inv), 8));
}

__m128i TintedHalf(__m128i s, __m128i d, __m128i mod) {
    // The tint has to come before SpreadAlpha, so that the colours are weighed by the scaled alpha
    // and not by the picture's own.
    s = Div255(_mm_mullo_epi16(s, mod));
    const __m128i a = SpreadAlpha(s);
    const __m128i lanes = AlphaLanes();
    const __m128i colour = Div255(_mm_mullo_epi16(s, a)); // exact where a is 255
    // The alpha lanes are taken from s, because in colour they hold alpha multiplied by itself.
    const __m128i premultiplied = _mm_or_si128(_mm_andnot_si128(lanes, colour), _mm_and_si128(lanes, s));
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(premultiplied, Div255(_mm_mullo_epi16(d, inv)));
}

// A row four pixels at a time; returns how many it did. Runs of opaque or clear pixels (most of a
// picture) are copied or passed over as they are.
int CopyRowSse2(const uint32_t* s, uint32_t* d, int w, bool tinted, bool xrgb, const uint8_t mod[4]) {
    const __m128i zero = _mm_setzero_si128();
    // The arguments run from the highest lane down, so mod[0], blue, meets the lowest byte of each
    // pixel.
    const __m128i mod16 = _mm_set_epi16(mod[3], mod[2], mod[1], mod[0], mod[3], mod[2], mod[1], mod[0]);
    const __m128i keep = _mm_set1_epi32(xrgb ? 0x00FFFFFF : -1);
    const __m128i full = _mm_set1_epi32(255);
    int x = 0;
    // Stops before a group that would reach past w; the last one to three pixels are left to the
    // caller.
    for (; x + 4 <= w; x += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        const __m128i alpha = _mm_srli_epi32(sv, 24);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        auto* at = reinterpret_cast<__m128i*>(d + x);
        if (_mm_movemask_epi8(clear) == 0xFFFF) {
            // Tinted gives a clear pixel the destination's colour with a zero top byte when xrgb
            // is set, so the group cannot simply be passed over here.
            if (tinted && xrgb) _mm_storeu_si128(at, _mm_and_si128(_mm_loadu_si128(at), keep));
            continue;
        }
        const __m128i opaque = _mm_cmpeq_epi32(alpha, full);
        // Only without a tint: a tint can change the colour or the alpha of an opaque pixel.
        if (!tinted && _mm_movemask_epi8(opaque) == 0xFFFF) {
            _mm_storeu_si128(at, sv);
            continue;
        }
        const __m128i dv = _mm_loadu_si128(at);
        const __m128i slo = _mm_unpacklo_epi8(sv, zero), shi = _mm_unpackhi_epi8(sv, zero);
        const __m128i dlo = _mm_unpacklo_epi8(dv, zero), dhi = _mm_unpackhi_epi8(dv, zero);
        if (tinted) {
            const __m128i mixed = _mm_packus_epi16(TintedHalf(slo, dlo, mod16), TintedHalf(shi, dhi, mod16));
            _mm_storeu_si128(at, _mm_and_si128(mixed, keep));
        } else {
            const __m128i mixed = _mm_packus_epi16(UntintedHalf(slo, dlo), UntintedHalf(shi, dhi));
            // A group can mix opaque, clear and partly clear pixels. All four are blended, then
            // the opaque ones are replaced by the source and the clear ones by the destination.
            const __m128i either = _mm_or_si128(opaque, clear);
            _mm_storeu_si128(at,
                             _mm_or_si128(_mm_or_si128(_mm_and_si128(opaque, sv), _mm_and_si128(clear, dv)),
                                          _mm_andnot_si128(either, mixed)));
        }
    }
    return x;
}

// Expects a colour already multiplied by its alpha, and inv as 255 less that alpha. Returns how
// many pixels it filled, a multiple of four.
int FillRowSse2(uint32_t* d, int w, bool xrgb, const uint8_t colour[4], uint8_t inv) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i c =
        _mm_set_epi16(colour[3], colour[2], colour[1], colour[0], colour[3], colour[2], colour[1], colour[0]);
    const __m128i inv16 = _mm_set1_epi16(inv);
    const __m128i keep = _mm_set1_epi32(xrgb ? 0x00FFFFFF : -1);
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        auto* at = reinterpret_cast<__m128i*>(d + x);
        const __m128i dv = _mm_loadu_si128(at);
        // The colour is at most the alpha and the rest at most inv, so a lane does not pass 255
        // and the packing clips nothing.
        const __m128i lo = _mm_add_epi16(Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), inv16)), c);
        const __m128i hi = _mm_add_epi16(Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), inv16)), c);
        _mm_storeu_si128(at, _mm_and_si128(_mm_packus_epi16(lo, hi), keep));
    }
    return x;
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
// The target attribute lets the compiler use AVX2 in these functions whatever the rest of the
// program is built for, so they may be entered only after testing kAvx2.
#define KELM_BLEND_AVX2 1
#include <immintrin.h>
// The same eight pixels at a time, where the processor has AVX2.
#define KELM_AVX2 __attribute__((target("avx2")))

KELM_AVX2 __m256i Div255x8(__m256i v) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(v, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

KELM_AVX2 __m256i AlphaLanesx8() {
    return _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
}

// These shuffles work inside each 128-bit half, which suits pixels because none crosses the
// middle.
KELM_AVX2 __m256i SpreadAlphax8(__m256i v) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, 0xFF), 0xFF);
}

// Has to keep the rounding of UntintedHalf step for step: the pixels left at the end of a row go
// through that one.
KELM_AVX2 __m256i UntintedHalfx8(__m256i s, __m256i d) {
    const __m256i a = SpreadAlphax8(s);
    const __m256i lanes = AlphaLanesx8();
    const __m256i factor =
        _mm256_or_si256(_mm256_andnot_si256(lanes, a), _mm256_and_si256(lanes, _mm256_set1_epi16(255)));
    const __m256i inv = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s, factor), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(d, inv), 8));
}

// The same order as TintedHalf: tint, spread the scaled alpha, weigh the colours, then add the
// destination.
KELM_AVX2 __m256i TintedHalfx8(__m256i s, __m256i d, __m256i mod) {
    s = Div255x8(_mm256_mullo_epi16(s, mod));
    const __m256i a = SpreadAlphax8(s);
    const __m256i lanes = AlphaLanesx8();
    const __m256i colour = Div255x8(_mm256_mullo_epi16(s, a));
    const __m256i premultiplied =
        _mm256_or_si256(_mm256_andnot_si256(lanes, colour), _mm256_and_si256(lanes, s));
    const __m256i inv = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    return _mm256_add_epi16(premultiplied, Div255x8(_mm256_mullo_epi16(d, inv)));
}

KELM_AVX2 int CopyRowAvx2(const uint32_t* s, uint32_t* d, int w, bool tinted, bool xrgb,
                          const uint8_t mod[4]) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i mod16 = _mm256_set_epi16(mod[3], mod[2], mod[1], mod[0], mod[3], mod[2], mod[1], mod[0],
                                           mod[3], mod[2], mod[1], mod[0], mod[3], mod[2], mod[1], mod[0]);
    const __m256i keep = _mm256_set1_epi32(xrgb ? 0x00FFFFFF : -1);
    const __m256i full = _mm256_set1_epi32(255);
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
        const __m256i alpha = _mm256_srli_epi32(sv, 24);
        const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
        auto* at = reinterpret_cast<__m256i*>(d + x);
        // The mask has 32 bits here, so all bytes set reads as -1 in an int.
        if (_mm256_movemask_epi8(clear) == -1) {
            if (tinted && xrgb) _mm256_storeu_si256(at, _mm256_and_si256(_mm256_loadu_si256(at), keep));
            continue;
        }
        const __m256i opaque = _mm256_cmpeq_epi32(alpha, full);
        if (!tinted && _mm256_movemask_epi8(opaque) == -1) {
            _mm256_storeu_si256(at, sv);
            continue;
        }
        const __m256i dv = _mm256_loadu_si256(at);
        // Unpacking goes by 128-bit halves: slo gets pixels 0, 1, 4 and 5, shi gets 2, 3, 6 and 7.
        // The packing below goes by halves too and so restores the order.
        const __m256i slo = _mm256_unpacklo_epi8(sv, zero), shi = _mm256_unpackhi_epi8(sv, zero);
        const __m256i dlo = _mm256_unpacklo_epi8(dv, zero), dhi = _mm256_unpackhi_epi8(dv, zero);
        if (tinted) {
            const __m256i mixed =
                _mm256_packus_epi16(TintedHalfx8(slo, dlo, mod16), TintedHalfx8(shi, dhi, mod16));
            _mm256_storeu_si256(at, _mm256_and_si256(mixed, keep));
        } else {
            const __m256i mixed = _mm256_packus_epi16(UntintedHalfx8(slo, dlo), UntintedHalfx8(shi, dhi));
            const __m256i either = _mm256_or_si256(opaque, clear);
            _mm256_storeu_si256(at, _mm256_or_si256(_mm256_or_si256(_mm256_and_si256(opaque, sv),
                                                                    _mm256_and_si256(clear, dv)),
                                                    _mm256_andnot_si256(either, mixed)));
        }
    }
    return x;
}

// Returns a multiple of eight; FillRowSse2 goes on from there with the same colour and inv.
KELM_AVX2 int FillRowAvx2(uint32_t* d, int w, bool xrgb, const uint8_t colour[4], uint8_t inv) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c = _mm256_set_epi16(colour[3], colour[2], colour[1], colour[0], colour[3], colour[2],
                                       colour[1], colour[0], colour[3], colour[2], colour[1], colour[0],
                                       colour[3], colour[2], colour[1], colour[0]);
    const __m256i inv16 = _mm256_set1_epi16(inv);
    const __m256i keep = _mm256_set1_epi32(xrgb ? 0x00FFFFFF : -1);
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        auto* at = reinterpret_cast<__m256i*>(d + x);
        const __m256i dv = _mm256_loadu_si256(at);
        const __m256i lo =
            _mm256_add_epi16(Div255x8(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), inv16)), c);
        const __m256i hi =
            _mm256_add_epi16(Div255x8(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), inv16)), c);
        _mm256_storeu_si256(at, _mm256_and_si256(_mm256_packus_epi16(lo, hi), keep));
    }
    return x;
}

// Asked once at start-up, so a row costs only a test of this flag. When it is false the SSE2 loop
// begins at pixel 0.
const bool kAvx2 = __builtin_cpu_supports("avx2");
#endif

// A large copy or fill is shared out between the caller and a few threads kept for it, a band of
// rows at a time: a whole screen's dimmer or backdrop is most of a frame's drawing otherwise. Each
// takes the next band not yet taken, so a helper the system has not woken yet leaves its bands to
// the others; the caller returns once every band is done, so nothing sees the pixels half drawn.
class Bands {
public:
    // The threads are started by the first call and joined when the program's static objects are
    // destroyed.
    static Bands& Get() {
        static Bands bands;
        return bands;
    }
    // There is one job slot, so a Run must have returned before another begins, and fn must not
    // call Run itself. fn is called from several threads at once, with row ranges that do not
    // overlap.
    template <class Fn> void Run(int rows, const Fn& fn) {
        constexpr int kBandRows = 16;
        // Rounded up: 1080 rows make 68 bands, the last holding the 8 rows from 1072.
        const int bands = (rows + kBandRows - 1) / kBandRows;
        if (workers_.empty() || bands <= 1) {
            fn(0, rows);
            return;
        }
        uint64_t generation;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Turns the caller's function into a plain pointer pair that the threads can hold
            // without knowing its type. fn_ points at the caller's object, which stays alive
            // because Run waits for every band.
            job_ = [](const void* f, int first, int last) { (*static_cast<const Fn*>(f))(first, last); };
            fn_ = &fn;
            rows_ = rows;
            bandRows_ = kBandRows;
            bands_ = bands;
            // No band of the former job is still running, since its Run waited for them all, so
            // the count can start again.
            finished_.store(0);
            generation = ++generation_;
            // The upper 32 bits hold the generation and the lower 32 the next band: generation 3
            // starts at 3 << 32, and after two bands are taken the low half is 2.
            claim_.store(generation << 32);
        }
        wake_.notify_all();
        // The caller works too, so the job gets done even if no helper wakes in time.
        Take(generation, job_, fn_, rows, kBandRows, bands);
        std::unique_lock<std::mutex> lock(mutex_);
        // Having no band left to take is not enough: helpers may still be drawing theirs, so the
        // wait is for finished bands.
        done_.wait(lock, [&] { return finished_.load() == bands; });
    }
    ~Bands() {
        {
            // Set under the lock so that a helper between testing its condition and falling asleep
            // cannot miss it.
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : workers_)
            t.join();
    }

private:
    Bands() {
        // A few helpers at most: the machine has other work, and the copies are short.
        const unsigned cores = std::thread::hardware_concurrency();
        // Eight cores give 3 helpers and two give 1. A count of 0, meaning unknown, gives none,
        // and Run then does everything on the caller.
        const int helpers = cores > 1 ? static_cast<int>(std::min(3u, cores - 1)) : 0;
        for (int i = 0; i < helpers; ++i)
            workers_.emplace_back([this] { Work(); });
    }
    // Takes bands of this generation's job until none is left. The generation goes with the
    // count taken, so a helper late for a job that has ended takes nothing from the next one.
    void Take(uint64_t generation, void (*job)(const void*, int, int), const void* fn, int rows, int bandRows,
              int bands) {
        uint64_t claim = claim_.load();
        for (;;) {
            if ((claim >> 32) != generation) return;
            const int band = static_cast<int>(claim & 0xFFFFFFFFu);
            if (band >= bands) return;
            // Succeeds only if neither the generation nor the count has moved since it was read.
            // On failure claim receives the current value, and both tests above are made again.
            if (!claim_.compare_exchange_weak(claim, claim + 1)) continue;
            job(fn, band * bandRows, std::min(rows, (band + 1) * bandRows));
            // fetch_add returns the count before the addition, so exactly one thread sees the last
            // band finish.
            if (finished_.fetch_add(1) + 1 == bands) {
                { std::lock_guard<std::mutex> lock(mutex_); }
                // Taking the mutex just before this matters: the caller may have tested the count
                // but not yet be asleep, and the lock waits until it is, so the wake-up is not
                // lost.
                done_.notify_one();
            }
            claim = claim_.load();
        }
    }
    void Work() {
        uint64_t seen = 0;
        for (;;) {
            std::unique_lock<std::mutex> lock(mutex_);
            // Comparing generations rather than waiting for a bare signal lets a helper that was
            // busy or starting when the job was posted still join it.
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            void (*job)(const void*, int, int) = job_;
            const void* fn = fn_;
            // Copied under the lock, because the next Run may overwrite the fields once this job
            // ends.
            const int rows = rows_, bandRows = bandRows_, bands = bands_;
            // Must be released before Take, which locks the same mutex after the last band and
            // would otherwise deadlock.
            lock.unlock();
            Take(seen, job, fn, rows, bandRows, bands);
        }
    }
    // Guards the job fields, generation_ and stop_; claim_ and finished_ are atomic because Take
    // uses them without the lock.
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> workers_;
    void (*job_)(const void*, int, int) = nullptr;
    const void* fn_ = nullptr;
    int rows_ = 0, bandRows_ = 0, bands_ = 0;
    std::atomic<uint64_t> claim_{0};
    std::atomic<int> finished_{0};
    uint64_t generation_ = 0;
    bool stop_ = false;
};

// Below this many pixels a copy is done by the caller alone: waking the helpers costs more.
constexpr long kSharedPixels = 48 * 1024;

template <class Fn> void ByBands(int w, int h, const Fn& fn) {
    // An area of 256 by 192 is exactly the limit and is shared; 256 by 191 is not.
    if (static_cast<long>(w) * h < kSharedPixels) {
        fn(0, h);
        return;
    }
    Bands::Get().Run(h, fn);
}

} // namespace

// Does no clipping: both pictures must hold w by h pixels from the given starts. Rows may be drawn
// in any order.
void Copy(const uint32_t* src, int srcPitch, Block dst, int w, int h, uint8_t r, uint8_t g, uint8_t b,
          uint8_t a) {
    if (w <= 0 || h <= 0) return;
    // The choice also decides the rounding: white at alpha 128 over white gives 127 + 126 = 253
    // untinted, while Tinted would give 128 + 127 = 255.
    const bool tinted = r != 255 || g != 255 || b != 255 || a != 255;
    // Blue first, matching the bytes of a pixel from the lowest up.
    const uint32_t mod[4] = {b, g, r, a};
    const uint8_t mod8[4] = {b, g, r, a};
    ByBands(w, h, [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            const uint32_t* s = Row(src, srcPitch, y);
            uint32_t* d = Row(dst, y);
            int x = 0;
#if defined(KELM_BLEND_AVX2)
            if (kAvx2) x = CopyRowAvx2(s, d, w, tinted, dst.xrgb, mod8);
#endif
#if defined(__SSE2__)
            // Continues where the wider loop stopped: of 15 pixels AVX2 does 8, this does 4 and
            // the scalar loop the last 3.
            x += CopyRowSse2(s + x, d + x, w - x, tinted, dst.xrgb, mod8);
#endif
            for (; x < w; ++x)
                d[x] = tinted ? Tinted(s[x], d[x], mod, dst.xrgb) : Untinted(s[x], d[x]);
        }
    });
}

// Walks the destination pixels and looks up the texel for each, so a turned or enlarged picture
// has no holes. Drawing is clipped to x0..x1 and y0..y1, the upper ends excluded.
void CopyTurned(const uint32_t* src, int srcPitch, int srcW, int srcH, Block dst, int x0, int y0, int x1,
                int y1, const Turn& turn, uint8_t r, uint8_t g, uint8_t b, uint8_t a, bool raw) {
    if (turn.w <= 0 || turn.h <= 0 || srcW <= 0 || srcH <= 0) return;
    // The turned box's extent, a pixel to spare.
    float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
    const float fw = static_cast<float>(turn.w), fh = static_cast<float>(turn.h);
    const float corners[4][2] = {{0, 0}, {fw, 0}, {fw, fh}, {0, fh}};
    for (const auto& c : corners) {
        const float dx = c[0] - turn.cx, dy = c[1] - turn.cy;
        // Turns each corner about (cx, cy), which is measured from the box's own corner.
        const float qx = turn.cx + dx * turn.cos - dy * turn.sin,
                    qy = turn.cy + dx * turn.sin + dy * turn.cos;
        left = std::min(left, qx);
        top = std::min(top, qy);
        right = std::max(right, qx);
        bottom = std::max(bottom, qy);
    }
    const int fromX = std::max(x0, turn.x + static_cast<int>(std::floor(left)) - 1);
    const int toX = std::min(x1, turn.x + static_cast<int>(std::ceil(right)) + 1);
    const int fromY = std::max(y0, turn.y + static_cast<int>(std::floor(top)) - 1);
    const int toY = std::min(y1, turn.y + static_cast<int>(std::ceil(bottom)) + 1);
    const bool tinted = r != 255 || g != 255 || b != 255 || a != 255;
    const uint32_t mod[4] = {b, g, r, a};
    // Texels per box pixel: a picture 32 wide in a box 64 wide gives 0.5.
    const float sx = static_cast<float>(srcW) / fw, sy = static_cast<float>(srcH) / fh;
    for (int y = fromY; y < toY; ++y) {
        uint32_t* d = Row(dst, y);
        // The half moves the sample to the middle of the pixel.
        const float py = static_cast<float>(y - turn.y) + 0.5f - turn.cy;
        for (int x = fromX; x < toX; ++x) {
            const float px = static_cast<float>(x - turn.x) + 0.5f - turn.cx;
            // Back from the screen into the box.
            const float lx = turn.cx + px * turn.cos + py * turn.sin;
            const float ly = turn.cy - px * turn.sin + py * turn.cos;
            // Drops the pixels of the extent that lie outside the turned box. Written as a
            // negation, it drops a NaN as well.
            if (!(lx >= 0 && lx < fw && ly >= 0 && ly < fh)) continue;
            // Rounding in the product can reach srcW itself, hence the limit to the last texel.
            int tx = std::min(srcW - 1, static_cast<int>(lx * sx));
            int ty = std::min(srcH - 1, static_cast<int>(ly * sy));
            // Mirroring comes after the limit, so 0 and srcW - 1 swap and the index stays in
            // range.
            if (turn.mirrorX) tx = srcW - 1 - tx;
            if (turn.mirrorY) ty = srcH - 1 - ty;
            const uint32_t texel = Row(src, srcPitch, ty)[tx];
            // raw stores the texel as it is, its alpha included, with neither blending nor tint.
            d[x] = raw ? texel : tinted ? Tinted(texel, d[x], mod, dst.xrgb) : Untinted(texel, d[x]);
        }
    }
}

void Fill(Block dst, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (w <= 0 || h <= 0) return;
    // The colour is weighed by its alpha first, as SDL does.
    const uint32_t inv = 255u - a;
    // Done once for the whole area. Each result is at most a: 200 at alpha 128 gives 100.
    const uint32_t rr = Div255(uint32_t{r} * a), gg = Div255(uint32_t{g} * a), bb = Div255(uint32_t{b} * a);
    const uint8_t colour[4] = {static_cast<uint8_t>(bb), static_cast<uint8_t>(gg), static_cast<uint8_t>(rr),
                               a};
    ByBands(w, h, [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            uint32_t* d = Row(dst, y);
            int x = 0;
#if defined(KELM_BLEND_AVX2)
            if (kAvx2) x = FillRowAvx2(d, w, dst.xrgb, colour, static_cast<uint8_t>(inv));
#endif
#if defined(__SSE2__)
            // Starts from pixel x, which is 0 when the wider loop did not run.
            x += FillRowSse2(d + x, w - x, dst.xrgb, colour, static_cast<uint8_t>(inv));
#endif
            for (; x < w; ++x) {
                const uint32_t p = d[x];
                // The same sums as the vector loops, for the last few pixels: the destination's
                // share is at most inv and the colour's at most a, so no channel spills into the
                // next.
                uint32_t out = ((Div255(inv * ((p >> 16) & 0xFF)) + rr) << 16) |
                               ((Div255(inv * ((p >> 8) & 0xFF)) + gg) << 8) |
                               (Div255(inv * (p & 0xFF)) + bb);
                if (!dst.xrgb) out |= (Div255(inv * (p >> 24)) + a) << 24;
                d[x] = out;
            }
        }
    });
}

} // namespace engine::blend
