#pragma once
// The main loop. The back end is chosen once at start: a window through SDL2, or headless
// (KELM_HEADLESS=1, or a HeadlessDriver in tests) with a fixed step and no window.
#include <functional>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace engine {

struct AppConfig {
    std::string title = "Kelm";
    int width = 1280;
    int height = 720;
};

class App {
public:
    // True when KELM_HEADLESS=1 was set at start, or a headless driver is in use.
    static bool Headless();
    static void SetHeadless(bool headless);

    // Runs frames until Quit (or the window closes, or SIGINT/SIGTERM). Returns the exit code.
    static int Run(const AppConfig& config = {});
    static void Quit();
    // Quits as Quit does, and Run returns this code.
    static void QuitWith(int code);
    static bool QuitRequested();

    // Shows an error that stops the game in a message box (over the window, if one is open),
    // unless headless. The caller logs the error itself (stderr); when the box cannot be shown,
    // the log says why.
    static void ShowErrorBox(const std::string& title, const std::string& message);

    // The window while Run is going on in window mode, else nullptr.
    static SDL_Window* Window();
    // Every SDL event, before the frame that follows it; window mode only.
    static int AddEventListener(std::function<void(const SDL_Event&)> listener);
    static void RemoveEventListener(int id);
    // Passes one event to the listeners in the order they were added, as the window loop does.
    static void DispatchEvent(const SDL_Event& event);
};

} // namespace engine
