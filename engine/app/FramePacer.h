#pragma once
// Keeps a window's frames at a steady rate: each frame is due one frame's time after the one
// before was due, not after it ended, so a sleep that runs over (a busy machine wakes the loop a
// few milliseconds late, a sleep counted in whole milliseconds) is made up at the next frame
// instead of being lost from every one. A frame more than a frame late (after a stall, or after
// the loop slept because nothing moved) starts the count again from itself.
namespace engine {

class FramePacer {
public:
    explicit FramePacer(double frameSeconds) : frame_(frameSeconds) {}
    // The seconds to wait before the next frame, for a frame that started at `started` when it
    // is `now` (seconds on one steady clock); zero or less: none.
    double Rest(double started, double now) {
        if (!anchored_ || started > due_ + frame_) {
            due_ = started;
            anchored_ = true;
        }
        due_ += frame_;
        return due_ - now;
    }

private:
    double frame_;
    double due_ = 0; // when the next frame is due
    bool anchored_ = false;
};

} // namespace engine
