#pragma once
// Base of the tweener components that scenes set up on widgets: a value animated from `from` to
// `to` over `duration` after `delay`, shaped by `ease` (or a curve of its own). ResetToBeginning
// puts the value back at `from` at once; PlayForward runs it; when it ends, onFinished runs.
// With playOnEnable it starts over whenever its object is enabled. A disabled tweener stands still.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Easing.h"

namespace engine {

class Tweener : public Component {
public:
    enum class Style : uint8_t { Once, Loop, PingPong };

    float duration = 1;
    float delay = 0;
    Ease ease = Ease::Linear;
    std::function<float(float)> curve; // replaces the ease when set
    Style style = Style::Once;
    bool realTime = false;
    bool playOnEnable = false;
    std::vector<std::function<void()>> onFinished;

    void ResetToBeginning();
    void PlayForward();
    bool IsPlaying() const { return playing_; }
    // Time fraction 0..1 of the current pass.
    float Factor() const { return factor_; }

    void OnEnable() override;
    void Update() override;

protected:
    // Shows the value at a shaped fraction (0 at `from`, 1 at `to`; may overshoot).
    virtual void Sample(float t) = 0;

private:
    void SampleFactor();

    bool playing_ = false;
    float factor_ = 0;
    float waited_ = 0;
    float passTime_ = 0;
};

} // namespace engine
