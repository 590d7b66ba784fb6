#pragma once
// Fades a widget's alpha (the widget on this object unless another is set).
#include "engine/core/Ref.h"
#include "engine/ui/Tweener.h"

namespace engine {

class Widget;

class TweenAlpha : public Tweener {
public:
    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
    void OnCloned(const CloneMap& map) override;

    float from = 1;
    float to = 1;
    Ref<Widget> target;

protected:
    void Sample(float t) override;
};

} // namespace engine
