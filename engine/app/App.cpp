#include "engine/app/App.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <thread>

#include "engine/app/FramePacer.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/app/Presentation.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

// Longest frame the game sees: a stall (a dragged window, a debugger) must not jump time.
constexpr double kMaxFrameSeconds = 0.1;
constexpr double kFrameSeconds = 1.0 / 60.0;

std::optional<bool> headless;
volatile std::sig_atomic_t signalled = 0;
bool quit = false;
int quitCode = 0;
SDL_Window* window = nullptr;
// A deque, so a listener added while an event is passed on never moves the one running; a
// removed one is blanked (id 0) and dropped once no event is being passed on.
struct EventListener {
    int id;
    std::function<void(const SDL_Event&)> fn;
};
std::deque<EventListener> eventListeners;
int nextListener = 1;
int dispatching = 0;
bool listenersRemoved = false;

void DropRemovedListeners() {
    if (dispatching > 0 || !listenersRemoved) return;
    std::erase_if(eventListeners, [](const EventListener& l) { return l.id == 0; });
    listenersRemoved = false;
}

// A window with nothing new to show steps at least this often: per-frame updates and routines
// waiting on a condition go on at this pace, and no frame's time step grows past the clamp.
constexpr double kIdleWakeSeconds = kMaxFrameSeconds;
// Frames stepped at most before the window's renderer is made.
constexpr int kUndrawnFrames = 4;

// KELM_FRAME_STATS=1: every five seconds a log line with the frames stepped and presented and
// what a presented frame cost (logic, drawing and presenting), for measuring a real window.
class FrameStats {
public:
    FrameStats() : on_(EnvOn()) {}
    void Frame(double seconds, bool presented, double now) {
        if (!on_) return;
        if (start_ < 0) start_ = now;
        ++stepped_;
        if (presented) {
            ++presented_;
            presentedSeconds_ += seconds;
        }
        if (now - start_ < 5.0) return;
        double span = now - start_;
        double mean = presented_ ? presentedSeconds_ / presented_ * 1000.0 : 0.0;
        char line[200];
        std::snprintf(line, sizeof line,
                      "frame stats: %ld frames stepped, %ld presented in %.1f s (%.1f fps); a presented "
                      "frame takes %.2f ms",
                      stepped_, presented_, span, presented_ / span, mean);
        Log::Info(line);
        start_ = now;
        stepped_ = presented_ = 0;
        presentedSeconds_ = 0;
    }

private:
    static bool EnvOn() {
        const char* v = std::getenv("KELM_FRAME_STATS");
        return v && *v && std::strcmp(v, "0") != 0;
    }
    bool on_;
    double start_ = -1;
    long stepped_ = 0, presented_ = 0;
    double presentedSeconds_ = 0;
};

void OnSignal(int) {
    signalled = 1;
}

int RunHeadless() {
    std::printf("Kelm is running headless (KELM_HEADLESS=1): no window and no sound, stepping frames of "
                "1/60 s. Press Ctrl+C to stop.\n");
    std::fflush(stdout);
    // Fixed steps, no wall clock; the sleep only keeps an idle headless run from spinning a core.
    long frames = 0;
    while (!App::QuitRequested()) {
        Runtime::Step(HeadlessDriver::kDefaultStep);
        ++frames;
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(kFrameSeconds * 1e6)));
    }
    std::printf("Kelm stopped after %ld headless frames.\n", frames);
    std::fflush(stdout);
    return 0;
}

bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

constexpr const char* kHowToRunHeadless =
    "To run without a window, start it headless: KELM_HEADLESS=1 build/release/kelm "
    "(or KELM_HEADLESS=1 scripts/play.sh).";

int RunWindow(const AppConfig& config) {
    // Without a display SDL would fall back to an offscreen driver and run with nothing to see.
    // A driver the user named on purpose (SDL_VIDEODRIVER) is theirs to choose.
    const bool driverChosen = EnvSet("SDL_VIDEODRIVER");
    if (!driverChosen && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) {
        Log::Error(
            std::string("there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY "
                        "is set). ") +
            kHowToRunHeadless);
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("SDL could not start: ") + SDL_GetError() + ". " + kHowToRunHeadless);
        return 1;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driverChosen && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        Log::Error(std::string("there is no display to open the window on (SDL found only its \"") + driver +
                   "\" video driver). " + kHowToRunHeadless);
        SDL_Quit();
        return 1;
    }
    window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              config.width, config.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(std::string("the window could not be made: ") + SDL_GetError());
        SDL_Quit();
        return 1;
    }
    Presentation::Open(window);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    FrameStats stats;
    FramePacer pacer(kFrameSeconds);
    bool drawing = false;
    int framesUndrawn = 0;
    while (!App::QuitRequested()) {
        bool input = false;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            input = true;
            if (event.type == SDL_QUIT) App::Quit();
            // Uncovered, resized, shown again: what the window shows may be gone.
            if (event.type == SDL_WINDOWEVENT) Renderer::Invalidate();
            App::DispatchEvent(event);
        }
        if (App::QuitRequested()) break;
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = std::clamp(static_cast<double>(now - last) / frequency, 0.0, kMaxFrameSeconds);
        last = now;
        Runtime::Step(dt);
        // The renderer (with a GL driver, the best part of a hundred milliseconds to make) is
        // made once the start-up screen waits for something, or after a few frames at most: the
        // wait covers it, and those first frames draw nothing.
        if (!drawing &&
            (Runtime::SecondsUntilDue() > kIdleWakeSeconds / 2 || ++framesUndrawn >= kUndrawnFrames)) {
            Presentation::StartDrawing(window);
            drawing = true;
        }
        const Uint64 end = SDL_GetPerformanceCounter();
        double spent = static_cast<double>(end - now) / frequency;
        stats.Frame(spent, Renderer::LastFramePresented(), static_cast<double>(now) / frequency);
        // Nothing new shown, no input, nothing moving: sleep until an event comes or something
        // is due, also with a finger resting on the screen (its next move is an event that wakes
        // the loop at once). Otherwise frames come at 60 a second.
        double rest = pacer.Rest(static_cast<double>(now) / frequency, static_cast<double>(end) / frequency);
        bool idle = !input && !Renderer::LastFramePresented() && Tween::ActiveCount() == 0;
        if (idle) rest = std::max(rest, std::min(Runtime::SecondsUntilDue(), kIdleWakeSeconds) - spent);
        if (rest <= 0) continue;
        auto ms = static_cast<int>(rest * 1000.0);
        if (idle)
            SDL_WaitEventTimeout(nullptr, ms); // an event wakes it at once, and stays queued
        else
            SDL_Delay(static_cast<Uint32>(ms));
    }
    return 0;
}

} // namespace

bool App::Headless() {
    if (!headless) {
        const char* env = std::getenv("KELM_HEADLESS");
        headless = env && std::strcmp(env, "1") == 0;
    }
    return *headless;
}

void App::SetHeadless(bool on) {
    headless = on;
}

int App::Run(const AppConfig& config) {
    quit = false;
    quitCode = 0;
    signalled = 0;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    int code = Headless() ? RunHeadless() : RunWindow(config);
    if (code == 0) code = quitCode;
    // Unload everything while the back ends still exist, so OnDestroy hooks run in order.
    Runtime::Reset();
    if (window) {
        Presentation::Close();
        SDL_DestroyWindow(window);
        window = nullptr;
        SDL_Quit();
    }
    return code;
}

void App::Quit() {
    quit = true;
}

void App::QuitWith(int code) {
    quit = true;
    quitCode = code;
}

void App::ShowErrorBox(const std::string& title, const std::string& message) {
    if (Headless()) return;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), window) != 0)
        Log::Error(std::string("the message box could not be shown: ") + SDL_GetError());
}

bool App::QuitRequested() {
    return quit || signalled != 0;
}

SDL_Window* App::Window() {
    return window;
}

int App::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    int id = nextListener++;
    eventListeners.push_back({id, std::move(listener)});
    return id;
}

void App::RemoveEventListener(int id) {
    if (id <= 0) return;
    for (EventListener& l : eventListeners) {
        if (l.id != id) continue;
        l.id = 0; // blanked, not erased: it may be the one running
        listenersRemoved = true;
    }
    DropRemovedListeners();
}

void App::DispatchEvent(const SDL_Event& event) {
    ++dispatching;
    struct Done {
        ~Done() {
            --dispatching;
            DropRemovedListeners();
        }
    } done;
    // Listeners added meanwhile hear from the next event on; removed ones hear no more.
    const size_t count = eventListeners.size();
    for (size_t i = 0; i < count; ++i) {
        if (eventListeners[i].id != 0) eventListeners[i].fn(event);
    }
}

} // namespace engine
