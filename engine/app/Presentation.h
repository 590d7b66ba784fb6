#pragma once
// What the app's main loop switches on and off around its window: drawing into the window and
// the sound device. Headless runs need neither (null back ends are the default).
struct SDL_Window;

namespace engine {

class Presentation {
public:
    // Turns the window's mouse, finger and wheel events into touches, lays text out in the real
    // faces and opens the sound device (the null back end when none opens): what the first frame
    // needs. Nothing is drawn yet.
    static void Open(SDL_Window* window);
    // Draws frames into the window from now on (hardware renderer, else software). The app does
    // it after its first frames, once the start-up screen waits: making a GL renderer loads the
    // GL driver, the best part of a hundred milliseconds, which that wait then covers instead of
    // the title waiting for it. Never fails: without a renderer frames go nowhere.
    static void StartDrawing(SDL_Window* window);
    // Before the window is destroyed: drops the window's renderer and closes the sound device.
    static void Close();
};

} // namespace engine
