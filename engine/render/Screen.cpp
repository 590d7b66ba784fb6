/*
 * Holds one shared size, 1920 x 1080 until SetSize accepts another; 0 x 720 is ignored.
 */
#include "engine/render/Screen.h"

namespace engine {
namespace {
Vec2& Current() {
    static Vec2 size{1920, 1080};
    return size;
}
} // namespace

Vec2 Screen::Size() {
    return Current();
}

void Screen::SetSize(Vec2 size) {
    if (size.x >= 1 && size.y >= 1) Current() = size;
}

} // namespace engine
