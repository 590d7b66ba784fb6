#include "game/shell/InitManager.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/save/SaveStore.h"
#include "game/data/DataManager.h"
#include "game/shell/ShellSceneNames.h"
#include "game/shell/StartupGuard.h"
#include "game/shell/TableArt.h"
#include "game/text/FontManager.h"

void InitManager::OnStart() {
    // The first touch of the data holder builds every table and reads the settings and common
    // saves.
    if (engine::SaveStore::Exists(DataManager::SettingFile))
        engine::Log::Info("LanguageIndex : " + std::to_string(DataManager::settingData.LanguageIndex));
    DataManager::Build();
    StartRoutine(StartInit());
    StartRoutine(Tidy());
}

engine::Routine InitManager::StartInit() {
    // Nothing follows if this fails (no fonts, say): the game stops and says why.
    try {
        if (FontManager* fonts = fontManager.Get()) fonts->ChangeFontInTemplates();
    } catch (const std::exception& e) {
        StartupGuard::Fail(e.what());
        co_return;
    }
    co_await engine::Wait::Seconds(WaitSeconds);
    try {
        engine::SceneManager::LoadAsync(ShellSceneNames::Title, false);
    } catch (const std::exception& e) {
        StartupGuard::Fail(e.what());
    }
}

engine::Routine InitManager::Tidy() {
    // One job a frame while the screen waits, so the tables' build above keeps its frame alone.
    co_await engine::Wait::Frame();
    // Saves killed before their rename leave their temporary files behind; the saves are whole.
    // Nothing saves before the title, so none of these is a write still on its way.
    engine::SaveStore::RemoveStaleTemporaries();
    co_await engine::Wait::Frame();
    TableArt::WarnMissing(); // a look at the disk for every picture the tables name
}
