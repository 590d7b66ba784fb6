#pragma once
// Turns SDL mouse, finger and wheel events into the engine's touches. Installed when the window
// opens, it listens to the app's event pump; Handle returns whether the event was one of these.
// Window coordinates (points) are mapped onto the drawable size (Camera::ScreenSize, pixels) and
// flipped to y up.
union SDL_Event;

namespace engine {

class SdlInput {
public:
    // Listens to the app's events (once per process).
    static void Install();
    static bool Handle(const SDL_Event& event);
    // Window size in the coordinates SDL reports mouse events in (the back end sets it on
    // resize); until set, the app's window is asked.
    static void SetWindowSize(int width, int height);
};

} // namespace engine
