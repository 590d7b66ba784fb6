#include "engine/render/PagePacker.h"

namespace engine {

PagePacker::PagePacker(int width, int height) : width_(width), height_(height) {
    shelves_.reserve(64);
    Clear();
}

void PagePacker::Clear() {
    shelves_.clear();
    // The reserved block opens the first row, which small rectangles may share.
    shelves_.push_back({0, kReserved, kReserved});
    top_ = kReserved;
}

bool PagePacker::Take(int w, int h, Spot& out) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return false;
    // A row no more than a third taller than the rectangle, the snuggest first; else a new row.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_) {
        if (s.height < h || s.x + w > width_ || s.height * 3 > h * 4 + 6) continue;
        if (!best || s.height < best->height) best = &s;
    }
    if (!best) {
        if (top_ + h > height_) {
            // No new row fits: any row tall enough will do rather than none.
            for (Shelf& s : shelves_)
                if (s.height >= h && s.x + w <= width_ && (!best || s.height < best->height)) best = &s;
            if (!best) return false;
        } else {
            shelves_.push_back({top_, h, 0});
            top_ += h;
            best = &shelves_.back();
        }
    }
    out = {best->x, best->y};
    best->x += w;
    return true;
}

} // namespace engine
