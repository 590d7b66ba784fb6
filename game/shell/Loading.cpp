/*
 * Loads the main scene behind a progress bar, split between a routine and the per-frame update.
 * The routine starts the load with activation held back and shares its handle through
 * async_operation. Update counts game time and releases the activation once the minimum has
 * passed.
 */
#include "game/shell/Loading.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/ProgressBar.h"
#include "game/shell/ShellSceneNames.h"

void Loading::OnStart() {
    StartRoutine(StartLoad(std::string(ShellSceneNames::Main)));
}

void Loading::SetProgress(float value) {
    if (engine::ProgressBar* bar = slider.Get()) bar->SetValue(value);
}

engine::Routine Loading::StartLoad(std::string strSceneName) {
    co_await engine::Wait::Frame();
    if (!engine::SceneManager::IsRegistered(strSceneName)) {
        // Stay on the loading screen rather than leave for nothing.
        engine::Log::Error("Loading: the scene \"" + strSceneName + "\" does not exist; nothing to load");
        co_return;
    }
    async_operation = engine::SceneManager::LoadAsync(strSceneName, false);
    // Held until Update lets go, so a quick load can't replace this screen before MinSeconds.
    async_operation->SetAllowActivation(false);
    if (IsDone) co_return;
    IsDone = true;
    while (async_operation->Progress() < 1.0f) {
        SetProgress(async_operation->Progress());
        co_await engine::Wait::Frame();
    }
}

void Loading::Update() {
    fTime += engine::Time::Delta();
    SetProgress(fTime);
    // async_operation stays empty until the routine has passed its first frame and the name check,
    // so the time alone is not enough.
    if (fTime >= MinSeconds && async_operation) async_operation->SetAllowActivation(true);
}
