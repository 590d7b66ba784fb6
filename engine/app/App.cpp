#include "engine/app/App.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "engine/app/HeadlessDriver.h"
#include "engine/app/Presentation.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Longest frame the game sees: a stall (a dragged window, a debugger) must not jump time.
constexpr double kMaxFrameSeconds = 0.1;
constexpr double kFrameSeconds = 1.0 / 60.0;

std::optional<bool> headless;
volatile std::sig_atomic_t signalled = 0;
bool quit = false;
SDL_Window* window = nullptr;
std::vector<std::pair<int, std::function<void(const SDL_Event&)>>> eventListeners;
int nextListener = 1;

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
    while (!App::QuitRequested()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) App::Quit();
            auto listeners = eventListeners; // a listener may remove itself
            for (auto& [id, fn] : listeners)
                fn(event);
        }
        if (App::QuitRequested()) break;
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = std::clamp(static_cast<double>(now - last) / frequency, 0.0, kMaxFrameSeconds);
        last = now;
        Runtime::Step(dt);
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000.0));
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
    signalled = 0;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    int code = Headless() ? RunHeadless() : RunWindow(config);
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

bool App::QuitRequested() {
    return quit || signalled != 0;
}

SDL_Window* App::Window() {
    return window;
}

int App::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    int id = nextListener++;
    eventListeners.emplace_back(id, std::move(listener));
    return id;
}

void App::RemoveEventListener(int id) {
    eventListeners.erase(
        std::remove_if(eventListeners.begin(), eventListeners.end(), [id](auto& p) { return p.first == id; }),
        eventListeners.end());
}

} // namespace engine
