#pragma once
// Moves a progress bar's (or slider's) value (the bar on this object unless another is set).
#include "engine/core/Ref.h"
#include "engine/ui/Tweener.h"

namespace engine {

class ProgressBar;

class TweenProgress : public Tweener {
public:
    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
    void OnCloned(const CloneMap& map) override;

    float from = 0;
    float to = 1;
    Ref<ProgressBar> target;

protected:
    void Sample(float t) override;
};

} // namespace engine
