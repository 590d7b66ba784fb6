#pragma once
// The frames, panels, buttons and bars the game draws itself: rounded rectangles filled with a
// vertical gradient, and rounded borders, as triangle lists a back end hands to the GPU in one call.
// A rounded rectangle keeps its corner radius at any size, so it stretches like a nine-slice frame.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

struct ShapeVertex {
    Vec2 position;
    Color color;
};

// Triangles: every three indices name one. Clear keeps the capacity, so a shape rebuilt every
// frame allocates only while it grows.
struct Shape {
    std::vector<ShapeVertex> vertices;
    std::vector<int> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

// The rectangle at topLeft of size, corners rounded by radius (clamped to half the shorter
// side), filled from `top` at its top edge to `bottom` at its bottom edge and turned by degrees
// (clockwise on screen) about pivot.
void AppendRoundedRect(Shape& out, Vec2 topLeft, Vec2 size, float radius, Color top, Color bottom,
                       float degrees = 0, Vec2 pivot = {});
// The band of the given width just inside the same rounded rectangle's edge.
void AppendRoundedBorder(Shape& out, Vec2 topLeft, Vec2 size, float radius, float width, Color color,
                         float degrees = 0, Vec2 pivot = {});

// A panel's picture drawn straight into pixels (0xAARRGGBB, `pitch` pixels a row) of w x h: the
// rounded rectangle filling them, corners rounded by radius, its inside filled from `top` at the
// top edge to `bottom` at the bottom edge and a band of `border` pixels inside its edge in `edge`,
// opaque; clear (alpha 0) around it in the edge's colour. A pixel is the shape's where its centre
// lies in it.
void RasterisePanel(uint32_t* pixels, int pitch, int w, int h, float radius, float border, Color top,
                    Color bottom, Color edge);

// Relative luminance (0 black to 1 white) of a colour's red, green and blue, and the contrast
// ratio of two colours (1 to 21); text reads well at 4.5 and above.
float RelativeLuminance(Color c);
float ContrastRatio(Color a, Color b);

} // namespace engine
