#include "engine/app/Presentation.h"

#include <memory>
#include <stdexcept>

#include "engine/app/SdlInput.h"
#include "engine/app/WindowBackend.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"

namespace engine {

void Presentation::Open(SDL_Window*) {
    // The window's mouse, finger and wheel events become touches.
    SdlInput::Install();
    // A window shows text in the real faces, whatever the environment said.
    FontLibrary::SetRealFaces(true);
    Audio::OpenDevice();
}

void Presentation::StartDrawing(SDL_Window* window) {
    try {
        Renderer::SetBackend(std::make_unique<WindowBackend>(window));
    } catch (const std::exception& e) {
        Log::Error(std::string("drawing is off: ") + e.what());
        Renderer::SetBackend(std::make_unique<NullBackend>());
    }
}

void Presentation::Close() {
    Renderer::SetBackend(std::make_unique<NullBackend>());
    Audio::Shutdown();
}

} // namespace engine
