/*
 * Packs rectangles into a fixed-size page by tracking a skyline: segments ordered by x that
 * together span the width, each holding the y below which its columns are free. Take finds a spot,
 * then raises the skyline there; space enclosed beneath it stays unused until Clear.
 */
#include "engine/render/PagePacker.h"

#include <algorithm>
#include <climits>

namespace engine {

PagePacker::PagePacker(int width, int height) : width_(width), height_(height) {
    skyline_.reserve(64);
    Clear();
}

void PagePacker::Clear() {
    skyline_.clear();
    // Keeps the top-left kReserved square out of every spot handed out.
    skyline_.push_back({0, kReserved, std::min(kReserved, width_)});
    if (width_ > kReserved) skyline_.push_back({kReserved, 0, width_ - kReserved});
    top_ = kReserved;
}

bool PagePacker::Take(int w, int h, Spot& out) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return false;
    // The spot whose bottom edge is highest up, the leftmost of those.
    size_t best = skyline_.size();
    int bestY = 0, bestBottom = INT_MAX;
    for (size_t i = 0; i < skyline_.size() && skyline_[i].x + w <= width_; ++i) {
        int y = 0;
        // A rectangle may span several segments and must clear the lowest-reaching one: over y 4
        // and y 0 it sits at 4.
        for (size_t j = i, left = static_cast<size_t>(w); left > 0; ++j) {
            y = std::max(y, skyline_[j].y);
            left -= std::min(left, static_cast<size_t>(skyline_[j].width));
        }
        if (y + h <= height_ && y + h < bestBottom) {
            best = i;
            bestY = y;
            bestBottom = y + h;
        }
    }
    if (best == skyline_.size()) return false;
    const int x = skyline_[best].x, right = x + w;
    out = {x, bestY};
    // The new rectangle's bottom replaces the skyline under it.
    auto at =
        skyline_.insert(skyline_.begin() + static_cast<std::ptrdiff_t>(best), Segment{x, bestBottom, w});
    for (auto it = at + 1; it != skyline_.end() && it->x < right;) {
        const int end = it->x + it->width;
        if (end <= right) {
            it = skyline_.erase(it);
        } else {
            // Only partly covered: x 10, width 20 with right at 25 becomes x 25, width 5.
            it->width = end - right;
            it->x = right;
            break;
        }
    }
    // Neighbours at one height become one segment.
    for (size_t i = 1; i < skyline_.size();) {
        if (skyline_[i].y == skyline_[i - 1].y) {
            skyline_[i - 1].width += skyline_[i].width;
            skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    top_ = std::max(top_, bestBottom);
    return true;
}

} // namespace engine
