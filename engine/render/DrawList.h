#pragma once
// What a frame draws, as a flat list of commands in screen pixels. Widgets and world renderers
// append to it; every back end (window, offscreen surface, null) consumes the same list, so a
// screenshot shows exactly what the window shows.
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Font;
class Sprite;

struct DrawCommand {
    enum class Kind : uint8_t { Rect, Sprite, Text };
    Kind kind = Kind::Rect;
    // Axis-aligned box in screen pixels before rotation: top-left corner and size.
    Vec2 position;
    Vec2 size;
    float rotationDegrees = 0; // about the box centre, clockwise on screen
    bool flipX = false;
    Color color;
    // Sprite: the atlas and sprite name (placeholder drawing uses the name when no image exists).
    // Text: one laid-out line in one colour, drawn with `font` at `fontSize` pixels.
    // `sprite` may be set instead of (or with) the names; the back ends look the names up otherwise.
    std::string atlas;
    std::string name;
    const Sprite* sprite = nullptr;
    std::string text;
    const Font* font = nullptr;
    float fontSize = 0;
    float fill = 1;       // sprite fill amount 0..1 (horizontal, from the left)
    bool outline = false; // Rect: outline instead of filled
    bool flipY = false;
    // Scroll views clip what they hold: when set, nothing outside this screen box is drawn.
    bool clip = false;
    Vec2 clipPosition;
    Vec2 clipSize;

    bool operator==(const DrawCommand&) const = default;
};

// Commands of earlier frames stay in place after Clear, and each new command is filled into the
// next of them: its names and text reuse the buffers they had, so a warm frame allocates nothing.
class DrawList {
public:
    void Clear() { size_ = 0; }
    bool Empty() const { return size_ == 0; }
    size_t Size() const { return size_; }
    // A command in its default state, to be filled in before anything else is added.
    DrawCommand& Add() {
        if (size_ == commands_.size()) {
            commands_.emplace_back();
            return commands_[size_++];
        }
        DrawCommand& c = commands_[size_++];
        std::string atlas = std::move(c.atlas), name = std::move(c.name), text = std::move(c.text);
        c = DrawCommand{};
        atlas.clear();
        name.clear();
        text.clear();
        c.atlas = std::move(atlas);
        c.name = std::move(name);
        c.text = std::move(text);
        return c;
    }
    void Add(const DrawCommand& c) { Add() = c; }
    std::span<const DrawCommand> Commands() const { return {commands_.data(), size_}; }
    // Same commands in the same order: the frames look alike.
    bool SameAs(const DrawList& other) const {
        if (size_ != other.size_) return false;
        for (size_t i = 0; i < size_; ++i)
            if (!(commands_[i] == other.commands_[i])) return false;
        return true;
    }
    void Swap(DrawList& other) noexcept {
        commands_.swap(other.commands_);
        std::swap(size_, other.size_);
    }

private:
    std::vector<DrawCommand> commands_;
    size_t size_ = 0;
};

} // namespace engine
