/*
 * Draws frames into a block of memory through SDL's software renderer, then lets callers save or
 * sample the result. The surface, the renderer that targets it and the canvas that draws with that
 * renderer are built in this order and released in reverse. Saving and sampling read the surface
 * directly, so they see what the latest Present left there.
 */
#include "engine/render/SurfaceBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/SdlCanvas.h"

namespace engine {

SurfaceBackend::SurfaceBackend(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) throw std::runtime_error(std::string("offscreen surface: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        // A constructor that throws never reaches its destructor, so the surface has to be freed
        // here.
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("offscreen renderer: ") + SDL_GetError());
    }
    canvas_ = std::make_unique<SdlCanvas>(renderer_);
    canvas_->SetScreen(surface_);
}

SurfaceBackend::~SurfaceBackend() {
    // Left to member destruction, the canvas would outlive the renderer it was given.
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

Vec2 SurfaceBackend::ScreenSize() const {
    return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
}

void SurfaceBackend::Present(const DrawList& list, Color background) {
    canvas_->Draw(list, background);
    SDL_RenderPresent(renderer_);
}

void SurfaceBackend::SetPartialRedraw(bool on) {
    canvas_->SetPartialRedraw(on);
}

bool SurfaceBackend::SavePng(const std::string& path) const {
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        Log::Error("screenshot " + path + " could not be written: " + IMG_GetError());
        return false;
    }
    return true;
}

Color SurfaceBackend::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Clear();
    // The pitch counts bytes, so the row is found through a byte pointer before x steps in whole
    // pixels.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(p, surface_->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

} // namespace engine
