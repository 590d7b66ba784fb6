#pragma once
// The software renderer's blended copies and fills, done by the canvas itself: SDL's own blitter
// takes a generic path, pixel by pixel, for a tinted copy or a blended fill. These give the very
// pixels SDL's blitter gives (the same arithmetic, its rounding included), several at a time.
#include <cstdint>

namespace engine::blend {

// A w x h block of 32-bit pixels: ARGB8888, or with xrgb the window's XRGB8888 (whose unused byte
// is written as SDL writes it).
struct Block {
    uint32_t* pixels;
    int pitch; // in bytes
    bool xrgb = false;
};

// Blends a w x h ARGB8888 picture onto dst, tinted by r, g, b and its alpha scaled by a, as SDL's
// software blitter copies a texture in its blend mode BLEND with that colour and alpha.
void Copy(const uint32_t* src, int srcPitch, Block dst, int w, int h, uint8_t r, uint8_t g, uint8_t b,
          uint8_t a);

// Blends the colour over a w x h block of dst, as SDL's software renderer fills a rectangle in
// its blend mode BLEND.
void Fill(Block dst, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

} // namespace engine::blend
