#include "game/shell/InitManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/save/SaveStore.h"
#include "game/data/DataManager.h"
#include "game/shell/ShellSceneNames.h"
#include "game/shell/TableArt.h"
#include "game/text/FontManager.h"

void InitManager::OnStart() {
    // Saves killed before their rename leave their temporary files behind; the saves are whole.
    engine::SaveStore::RemoveStaleTemporaries();
    // The first touch of the data holder builds every table and reads the settings and common
    // saves.
    if (engine::SaveStore::Exists(DataManager::SettingFile))
        engine::Log::Info("LanguageIndex : " + std::to_string(DataManager::settingData.LanguageIndex));
    DataManager::Build();
    TableArt::WarnMissing();
    StartRoutine(StartInit());
}

engine::Routine InitManager::StartInit() {
    if (FontManager* fonts = fontManager.Get()) fonts->ChangeFontInTemplates();
    co_await engine::Wait::Seconds(WaitSeconds);
    engine::SceneManager::LoadAsync(ShellSceneNames::Title, false);
}
