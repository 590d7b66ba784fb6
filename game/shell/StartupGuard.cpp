/*
 * Claims the save folder for this copy of the game, and turns a scene that fails to build during
 * start-up into a message and exit code 1. Watch's two listeners share titleBuilt: the loaded one
 * sets it when the title appears, the failed one reads it before calling Fail. HoldSaveFolder only
 * reports a taken folder and returns false, so its caller has to end the game.
 */
#include "game/shell/StartupGuard.h"

#include <string_view>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/save/SaveStore.h"
#include "game/shell/ShellSceneNames.h"

namespace {

bool titleBuilt = false;

} // namespace

bool StartupGuard::HoldSaveFolder() {
    // A second copy on the same folder would write over the first's saves as they are made: it
    // stops rather than playing a run it could never keep.
    std::string why;
    switch (engine::SaveStore::LockFolder(&why)) {
    case engine::SaveStore::FolderLock::Held:
        return true;
    case engine::SaveStore::FolderLock::Unlocked:
        // A folder that can't be locked is no proof of a second copy, so the game goes on with a
        // warning.
        engine::Log::Warning("the save folder could not be locked (" + why +
                             "); a second copy of the game would not be stopped");
        return true;
    case engine::SaveStore::FolderLock::Taken:
        break;
    }
    const std::string message = "Kelm is already running with the save folder " +
                                engine::SaveStore::Folder().string() +
                                ". Close it first, or give this copy a folder of its own (KELM_SAVE_DIR).";
    engine::Log::Error(message);
    engine::App::ShowErrorBox("Kelm is already running", message);
    return false;
}

void StartupGuard::Watch() {
    // Cleared before the listeners are added, so a title built before this call does not count.
    titleBuilt = false;
    engine::SceneManager::AddLoadedListener([](engine::Scene& scene) {
        if (scene.Name() == ShellSceneNames::Title) titleBuilt = true;
    });
    engine::SceneManager::AddFailedListener([](std::string_view scene, std::string_view error) {
        // Once the title has been built, a failed scene no longer ends the game from here.
        if (!titleBuilt)
            Fail("the scene \"" + std::string(scene) + "\" could not be built: " + std::string(error));
    });
}

void StartupGuard::Fail(const std::string& why) {
    engine::Log::Error("the game cannot start: " + why);
    engine::App::ShowErrorBox("Kelm: cannot start", why);
    engine::App::QuitWith(1);
}
