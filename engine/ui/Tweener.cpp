/*
 * Adds up frame time, divides it by the duration and hands the shaped factor to the subclass's
 * Sample. One-shot tweens stop at the end and run their handlers; the other styles wrap around.
 */
#include "engine/ui/Tweener.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

void Tweener::SampleFactor() {
    float f = factor_;
    // Ping-pong factors run from 0 to 2, so 1.25 is mirrored to 0.75 on the way back.
    if (style == Style::PingPong) f = f <= 1 ? f : 2 - f;
    Sample(curve ? curve(f) : Evaluate(ease, f));
}

void Tweener::ResetToBeginning() {
    factor_ = 0;
    waited_ = 0;
    passTime_ = 0;
    SampleFactor();
}

void Tweener::PlayForward() {
    playing_ = true;
    if (!Enabled()) SetEnabled(true);
}

void Tweener::OnEnable() {
    if (playOnEnable) {
        ResetToBeginning();
        playing_ = true;
    }
}

void Tweener::Update() {
    if (!playing_) return;
    float dt = realTime ? Time::RealDelta() : Time::Delta();
    if (waited_ < delay) {
        waited_ += dt;
        if (waited_ < delay) return;
        // Only time beyond the delay counts: 0.49 waited of 0.5 plus a 0.02 step leaves 0.01.
        dt = waited_ - delay;
    }
    passTime_ += dt;
    float length = duration > 0 ? duration : 0;
    float cycle = style == Style::PingPong ? 2.0f : 1.0f;
    if (length <= 0) {
        factor_ = 1;
    } else {
        factor_ = passTime_ / length;
    }
    if (style == Style::Once) {
        if (factor_ >= 1) {
            factor_ = 1;
            SampleFactor();
            // Cleared before the handlers run, so a PlayForward called by one of them holds.
            playing_ = false;
            // Copied because a handler may change onFinished during the loop.
            std::vector<std::function<void()>> handlers = onFinished;
            for (auto& fn : handlers) {
                try {
                    fn();
                } catch (const std::exception& e) {
                    Log::Error("tweener of \"" + GetObject().Name() +
                               "\" failed when finishing: " + e.what());
                }
            }
            return;
        }
    } else if (length > 0) {
        factor_ = std::fmod(factor_, cycle);
    }
    SampleFactor();
}

} // namespace engine
