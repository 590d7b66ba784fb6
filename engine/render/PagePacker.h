#pragma once
// Where rectangles go on a page: in rows (shelves) from the top, each row as tall as the
// first rectangle put in it, a rectangle going into the lowest-waste row that has room. Space is
// never given back one rectangle at a time: a page is emptied whole (Clear). A block of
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
    // The rows' height from the top: how much of the page is in use.
    int UsedHeight() const { return top_; }

private:
    struct Shelf {
        int y, height, x;
    };
    int width_, height_;
    int top_ = 0;
    std::vector<Shelf> shelves_;
};

} // namespace engine
