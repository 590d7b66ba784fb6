#include "engine/ui/SpriteWidget.h"

#include <algorithm>

#include "engine/render/DrawList.h"

namespace engine {

void SpriteWidget::Draw(const WidgetDrawContext& ctx, DrawList& list) const {
    DrawCommand& cmd = list.Add();
    cmd.kind = DrawCommand::Kind::Sprite;
    Place(ctx, LocalRect(), cmd);
    cmd.color = color.WithAlpha(ctx.alpha);
    cmd.atlas = atlas;
    cmd.name = spriteName;
    cmd.fill = std::clamp(fillAmount, 0.0f, 1.0f);
}

} // namespace engine
