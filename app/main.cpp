// Start-up: build every table once, then run the main loop. Bad data stops the game here with a
// message that names the table, row, column and cell (or the text the screens lack); it is logged
// and shown in a message box when there is a display.
#include <SDL.h>

#include <cstdio>

#include "engine/app/App.h"
#include "engine/core/SceneManager.h"
#include "engine/save/SaveStore.h"
#include "game/common/ToneClips.h"
#include "game/data/DataError.h"
#include "game/data/DataManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/ShellScenes.h"
#include "game/scenes/ShownTexts.h"

int main() {
    try {
        DataManager::Build();
        ShownTexts::Check();
    } catch (const DataError& e) {
        if (!engine::App::Headless()) {
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Kelm: bad game data", e.what(), nullptr);
        }
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        if (!engine::App::Headless()) {
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Kelm: cannot start", e.what(), nullptr);
        }
        return 1;
    }
    RegisterGameScenes();
    // The music is made while the title shows; runs without a sound device never make it.
    if (!engine::App::Headless()) ToneClips::PrepareMusic();
    engine::SceneManager::Load(ShellScenes::Init);
    const int code = engine::App::Run();
    engine::SaveStore::Flush(); // a save still on its way lands before the process ends
    return code;
}
