#pragma once
// A sprite of an atlas, tinted by the widget colour and filled from the left by `fillAmount`.
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class SpriteWidget : public Widget {
public:
    std::string atlas;
    std::string spriteName;
    float fillAmount = 1;

    void Draw(const WidgetDrawContext& ctx, DrawList& list) const override;
    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
};

} // namespace engine
