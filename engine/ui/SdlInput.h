#pragma once
// Turns SDL mouse, finger and wheel events into the engine's touches. The app's event pump hands
// every event here; it returns whether the event was one of these. Window coordinates are mapped
// onto the drawable size (Camera::ScreenSize) and flipped to y up.
union SDL_Event;

namespace engine {

class SdlInput {
public:
    static bool Handle(const SDL_Event& event);
    // Window size in the coordinates SDL reports mouse events in (set on resize; 0 = the
    // drawable size).
    static void SetWindowSize(int width, int height);
};

} // namespace engine
