// A whole run on the shipped content drawn in a real window: the seeded player of the tests plays
// from the title's New Game to the ending or the game over with the fixed step, and every frame
// is drawn into the window by its renderer (SDL's OpenGL one by default; SDL_RENDER_DRIVER=software
// for the other), as the game draws it. Needs a display (scripts/measure-window.sh starts one).
//
// Every 30 s of play (1,800 frames) it prints the resident memory, with the act and where the
// run is; at the end, the frames and those shown, the main thread's CPU per frame (from the input
// hooks to the end of the drawing, so neither the player's reading of the screen between frames
// nor other processes count) with the share over 4 ms and the worst, and the peak resident memory.
// The frames over 4 ms are then told apart by what was made in them (figure drawings warmed,
// images read from their files, lines of text made, pictures written into textures or moved
// between them, or none of these), and the slowest are listed with the screen they showed.
//   KELM_WINDOW_SEED=N   the seed of the run (default 3)
//   KELM_WINDOW_WORST=N  how many of the slowest frames to list (default 12)
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>

#include "bench/BenchRuns.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/app/WindowBackend.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/Sprite.h"
#include "game/common/GameManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/ShellScenes.h"
#include "game/shell/Title_Manager.h"
#include "game/world/FigureWarmup.h"
#include "tests/support/BattlePlayer.h"
#include "tests/support/RunPlayer.h"

namespace {

constexpr long kSampleFrames = 1800; // 30 s of play at 60 frames a second
constexpr double kSlowMs = 4.0;

double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Resident memory in MiB: the whole, and the process's own (anonymous) part apart from the pages of
// its files (libraries' code), which the system may drop from memory and read again at will.
struct Resident {
    long whole = 0, own = 0, files = 0;
};
Resident ResidentNow() {
    std::ifstream status("/proc/self/status");
    std::string line;
    Resident r;
    auto field = [&line](const char* name, long& out) {
        if (line.rfind(name, 0) == 0) out = std::atol(line.c_str() + std::string_view(name).size()) / 1024;
    };
    while (std::getline(status, line)) {
        field("VmRSS:", r.whole);
        field("RssAnon:", r.own);
        field("RssFile:", r.files);
    }
    return r;
}

const char* Where() {
    return GameManager::gameState == KelmDefine::GameState::Battle ? "battle" : "map";
}

// What a frame made, as running totals: the difference between two frames' is what was made
// between them.
struct Made {
    long warmed = 0, read = 0, lines = 0, written = 0, moved = 0;
};

Made MadeNow(const engine::SdlCanvas& canvas) {
    return {-static_cast<long>(FigureWarmup::Pending()), static_cast<long>(engine::Sprites::ImagesRead()),
            static_cast<long>(canvas.LinesMade()), static_cast<long>(canvas.PicturesWritten()),
            static_cast<long>(canvas.PicturesMoved())};
}

// The last scene loaded: the screen shown.
std::string TopScene() {
    size_t n = engine::SceneManager::LoadedCount();
    return n ? engine::SceneManager::LoadedAt(n - 1)->Name() : std::string("-");
}

struct SlowFrame {
    long frame = 0;
    double ms = 0;
    Made made;
    long commands = 0;
    std::string scene;
};

struct Tally {
    long frames = 0, shown = 0, slow = 0;
    double start = 0, worst = 0, total = 0;
    long peak = 0;
    Made before;
    std::vector<SlowFrame> slowFrames;
};

void ReportSlowFrames(std::vector<SlowFrame> frames, size_t worst) {
    // Each frame under the first kind of work it holds, in this order.
    const char* kinds[] = {"figure drawings warmed", "images read", "lines of text made",
                           "pictures written or moved", "none of these"};
    long count[5] = {0};
    double ms[5] = {0};
    for (const SlowFrame& f : frames) {
        int k = f.made.warmed > 0                   ? 0
                : f.made.read > 0                   ? 1
                : f.made.lines > 0                  ? 2
                : f.made.written + f.made.moved > 0 ? 3
                                                    : 4;
        ++count[k];
        ms[k] += f.ms;
    }
    std::printf("frames over %.0f ms, by what was made in them:\n", kSlowMs);
    for (int k = 0; k < 5; ++k)
        if (count[k])
            std::printf("  %-26s %6ld frames, %.1f ms each\n", kinds[k], count[k],
                        ms[k] / static_cast<double>(count[k]));
    std::sort(frames.begin(), frames.end(),
              [](const SlowFrame& a, const SlowFrame& b) { return a.ms > b.ms; });
    if (frames.size() > worst) frames.resize(worst);
    std::printf("the slowest (frame, ms, screen, commands drawn; warmed, read, lines, written, moved):\n");
    for (const SlowFrame& f : frames)
        std::printf("  %6ld %6.1f ms  %-14s %4ld  %ld %ld %ld %ld %ld\n", f.frame, f.ms, f.scene.c_str(),
                    f.commands, f.made.warmed, f.made.read, f.made.lines, f.made.written, f.made.moved);
}

} // namespace

int main() {
    kelm::bench::RunEnvironment environment("kelm-bench-window");
    unsetenv("KELM_HEADLESS"); // drawn in a window, in the real faces
    const char* seedText = std::getenv("KELM_WINDOW_SEED");
    const uint32_t seed =
        seedText && std::atoi(seedText) > 0 ? static_cast<uint32_t>(std::atoi(seedText)) : 3;
    engine::Log::SetEcho(false);
    engine::Audio::SetBackend(nullptr);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // a signal stops it at once
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Kelm window run", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
    if (!window) {
        std::fprintf(stderr, "no window: %s\n", SDL_GetError());
        return 1;
    }
    DataManager::Build();
    kelm::bench::ResetGame();
    auto backend = std::make_unique<engine::WindowBackend>(window);
    const engine::SdlCanvas& canvas = backend->Canvas();
    const char* worstText = std::getenv("KELM_WINDOW_WORST");
    const size_t worstShown =
        worstText && std::atoi(worstText) >= 0 ? static_cast<size_t>(std::atoi(worstText)) : 12;
    std::printf("renderer: %s, seed %u, load average %.2f\n", backend->Name(), seed, [] {
        double load[1] = {0};
        return getloadavg(load, 1) == 1 ? load[0] : -1.0;
    }());
    engine::Renderer::SetBackend(std::move(backend));
    engine::FontLibrary::SetRealFaces(true);

    Tally tally;
    engine::Runtime::AddHook(
        engine::FramePhase::Input,
        [&tally] {
            tally.start = ThreadMs();
            SDL_Event event;
            while (SDL_PollEvent(&event))
                if (event.type == SDL_WINDOWEVENT) engine::Renderer::Invalidate();
        },
        -1000);
    engine::Runtime::AddHook(
        engine::FramePhase::Render,
        [&tally, &canvas] {
            double spent = ThreadMs() - tally.start;
            ++tally.frames;
            tally.total += spent;
            tally.worst = std::max(tally.worst, spent);
            Made now = MadeNow(canvas);
            if (spent > kSlowMs) {
                ++tally.slow;
                const Made& b = tally.before;
                tally.slowFrames.push_back(
                    {tally.frames, spent,
                     Made{std::max(0L, now.warmed - b.warmed), now.read - b.read, now.lines - b.lines,
                          now.written - b.written, now.moved - b.moved},
                     static_cast<long>(engine::Renderer::LastFrame().Size()), TopScene()});
            }
            tally.before = now;
            if (engine::Renderer::LastFramePresented()) ++tally.shown;
            if (tally.frames % kSampleFrames == 0) {
                Resident r = ResidentNow();
                tally.peak = std::max(tally.peak, r.whole);
                std::printf("%4ld s  act %d  %-6s  resident %ld MiB (own %ld, files %ld)\n",
                            tally.frames / 60, DataManager::playerData.act, Where(), r.whole, r.own, r.files);
                std::fflush(stdout);
            }
        },
        1000);

    engine::Random::Seed(seed);
    engine::HeadlessDriver driver;
    engine::SceneManager::Load(ShellScenes::Init);
    if (!driver.RunUntil([] { return Title_Manager::instance.Get() != nullptr; }, 30)) {
        std::fprintf(stderr, "the title never showed\n");
        return 1;
    }
    kelm::test::RunPlayer player(driver, seed * 7919u);
    player.fight = [](kelm::test::RunPlayer& p) { return kelm::test::BattlePlayer(p).Fight(); };
    kelm::test::RunPlayer::Outcome outcome = kelm::test::RunPlayer::Outcome::Stuck;
    if (player.NewGame()) outcome = player.Play();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%s in act %d after %ld frames (%ld shown); main-thread CPU a frame %.3f ms, %.2f%% over "
                "%.0f ms, worst %.1f ms; resident at most %ld MiB (peak %ld MiB)\n",
                kelm::test::ToString(outcome), DataManager::playerData.act, tally.frames, tally.shown,
                tally.frames ? tally.total / static_cast<double>(tally.frames) : 0.0,
                tally.frames ? 100.0 * static_cast<double>(tally.slow) / static_cast<double>(tally.frames)
                             : 0.0,
                kSlowMs, tally.worst, tally.peak, static_cast<long>(usage.ru_maxrss / 1024));
    ReportSlowFrames(tally.slowFrames, worstShown);
    engine::Runtime::Reset();
    engine::Renderer::SetBackend(nullptr);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
