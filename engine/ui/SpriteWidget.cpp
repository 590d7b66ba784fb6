/*
 * Adds one sprite command per draw, looking the sprite up by name and keeping the result until the
 * atlas, the name or the global sprite generation changes.
 */
#include "engine/ui/SpriteWidget.h"

#include <algorithm>

#include "engine/core/Resources.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace engine {

const Sprite* SpriteWidget::Resolved() const {
    unsigned generation = Sprites::Generation();
    if (looked_ && generation == resolvedGeneration_ && atlas == resolvedAtlas_ &&
        spriteName == resolvedName_)
        return resolved_;
    // The key is stored before loading, so a lookup that throws ResourceError is remembered as
    // nullptr and not repeated at each draw.
    looked_ = true;
    resolvedGeneration_ = generation;
    resolvedAtlas_ = atlas;
    resolvedName_ = spriteName;
    try {
        resolved_ = Sprites::Load(atlas, spriteName);
    } catch (const ResourceError&) {
        resolved_ = nullptr; // a refused path draws nothing; the loader has said why
    }
    return resolved_;
}

void SpriteWidget::Draw(const WidgetDrawContext& ctx, DrawList& list) const {
    DrawCommand& cmd = list.Add();
    cmd.kind = DrawCommand::Kind::Sprite;
    Place(ctx, LocalRect(), cmd);
    cmd.color = color.WithAlpha(ctx.alpha);
    cmd.sprite = Resolved();
    cmd.fill = std::clamp(fillAmount, 0.0f, 1.0f);
}

} // namespace engine
