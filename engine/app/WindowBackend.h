#pragma once
// Draws into an SDL window: the hardware renderer when there is a GPU, else SDL's software one.
#include <memory>

#include "engine/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlCanvas;

class WindowBackend : public RenderBackend {
public:
    // The window stays owned by the caller. Throws std::runtime_error when no renderer at all
    // can be made for it.
    explicit WindowBackend(SDL_Window* window);
    ~WindowBackend() override;

    const char* Name() const override { return software_ ? "window (software)" : "window"; }
    Vec2 ScreenSize() const override;
    void Present(const DrawList& list, Color background) override;
    void Prepare(const Sprite& sprite) override;
    void Release(const Sprite& sprite) override;
    void RedrawWhole() override;
    bool IsSoftware() const { return software_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    const SdlCanvas& Canvas() const { return *canvas_; }

private:
    SDL_Window* window_;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    std::unique_ptr<SdlCanvas> canvas_;
};

} // namespace engine
