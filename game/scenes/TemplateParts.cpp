/*
 * Adds the common widgets to a template's objects and hands back the new component or child, so
 * that a builder can go on setting what these steps leave at its default.
 */
#include "game/scenes/TemplateParts.h"

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "game/text/FontInit.h"

namespace TemplateParts {

engine::SpriteWidget* AddSprite(engine::Object& o, std::string_view spriteName, float width, float height,
                                int depth, std::string_view atlas) {
    auto* s = o.AddComponent<engine::SpriteWidget>();
    // Copied into a string, so the caller's view need not outlive the call.
    s->atlas = std::string(atlas);
    s->spriteName = std::string(spriteName);
    s->width = width;
    s->height = height;
    s->depth = depth;
    return s;
}

engine::Label* AddLabel(engine::Object& o, float fontSize, int depth) {
    auto* l = o.AddComponent<engine::Label>();
    l->SetFontSize(fontSize);
    l->depth = depth;
    o.AddComponent<FontInit>();
    return l;
}

engine::Object* AddChild(engine::Object& parent, std::string name, engine::Vec3 localPosition) {
    engine::Object* child = parent.CreateChild(std::move(name));
    child->transform.localPosition = localPosition;
    return child;
}

} // namespace TemplateParts
