// Start-up: hold the save folder, build every table once, then run the main loop. Bad data stops
// the game here with a message that names the table, row, column and cell (or the text the screens
// lack); it is logged and shown in a message box when there is a display. So does any error that
// stops the way to the title (StartupGuard), and a second copy of the game on the same save folder.
#include <exception>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/save/SaveStore.h"
#include "game/common/ToneClips.h"
#include "game/data/DataError.h"
#include "game/data/DataManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/ShellScenes.h"
#include "game/scenes/ShownTexts.h"
#include "game/shell/StartupGuard.h"

int main() {
    if (!StartupGuard::HoldSaveFolder()) return 1;
    try {
        DataManager::Build();
        ShownTexts::Check();
    } catch (const DataError& e) {
        engine::App::ShowErrorBox("Kelm: bad game data", e.what()); // logged where it was found
        return 1;
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        engine::App::ShowErrorBox("Kelm: cannot start", e.what());
        return 1;
    }
    RegisterGameScenes();
    // The music is made while the title shows; runs without a sound device never make it.
    if (!engine::App::Headless()) ToneClips::PrepareMusic();
    StartupGuard::Watch();
    engine::SceneManager::Load(ShellScenes::Init);
    const int code = engine::App::Run();
    engine::SaveStore::Flush(); // a save still on its way lands before the process ends
    return code;
}
