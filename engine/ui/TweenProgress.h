#pragma once
// Moves a progress bar's (or slider's) value (the bar on this object unless another is set).
#include "engine/core/Ref.h"
#include "engine/ui/Tweener.h"

namespace engine {

class ProgressBar;

class TweenProgress : public Tweener {
public:
    float from = 0;
    float to = 1;
    Ref<ProgressBar> target;

protected:
    void Sample(float t) override;
};

} // namespace engine
