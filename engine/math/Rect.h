#pragma once
// Axis-aligned rectangle by its minimum corner and size (y up unless a caller says otherwise).
#include <algorithm>

#include "engine/math/Vector.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static constexpr Rect FromCenter(Vec2 center, Vec2 size) {
        return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
    }
    static constexpr Rect FromMinMax(Vec2 min, Vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    constexpr bool operator==(const Rect&) const = default;

    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vec2 Size() const { return {width, height}; }

    // Edges count as inside, so a point on the shared edge of two rectangles hits both.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool Overlaps(const Rect& o) const {
        return x <= o.x + o.width && o.x <= x + width && y <= o.y + o.height && o.y <= y + height;
    }
    // Smallest rectangle holding both.
    constexpr Rect Union(const Rect& o) const {
        Vec2 mn{std::min(x, o.x), std::min(y, o.y)};
        Vec2 mx{std::max(x + width, o.x + o.width), std::max(y + height, o.y + o.height)};
        return FromMinMax(mn, mx);
    }
    constexpr Rect Encapsulate(Vec2 p) const {
        Vec2 mn{std::min(x, p.x), std::min(y, p.y)};
        Vec2 mx{std::max(x + width, p.x), std::max(y + height, p.y)};
        return FromMinMax(mn, mx);
    }
};

} // namespace engine
