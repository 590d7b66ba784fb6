#pragma once
// A sprite of an atlas, tinted by the widget colour and filled from the left by `fillAmount`.
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Sprite;

class SpriteWidget : public Widget {
public:
    std::string atlas;
    std::string spriteName;
    float fillAmount = 1;

    // The sprite the names give (nullptr for no name or a refused path), looked up again only
    // when the names change.
    const Sprite* Resolved() const;

    void Draw(const WidgetDrawContext& ctx, DrawList& list) const override;
    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }

private:
    mutable const Sprite* resolved_ = nullptr;
    mutable std::string resolvedAtlas_, resolvedName_;
    mutable unsigned resolvedGeneration_ = 0;
    mutable bool looked_ = false;
};

} // namespace engine
