#pragma once
// Where rectangles go on a page: each goes as high up as it fits on the skyline of what is placed
// (the lowest bottom edge, then the leftmost), so pictures of many heights pack tightly; rows of
// one height each left most of a page empty when a frame's lines and images all differ in height.
// Space is never given back one rectangle at a time: a page is emptied whole (Clear). A block of
// kReserved x kReserved pixels in the top-left corner is never handed out.
#include <vector>

namespace engine {

class PagePacker {
public:
    static constexpr int kReserved = 4;

    PagePacker(int width, int height);

    struct Spot {
        int x = 0, y = 0;
    };
    // A free w x h spot, taken; false when the page has no room for it.
    bool Take(int w, int h, Spot& out);
    void Clear();
    // The lowest edge of what is placed: how much of the page is in use from the top.
    int UsedHeight() const { return top_; }
    int Height() const { return height_; }

private:
    // The skyline from left to right: over [x, x + width) the page is taken down to y.
    struct Segment {
        int x, y, width;
    };
    int width_, height_;
    int top_ = 0;
    std::vector<Segment> skyline_;
};

} // namespace engine
