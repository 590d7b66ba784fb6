#pragma once
// Builds each frame's draw list and hands it to the back end. The layers above register their own
// passes, which run in order: the world pass (kWorldPassOrder, engine/world/WorldPass) draws every
// camera's sprite and trail renderers; then the widget pass (kUiPassOrder, engine/ui/UIRoot)
// appends every widget root's widgets by depth. All coordinates in the list are screen pixels,
// y down.
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Renderer {
public:
    using Pass = std::function<void(DrawList& list, Vec2 screenSize)>;
    static constexpr int kWorldPassOrder = 0;
    static constexpr int kUiPassOrder = 100;

    // Lower order runs first; equal orders in the order added. Returns an id for RemovePass.
    // Passes survive Runtime::Reset.
    static int AddPass(int order, Pass pass);
    static void RemovePass(int id);

    // The back end that frames go to (a null one until the app sets another). Setting one also
    // puts the renderer on the frame loop's Render phase.
    static void SetBackend(std::unique_ptr<RenderBackend> backend);
    static RenderBackend& Backend();
    // Gets a sprite ready on the current back end (see RenderBackend::Prepare).
    static void Prepare(const Sprite& sprite) { Backend().Prepare(sprite); }
    // Lets go of it again (see RenderBackend::Release).
    static void Release(const Sprite& sprite) { Backend().Release(sprite); }

    // Collects one frame for a screen of this size (cameras are told the size first).
    static void Collect(DrawList& out, Vec2 screenSize);
    // Collects one frame and presents it on the current back end (the Render hook calls this).
    // A frame that looks exactly like the one shown (same commands, background and screen size)
    // is not presented again: the window keeps showing it and the loop may sleep.
    static void RenderFrame();
    // The list of the last collected frame (empty when the back end wanted none).
    static const DrawList& LastFrame();
    // Whether the last RenderFrame presented anything, and how many frames were presented so far.
    static bool LastFramePresented();
    static long PresentedFrames();
    // The next frame is presented whatever it shows (the window was uncovered or resized, a
    // back end was set).
    static void Invalidate();

    // Draws the current scenes offscreen and writes a PNG. False (with a log line) on failure.
    static bool Screenshot(const std::string& path, int width = 1920, int height = 1080);
    // With KELM_SCREENSHOT_DIR set, writes <dir>/<name>.png and gives its path; else "".
    static std::string ScreenshotIfEnabled(const std::string& name, int width = 1920, int height = 1080);

    // Behind everything when no camera clears the screen.
    static constexpr Color kBackground{0.13f, 0.14f, 0.16f, 1};
    // The colour each frame is cleared with (the world's cameras give it); kBackground when unset.
    static void SetBackgroundSource(std::function<Color()> source);
};

} // namespace engine
