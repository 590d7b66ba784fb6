#pragma once
// An offscreen software surface: the same drawing as the window with no display, written to PNG
// for screenshots.
#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class SdlCanvas;

class SurfaceBackend : public RenderBackend {
public:
    SurfaceBackend(int width, int height);
    ~SurfaceBackend() override;

    const char* Name() const override { return "surface"; }
    Vec2 ScreenSize() const override;
    void Present(const DrawList& list, Color background) override;

    // Writes the last presented frame; false (and a log line) when the file cannot be written.
    bool SavePng(const std::string& path) const;
    Color PixelAt(int x, int y) const;
    SDL_Surface* Surface() const { return surface_; }
    // Every frame drawn whole rather than over the last one (a reference to compare with).
    void SetPartialRedraw(bool on);

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
};

} // namespace engine
