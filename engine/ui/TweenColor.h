#pragma once
// Tints a widget (the widget on this object unless another is set).
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Tweener.h"

namespace engine {

class Widget;

class TweenColor : public Tweener {
public:
    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
    void OnCloned(const CloneMap& map) override;

    Color from = Color::White();
    Color to = Color::White();
    Ref<Widget> target;

protected:
    void Sample(float t) override;
};

} // namespace engine
