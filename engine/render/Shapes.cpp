/*
 * Builds rounded rectangles and borders as indexed triangles, paints a similar panel straight into
 * pixels, and measures colour contrast. Both Append functions walk one shared outline with a fixed
 * number of points and number their indices from the vertex count they find, so several shapes can
 * share one list. The pixel path instead works out an outer and an inner span for each row and
 * picks a colour by pixel centre.
 */
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kCornerSteps = 6; // segments per quarter circle

// With y pointing down, 90 degrees takes a point one right of the pivot to one below it.
Vec2 Turn(Vec2 p, Vec2 pivot, float degrees) {
    if (degrees == 0) return p;
    float r = degrees * kPi / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    Vec2 d = p - pivot;
    return {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The outline of a rounded rectangle, clockwise from the top-left corner's arc, unturned.
template <class Emit> void Outline(Vec2 p, Vec2 s, float r, Emit&& emit) {
    const Vec2 centres[4] = {{p.x + r, p.y + r},
                             {p.x + s.x - r, p.y + r},
                             {p.x + s.x - r, p.y + s.y - r},
                             {p.x + r, p.y + s.y - r}};
    for (int corner = 0; corner < 4; ++corner) {
        float start = kPi + corner * kPi * 0.5f;
        // Both ends of each arc are emitted, so a corner gives 7 points and the outline 28, even
        // at radius 0 where a corner's points coincide. Joining one arc's end to the next one's
        // start makes the straight sides.
        for (int k = 0; k <= kCornerSteps; ++k) {
            float a = start + (kPi * 0.5f) * static_cast<float>(k) / kCornerSteps;
            emit(Vec2{centres[corner].x + std::cos(a) * r, centres[corner].y + std::sin(a) * r});
        }
    }
}

float Radius(Vec2 size, float radius) {
    return std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
}

float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

} // namespace

void AppendRoundedRect(Shape& out, Vec2 p, Vec2 s, float radius, Color top, Color bottom, float degrees,
                       Vec2 pivot) {
    if (s.x <= 0 || s.y <= 0) return;
    float r = Radius(s, radius);
    int first = static_cast<int>(out.vertices.size());
    auto colourAt = [&](float y) { return Mix(top, bottom, std::clamp((y - p.y) / s.y, 0.0f, 1.0f)); };
    Vec2 centre{p.x + s.x * 0.5f, p.y + s.y * 0.5f};
    out.vertices.push_back({Turn(centre, pivot, degrees), colourAt(centre.y)});
    // Colour is taken from the height before turning, so the gradient turns with the rectangle.
    Outline(p, s, r, [&](Vec2 q) { out.vertices.push_back({Turn(q, pivot, degrees), colourAt(q.y)}); });
    int n = static_cast<int>(out.vertices.size()) - first - 1;
    for (int i = 0; i < n; ++i) {
        out.indices.push_back(first);
        out.indices.push_back(first + 1 + i);
        out.indices.push_back(first + 1 + (i + 1) % n);
    }
}

void AppendRoundedBorder(Shape& out, Vec2 p, Vec2 s, float radius, float width, Color color, float degrees,
                         Vec2 pivot) {
    if (s.x <= 0 || s.y <= 0 || width <= 0) return;
    // A wider band would give the inner edge a negative size: a 100 x 40 box limits it to 20,
    // leaving 60 x 0.
    width = std::min(width, std::min(s.x, s.y) * 0.5f);
    float r = Radius(s, radius);
    int first = static_cast<int>(out.vertices.size());
    Outline(p, s, r, [&](Vec2 q) { out.vertices.push_back({Turn(q, pivot, degrees), color}); });
    int n = static_cast<int>(out.vertices.size()) - first;
    // The inner edge: the same outline inset by the width (its radius shrinks with it).
    Vec2 ip{p.x + width, p.y + width}, is{s.x - 2 * width, s.y - 2 * width};
    float ir = std::max(0.0f, r - width);
    Outline(ip, is, ir, [&](Vec2 q) { out.vertices.push_back({Turn(q, pivot, degrees), color}); });
    for (int i = 0; i < n; ++i) {
        int o0 = first + i, o1 = first + (i + 1) % n, i0 = o0 + n, i1 = o1 + n;
        // Inner point i lies n places after its outer partner, which relies on both outlines
        // having equal counts. In an empty shape, i = 0 gives triangles 0, 1, 29 and 29, 28, 0.
        out.indices.insert(out.indices.end(), {o0, o1, i1, i1, i0, o0});
    }
}

namespace {

uint32_t Packed(Color c, float alpha) {
    auto byte = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(alpha) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// Where the row whose centre is at y crosses a rounded rectangle: [left, right), empty when it
// misses it.
void Span(float y, float x0, float y0, float x1, float y1, float r, float& left, float& right) {
    // With left above right no x passes both tests, so a missed outer span leaves the row clear
    // and a missed inner span leaves it band.
    left = 1;
    right = 0;
    if (y < y0 || y >= y1) return;
    float inset = 0;
    if (r > 0) {
        float dy = y < y0 + r ? y0 + r - y : (y > y1 - r ? y - (y1 - r) : 0);
        // With r = 10 and a row centre 0.5 below the top, dy is 9.5 and the inset about 6.88, so
        // the first pixel drawn is x = 7.
        if (dy > 0) inset = r - std::sqrt(std::max(0.0f, r * r - dy * dy));
    }
    left = x0 + inset;
    right = x1 - inset;
}

} // namespace

void RasterisePanel(uint32_t* pixels, int pitch, int w, int h, float radius, float border, Color top,
                    Color bottom, Color edge) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float r = Radius({fw, fh}, radius);
    const float b = std::clamp(border, 0.0f, std::min(fw, fh) * 0.5f);
    const float ir = std::max(0.0f, r - b);
    const uint32_t clear = Packed(edge, 0), band = Packed(edge, 1);
    for (int y = 0; y < h; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        float outL, outR, inL, inR;
        Span(cy, 0, 0, fw, fh, r, outL, outR);
        Span(cy, b, b, fw - b, fh - b, ir, inL, inR);
        const uint32_t inside = Packed(Mix(top, bottom, cy / fh), 1);
        uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < w; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            row[x] = cx < outL || cx >= outR ? clear : (cx >= inL && cx < inR ? inside : band);
        }
    }
}

float RelativeLuminance(Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

// Taking the larger luminance first makes the argument order irrelevant. The 0.05 keeps black from
// dividing by zero: white on black is 1.05 / 0.05 = 21.
float ContrastRatio(Color a, Color b) {
    float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

} // namespace engine
