#pragma once
// The one kit of the scene and template builders in game/scenes/: a named child at a position,
// sprites, labels that follow the language, push buttons bound to a handler, and sliders. Every
// builder uses these, so a change of look (the atlas, the font set-up) is made in one place.
#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "game/data/KelmDefine.h"
#include "game/text/UIData.h"

namespace engine {
class Label;
class Object;
class Scene;
class Slider;
class SpriteWidget;
} // namespace engine
class FontManager;
class UI_PushButton;

namespace SceneKit {

// The atlas the common widgets' sprites come from.
inline constexpr std::string_view UIAtlas = "UI";

// A child at a local position (design pixels).
engine::Object* At(engine::Object& parent, std::string name, engine::Vec3 position = {});
// A sprite of an atlas ("UI" unless named) on o; with a collider when it should take (or block)
// touches.
engine::SpriteWidget* Sprite(engine::Object& o, std::string_view sprite, float width, float height, int depth,
                             bool collider = false, std::string_view atlas = UIAtlas);
// The same in a tint of its own.
engine::SpriteWidget* Sprite(engine::Object& o, std::string_view sprite, float width, float height, int depth,
                             engine::Color tint);
// A screen-wide dim that keeps touches from what lies behind it.
engine::SpriteWidget* Dim(engine::Object& parent, int depth, float alpha = 0.6f);
// A label on o that follows the current language's font.
engine::Label* Text(engine::Object& o, float size, int depth,
                    UIData::LabelColor color = UIData::LabelColor::Normal);
// The same in a colour of its own.
engine::Label* Text(engine::Object& o, float size, int depth, engine::Color color);
// The same, filled from a string-table row when created.
engine::Label* TextRow(engine::Object& o, float size, int depth, KelmDefine::StringType type, int index,
                       UIData::LabelColor color = UIData::LabelColor::Normal);
engine::Label* TextRow(engine::Object& o, float size, int depth, KelmDefine::StringType type, std::string key,
                       UIData::LabelColor color = UIData::LabelColor::Normal);
// A push button named after its handler, with a UI text caption.
UI_PushButton* Button(engine::Object& parent, std::string name, int captionIndex, std::string_view sprite,
                      engine::Vec3 position, std::function<void()> onClick, float width = 0,
                      float height = 0);
// A horizontal slider: a track, a fill, and a value change handler.
engine::Slider* Slider(engine::Object& parent, std::string name, engine::Vec3 position, float width,
                       float height, int depth, std::function<void(float)> onChange);

// The scene's font holder (the first, looking through every root, inactive objects too), or
// nullptr: the screens built into one scene share it.
FontManager* FindFonts(engine::Scene& scene);

} // namespace SceneKit
