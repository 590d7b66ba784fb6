#include "engine/app/WindowBackend.h"

#include <SDL.h>

#include <stdexcept>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/app/SdlInput.h"
#include "engine/core/Log.h"
#include "engine/render/SdlCanvas.h"

namespace engine {

namespace {

#if defined(__GLIBC__)
// A window's pictures come and go in large blocks (textures, which a software GL keeps in this
// process, and the surfaces they are made from). glibc gives such a block a mapping of its own,
// returned when freed, but after each one freed raises that threshold to its size, so later
// blocks are cut from the heap and the holes they leave stay resident: tens of MB over a run. The
// threshold is kept at its starting value, from the process's start.
[[maybe_unused]] const bool largeBlocksApart = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;
#endif

} // namespace

WindowBackend::WindowBackend(SDL_Window* window) : window_(window) {
    // The game draws only RGBA images, colours and triangles: the OpenGL renderer's fixed pipeline
    // draws them the same, pixel for pixel, without the dozen shader programs it would otherwise
    // compile at start (YUV ones among them), which a software GL keeps in the process: about
    // 9 MB resident. The environment's SDL_RENDER_OPENGL_SHADERS still wins.
    SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");
    // The software renderer draws into the window's surface. Left to itself, SDL shows that
    // surface through an OpenGL texture, which loads the GL driver (a software GL: its compiler's
    // code and its own buffers, some 80 MB resident) only to copy one image a frame; the window
    // system shows it directly, the same pixels.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The renderer draws in order, without depth or stencil tests; a software GL would keep a
    // depth buffer the size of the window (3.5 MB at 1280 x 720) that nothing reads. The window
    // is made again for GL with these when the renderer is made.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        Log::Info(std::string("no hardware renderer (") + SDL_GetError() +
                  "); drawing with the software renderer");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        software_ = true;
    }
    if (!renderer_) throw std::runtime_error(std::string("no renderer for the window: ") + SDL_GetError());
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = software_ || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        Log::Info(std::string("renderer: ") + info.name);
    }
    // A window keeps its images as textures only; screenshots read the files again.
    canvas_ = std::make_unique<SdlCanvas>(renderer_, true);
}

WindowBackend::~WindowBackend() {
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

Vec2 WindowBackend::ScreenSize() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void WindowBackend::Prepare(const Sprite& sprite) {
    canvas_->Prepare(sprite);
}

void WindowBackend::Release(const Sprite& sprite) {
    canvas_->Release(sprite);
}

void WindowBackend::RedrawWhole() {
    canvas_->RedrawWhole();
}

void WindowBackend::Present(const DrawList& list, Color background) {
    // Mouse and touch positions come in window units; on a high-density display the drawable
    // has more pixels than that, and touches must land where things are drawn.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SdlInput::SetWindowSize(w, h);
    canvas_->Draw(list, background);
    SDL_RenderPresent(renderer_);
}

} // namespace engine
