/*
 * Moves the frame clock on by one real step, scaled for game time.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Advance(double realSeconds) {
    // Written as a negation so that NaN, like a negative step, becomes 0.
    if (!(realSeconds > 0)) realSeconds = 0;
    realDelta_ = static_cast<float>(realSeconds);
    double game = realSeconds * scale_;
    delta_ = static_cast<float>(game);
    now_ += game;
    realNow_ += realSeconds;
    ++frameCount_;
}

void Time::Reset() {
    delta_ = realDelta_ = 0;
    now_ = realNow_ = 0;
    scale_ = 1;
    frameCount_ = 0;
}

} // namespace engine
