#include "engine/app/WindowBackend.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/app/SdlInput.h"
#include "engine/core/Log.h"
#include "engine/render/SdlCanvas.h"

namespace engine {

namespace {

// The software renderer draws into the window's own pixels; left to itself SDL may show those
// through a GL texture, which brings the GL driver (tens of MB, and its threads) into the process
// only to copy a frame to the screen.
void ShowSoftwareFramesWithoutGl() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

} // namespace

WindowBackend::WindowBackend(SDL_Window* window) : window_(window) {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && SDL_strcasecmp(driver, "software") == 0) ShowSoftwareFramesWithoutGl();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        Log::Info(std::string("no hardware renderer (") + SDL_GetError() +
                  "); drawing with the software renderer");
        ShowSoftwareFramesWithoutGl();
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
