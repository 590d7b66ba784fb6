/*
 * Assembles screens out of small parts: a helper creates an object or takes one, adds the
 * components it needs, fills in their fields and returns the component a caller may go on to
 * configure. The helpers build on each other, so Slider goes through At and Sprite, Dim through
 * Sprite, and both TextRow forms through Text. Nothing is kept between calls; the new parts hang
 * on the object that was passed in. FindFonts is the exception, since it builds nothing and only
 * searches a scene.
 */
#include "game/scenes/SceneKit.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteWidget.h"
#include "game/common/UI_PushButton.h"
#include "game/scenes/CommonTemplates.h"
#include "game/text/FontInit.h"
#include "game/text/FontManager.h"
#include "game/text/LabelLoad.h"

namespace SceneKit {

engine::Object* At(engine::Object& parent, std::string name, engine::Vec3 position) {
    engine::Object* o = parent.CreateChild(std::move(name));
    o->transform.localPosition = position;
    return o;
}

engine::SpriteWidget* Sprite(engine::Object& o, std::string_view sprite, float width, float height, int depth,
                             bool collider, std::string_view atlas) {
    auto* s = o.AddComponent<engine::SpriteWidget>();
    s->atlas = std::string(atlas);
    s->spriteName = std::string(sprite);
    s->width = width;
    s->height = height;
    s->depth = depth;
    if (collider) s->AddCollider();
    return s;
}

engine::SpriteWidget* Sprite(engine::Object& o, std::string_view sprite, float width, float height, int depth,
                             engine::Color tint) {
    // Five arguments match only the overload with defaults, so a tinted sprite comes from UIAtlas
    // and has no collider.
    engine::SpriteWidget* s = Sprite(o, sprite, width, height, depth);
    s->color = tint;
    return s;
}

engine::SpriteWidget* Dim(engine::Object& parent, int depth, float alpha) {
    engine::Object* dim = parent.CreateChild("Dim");
    // At 3840 x 2160 the sprite is twice the design screen each way, which leaves a margin when
    // the window has another shape. The white tint below keeps the sprite's own colour, so alpha
    // alone sets how dark it gets.
    engine::SpriteWidget* s = Sprite(*dim, "popup_dim_black", 1920 * 2, 1080 * 2, depth, true);
    s->color = engine::Color{1, 1, 1, alpha};
    return s;
}

engine::Label* Text(engine::Object& o, float size, int depth, UIData::LabelColor color) {
    return Text(o, size, depth, UIData::SetColor(color));
}

engine::Label* Text(engine::Object& o, float size, int depth, engine::Color color) {
    auto* l = o.AddComponent<engine::Label>();
    l->SetFontSize(size);
    l->depth = depth;
    l->color = color;
    // No font is set here; that is left to FontInit, which has to sit on the label's own object.
    o.AddComponent<FontInit>();
    return l;
}

engine::Label* TextRow(engine::Object& o, float size, int depth, KelmDefine::StringType type, int index,
                       UIData::LabelColor color) {
    engine::Label* l = Text(o, size, depth, color);
    // The label has no text yet: LabelLoad carries the table and row to fill it from. The colour
    // goes to both components so that they agree.
    auto* load = o.AddComponent<LabelLoad>();
    load->stringType = type;
    load->stringIndex = index;
    load->labelColor = color;
    return l;
}

engine::Label* TextRow(engine::Object& o, float size, int depth, KelmDefine::StringType type, std::string key,
                       UIData::LabelColor color) {
    engine::Label* l = Text(o, size, depth, color);
    auto* load = o.AddComponent<LabelLoad>();
    load->stringType = type;
    load->stringIndexStr = std::move(key);
    load->labelColor = color;
    return l;
}

UI_PushButton* Button(engine::Object& parent, std::string name, int captionIndex, std::string_view sprite,
                      engine::Vec3 position, std::function<void()> onClick, float width, float height) {
    UI_PushButton* b = CommonTemplates::MakePushButton(parent, std::move(name), captionIndex, sprite,
                                                       position, std::move(onClick));
    // Zero keeps the template's size, and each side is decided alone: 440 by 0 would change only
    // the width. The sprite is used unchecked, so the button template must keep a SpriteWidget on
    // the button's own object.
    if (width > 0 || height > 0) {
        auto* s = b->GetObject().GetComponent<engine::SpriteWidget>();
        if (width > 0) s->width = width;
        if (height > 0) s->height = height;
    }
    return b;
}

engine::Slider* Slider(engine::Object& parent, std::string name, engine::Vec3 position, float width,
                       float height, int depth, std::function<void(float)> onChange) {
    engine::Object* o = At(parent, std::move(name), position);
    // Only the track gets a collider, so the fill and the knob never take a touch themselves.
    engine::SpriteWidget* track = Sprite(*o, "skill_bar_gray", width, height, depth, true);
    engine::Object* fill = At(*o, "Foreground", {0, 0, 0});
    engine::SpriteWidget* front = Sprite(*fill, "skill_bar_blue", width, height, depth + 1);
    // The knob, a little taller than the track, drawn over the fill at the value.
    engine::Object* knob = At(*o, "Handle", {0, 0, 0});
    // Depths rise by one from track to fill to knob, so a slider at depth 5 also uses 6 and 7. A
    // 40 high track gets a 64 pixel knob.
    engine::SpriteWidget* knobSprite = Sprite(*knob, "slider_knob", height * 1.6f, height * 1.6f, depth + 2);
    auto* slider = o->AddComponent<engine::Slider>();
    slider->background = track;
    slider->foreground = front;
    slider->handle = knobSprite;
    // An empty handler is left out, because calling an empty std::function throws.
    if (onChange) slider->onChange.push_back(std::move(onChange));
    return slider;
}

FontManager* FindFonts(engine::Scene& scene) {
    // The search ends at the first null root, so it relies on Root giving null past the last
    // index.
    for (size_t i = 0; engine::Object* o = scene.Root(i); ++i) {
        if (FontManager* f = o->GetComponentInChildren<FontManager>(true)) return f;
    }
    return nullptr;
}

} // namespace SceneKit
