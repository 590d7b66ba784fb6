// For now the executable opens an empty window (or runs headless with KELM_HEADLESS=1) and
// closes cleanly on quit; the game's start-up replaces this.
#include <SDL.h>

#include "engine/app/App.h"
#include "engine/core/Runtime.h"

int main() {
    if (!engine::App::Headless()) {
        // Paint the empty window black each frame until a renderer exists.
        engine::Runtime::AddHook(engine::FramePhase::Render, [] {
            SDL_Window* window = engine::App::Window();
            if (!window) return;
            if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
                SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
                SDL_UpdateWindowSurface(window);
            }
        });
    }
    return engine::App::Run();
}
