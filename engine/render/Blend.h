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

// A picture turned about a point: its box (w x h, its corner at x, y in dst) turned by the angle
// whose cosine and sine are given, clockwise on the screen, about (cx, cy) from the box's corner,
// and mirrored. Each pixel whose centre falls inside the turned box shows the picture's nearest
// pixel there; a pixel depends only on where it is from the box's corner, so a picture turned once
// and copied shows what turning it in place shows.
struct Turn {
    int x = 0, y = 0, w = 0, h = 0;
    float cx = 0, cy = 0, cos = 1, sin = 0;
    bool mirrorX = false, mirrorY = false;
};

// Draws a srcW x srcH ARGB8888 picture turned onto dst, only within [x0, x1) x [y0, y1) of it:
// blended as Copy blends, or with raw each pixel as it is (a turned picture being made).
void CopyTurned(const uint32_t* src, int srcPitch, int srcW, int srcH, Block dst, int x0, int y0, int x1,
                int y1, const Turn& turn, uint8_t r, uint8_t g, uint8_t b, uint8_t a, bool raw);

// Blends the colour over a w x h block of dst, as SDL's software renderer fills a rectangle in
// its blend mode BLEND.
void Fill(Block dst, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

} // namespace engine::blend
