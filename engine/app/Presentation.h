#pragma once
// What the app's main loop switches on and off around its window: drawing into the window and
// the sound device. Headless runs need neither (null back ends are the default).
struct SDL_Window;

namespace engine {

class Presentation {
public:
    // Draws frames into the window (hardware renderer, else software) and opens the sound device
    // (the null back end when none opens). Never fails: without a renderer frames go nowhere.
    static void Open(SDL_Window* window);
    // Before the window is destroyed: drops the window's renderer and closes the sound device.
    static void Close();
};

} // namespace engine
