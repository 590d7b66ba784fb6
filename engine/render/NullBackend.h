#pragma once
// Draws nothing. Counts frames, and keeps the last list when asked, so headless tests can read
// what would have been drawn.
#include "engine/render/RenderBackend.h"

namespace engine {

class NullBackend : public RenderBackend {
public:
    explicit NullBackend(Vec2 screenSize = {1920, 1080}, bool keepLists = false)
        : size_(screenSize), keepLists_(keepLists) {}
    const char* Name() const override { return "null"; }
    Vec2 ScreenSize() const override { return size_; }
    bool WantsDrawList() const override { return keepLists_; }
    void Present(const DrawList& list, Color) override {
        ++frames_;
        if (keepLists_) last_ = list;
    }

    void SetScreenSize(Vec2 size) { size_ = size; }
    long Frames() const { return frames_; }
    const DrawList& LastList() const { return last_; }

private:
    Vec2 size_;
    bool keepLists_;
    long frames_ = 0;
    DrawList last_;
};

} // namespace engine
