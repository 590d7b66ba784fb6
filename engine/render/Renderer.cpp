/*
 * Runs the registered passes into a draw list and presents it only when it, the size or the
 * background differs from what is on show. One function-local State holds the passes, the back end
 * and two lists that trade places, so the shown list stays available for the next comparison.
 * Frames come from the Render hook that SetBackend installs, or from a direct RenderFrame call.
 * Screenshot runs the same passes into a list of its own and leaves the shown frame alone.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Screen.h"
#include "engine/render/SurfaceBackend.h"

namespace engine {
namespace {

struct PassEntry {
    int id;
    int order;
    Renderer::Pass pass;
};

struct State {
    std::vector<PassEntry> passes;
    int nextPassId = 1;
    std::unique_ptr<RenderBackend> backend;
    DrawList frame;   // the frame shown
    DrawList collect; // the frame being collected; swapped with `frame` when it differs
    Color shownBackground;
    Vec2 shownSize;
    bool stale = true; // nothing shown yet, or it must be shown again
    bool presented = false;
    long presentedFrames = 0;
    std::function<Color()> background;
};

// Built on first use, so a pass can be added during static initialisation, whatever order the
// files start in.
State& S() {
    static State s;
    return s;
}

void InstallHook() {
    static const bool installed = Runtime::InstallSystem(
        "Renderer", [] { Runtime::AddHook(FramePhase::Render, [] { Renderer::RenderFrame(); }); });
    (void)installed;
}

} // namespace

int Renderer::AddPass(int order, Pass pass) {
    State& s = S();
    int id = s.nextPassId++;
    // Finds the place after equal orders: with passes at 0 and 100, another 0 goes to index 1.
    auto at = std::upper_bound(s.passes.begin(), s.passes.end(), order,
                               [](int o, const PassEntry& e) { return o < e.order; });
    s.passes.insert(at, PassEntry{id, order, std::move(pass)});
    return id;
}

void Renderer::RemovePass(int id) {
    std::erase_if(S().passes, [id](const PassEntry& e) { return e.id == id; });
}

void Renderer::SetBackend(std::unique_ptr<RenderBackend> backend) {
    S().backend = std::move(backend);
    S().stale = true;
    InstallHook();
}

RenderBackend& Renderer::Backend() {
    State& s = S();
    // This fallback does not install the Render hook; only SetBackend does.
    if (!s.backend) s.backend = std::make_unique<NullBackend>();
    return *s.backend;
}

void Renderer::Collect(DrawList& out, Vec2 screenSize) {
    State& s = S();
    out.Clear();
    Screen::SetSize(screenSize);
    // Walks the vector itself, so a pass must not add or remove passes while it runs.
    for (const PassEntry& p : s.passes)
        p.pass(out, screenSize);
}

void Renderer::SetBackgroundSource(std::function<Color()> source) {
    S().background = std::move(source);
}

namespace {
Color BackgroundColor() {
    const auto& source = S().background;
    return source ? source() : Renderer::kBackground;
}
} // namespace

void Renderer::RenderFrame() {
    RenderBackend& backend = Backend();
    State& s = S();
    s.presented = false;
    if (!backend.WantsDrawList()) {
        // Emptied so that LastFrame shows nothing; this path leaves the presented flag false and
        // the count as it was.
        s.frame.Clear();
        backend.Present(s.frame, BackgroundColor());
        return;
    }
    Vec2 size = backend.ScreenSize();
    Collect(s.collect, size);
    Color background = BackgroundColor();
    if (!s.stale && size == s.shownSize && background == s.shownBackground && s.collect.SameAs(s.frame))
        return;
    // Read before the flag is cleared. Clearing comes before Present, so an Invalidate made during
    // Present still holds for the next frame.
    bool invalidated = s.stale;
    s.frame.Swap(s.collect);
    s.shownSize = size;
    s.shownBackground = background;
    s.stale = false;
    s.presented = true;
    ++s.presentedFrames;
    if (invalidated) backend.RedrawWhole();
    backend.Present(s.frame, background);
}

const DrawList& Renderer::LastFrame() {
    return S().frame;
}

bool Renderer::LastFramePresented() {
    return S().presented;
}

long Renderer::PresentedFrames() {
    return S().presentedFrames;
}

void Renderer::Invalidate() {
    S().stale = true;
}

bool Renderer::Screenshot(const std::string& path, int width, int height) {
    // Collect changes the shared screen size to the surface's; it is put back below, also after a
    // caught exception.
    Vec2 before = Screen::Size();
    bool ok = false;
    try {
        SurfaceBackend surface(width, height);
        DrawList list;
        Collect(list, surface.ScreenSize());
        surface.Present(list, BackgroundColor());
        ok = surface.SavePng(path);
    } catch (const std::exception& e) {
        Log::Error(std::string("screenshot failed: ") + e.what());
    }
    Screen::SetSize(before);
    return ok;
}

std::string Renderer::ScreenshotIfEnabled(const std::string& name, int width, int height) {
    const char* dir = std::getenv("KELM_SCREENSHOT_DIR");
    if (!dir || !*dir) return "";
    std::error_code ec;
    // The error code keeps this call from throwing; the result rests on whether Screenshot
    // succeeds.
    std::filesystem::create_directories(dir, ec);
    std::string path = (std::filesystem::path(dir) / (name + ".png")).string();
    return Screenshot(path, width, height) ? path : "";
}

} // namespace engine
