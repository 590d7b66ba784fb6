#pragma once
// What a frame draws, as a flat list of commands in screen pixels. Widgets and world renderers
// append to it; every back end (window, offscreen surface, null) consumes the same list, so a
// screenshot shows exactly what the window shows.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Font;

struct DrawCommand {
    enum class Kind : uint8_t { Rect, Sprite, Text };
    Kind kind = Kind::Rect;
    // Axis-aligned box in screen pixels before rotation: top-left corner and size.
    Vec2 position;
    Vec2 size;
    float rotationDegrees = 0;  // about the box centre, clockwise on screen
    bool flipX = false;
    Color color;
    // Sprite: the atlas and sprite name (placeholder drawing uses the name when no image exists).
    // Text: one laid-out line in one colour, drawn with `font` at `fontSize` pixels.
    std::string atlas;
    std::string name;
    std::string text;
    const Font* font = nullptr;
    float fontSize = 0;
    float fill = 1;  // sprite fill amount 0..1 (horizontal, from the left)
    bool outline = false;  // Rect: outline instead of filled
};

class DrawList {
public:
    void Clear() { commands_.clear(); }
    void Add(const DrawCommand& c) { commands_.push_back(c); }
    const std::vector<DrawCommand>& Commands() const { return commands_; }

private:
    std::vector<DrawCommand> commands_;
};

} // namespace engine
