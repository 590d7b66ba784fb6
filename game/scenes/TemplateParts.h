#pragma once
// The small steps that every view template builder repeats: a sprite, a label with the game's
// fonts, a named child at a local position. Builders in game/scenes/ use these instead of their
// own copies, so a change of look (the atlas, the font set-up) is made in one place.
#include <string>
#include <string_view>

#include "engine/math/Vector.h"

namespace engine {
class Label;
class Object;
class SpriteWidget;
} // namespace engine

namespace TemplateParts {

// The atlas the common widgets' sprites come from.
inline constexpr std::string_view UIAtlas = "UI";

// A sprite widget on o: sprite name, size in design pixels and depth, from atlas.
engine::SpriteWidget* AddSprite(engine::Object& o, std::string_view spriteName, float width, float height,
                                int depth, std::string_view atlas = UIAtlas);
// A label on o with the given font size and depth; it takes the current language's font.
engine::Label* AddLabel(engine::Object& o, float fontSize, int depth);
// A child of parent named name at a local position.
engine::Object* AddChild(engine::Object& parent, std::string name, engine::Vec3 localPosition = {});

} // namespace TemplateParts
