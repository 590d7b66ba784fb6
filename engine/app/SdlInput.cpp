/*
 * Takes SDL events from the app's listener, gives each pointer a small id, converts its position
 * to screen pixels and passes it on to Input. Mouse buttons have negative ids and fingers have
 * slots 0 to 9, so the two never clash. A finger keeps its slot from down to up through the table
 * below, which Handle and FingerSlot share.
 */
#include "engine/app/SdlInput.h"

#include <SDL.h>

#include <array>

#include "engine/app/App.h"
#include "engine/ui/Input.h"
#include "engine/world/Camera.h"

namespace engine {
namespace {

int windowW = 0, windowH = 0;
// SDL finger ids are large numbers; touches get the lowest free small id while down.
std::array<SDL_FingerID, 10> fingerIds{};
// Kept apart from the ids, so that no id value has to stand for a free slot.
std::array<bool, 10> fingerUsed{};

// With a 1280 x 720 window and a 2560 x 1440 screen, the point (320, 180) becomes (640, 1080). If
// no window size is known, the scale is 1, which also avoids dividing by zero.
Vec2 FromWindow(int x, int y) {
    Vec2 screen = Camera::ScreenSize();
    int ww = windowW, wh = windowH;
    if (ww <= 0 || wh <= 0) {
        if (SDL_Window* window = App::Window()) SDL_GetWindowSize(window, &ww, &wh);
    }
    float w = ww > 0 ? static_cast<float>(ww) : screen.x;
    float h = wh > 0 ? static_cast<float>(wh) : screen.y;
    float sx = static_cast<float>(x) * screen.x / w;
    float sy = static_cast<float>(y) * screen.y / h;
    return {sx, screen.y - sy};
}

// Finger positions come as fractions of the window, so its size is not needed: (0.25, 0.25) on
// 1280 x 720 gives (320, 540).
Vec2 FromNormalised(float x, float y) {
    Vec2 screen = Camera::ScreenSize();
    return {x * screen.x, screen.y - y * screen.y};
}

// 0 means a button that is not handled. It is also the first finger's slot, so Handle must drop it
// before calling Input.
int MouseId(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return -1;
    case SDL_BUTTON_RIGHT:
        return -2;
    case SDL_BUTTON_MIDDLE:
        return -3;
    default:
        return 0;
    }
}

// Looks for the finger's present slot first, so a repeated down does not take a second one. Gives
// -1 for an unknown finger, or when all ten slots are taken; an eleventh finger is then ignored.
int FingerSlot(SDL_FingerID id, bool allocate) {
    for (size_t i = 0; i < fingerIds.size(); ++i) {
        if (fingerUsed[i] && fingerIds[i] == id) return static_cast<int>(i);
    }
    if (!allocate) return -1;
    for (size_t i = 0; i < fingerIds.size(); ++i) {
        if (!fingerUsed[i]) {
            fingerUsed[i] = true;
            fingerIds[i] = id;
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

void SdlInput::SetWindowSize(int width, int height) {
    windowW = width;
    windowH = height;
}

void SdlInput::Install() {
    static bool installed = false;
    // A second listener would deliver every event twice.
    if (installed) return;
    installed = true;
    App::AddEventListener([](const SDL_Event& e) { Handle(e); });
}

bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touches also arrive as fingers; skip SDL's mouse copies of them.
        if (e.button.which == SDL_TOUCH_MOUSEID) return true;
        int id = MouseId(e.button.button);
        if (id == 0) return true;
        Vec2 p = FromWindow(e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN)
            Input::Press(id, p);
        else
            Input::Release(id, p);
        return true;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
        Vec2 p = FromWindow(e.motion.x, e.motion.y);
        // The left id moves even with no button down, while the other two move only while held.
        Input::Move(-1, p);
        if (e.motion.state & SDL_BUTTON_RMASK) Input::Move(-2, p);
        if (e.motion.state & SDL_BUTTON_MMASK) Input::Move(-3, p);
        return true;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        float notches = static_cast<float>(e.wheel.y);
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        Input::Wheel(notches, FromWindow(x, y));
        return true;
    }
    case SDL_FINGERDOWN: {
        int slot = FingerSlot(e.tfinger.fingerId, true);
        if (slot >= 0) Input::Press(slot, FromNormalised(e.tfinger.x, e.tfinger.y));
        return true;
    }
    case SDL_FINGERMOTION: {
        int slot = FingerSlot(e.tfinger.fingerId, false);
        if (slot >= 0) Input::Move(slot, FromNormalised(e.tfinger.x, e.tfinger.y));
        return true;
    }
    case SDL_FINGERUP: {
        int slot = FingerSlot(e.tfinger.fingerId, false);
        if (slot >= 0) {
            Input::Release(slot, FromNormalised(e.tfinger.x, e.tfinger.y));
            // Freed only after the release has gone out under this slot; the next finger down may
            // reuse it.
            fingerUsed[static_cast<size_t>(slot)] = false;
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace engine
