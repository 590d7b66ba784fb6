#include "game/shell/Title_Manager.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Widget.h"
#include "game/common/GameManager.h"
#include "game/common/UI_PopMessageWindow.h"
#include "game/data/DataManager.h"
#include "game/shell/ShellSceneNames.h"
#include "game/shell/UI_SettingWindow.h"

bool Title_Manager::HasUsableRun() {
    if (!engine::SaveStore::Exists(DataManager::PlayerFile)) return false;
    // The title is no place to change the run in memory: load into it, then put it back.
    PlayerData keep = std::move(DataManager::playerData);
    bool usable = DataManager::LoadPlayer();
    DataManager::playerData = std::move(keep);
    return usable;
}

void Title_Manager::SetContinueShown(bool shown) {
    if (engine::Widget* w = widget_Continue.Get()) w->SetAlpha(shown ? 1.0f : 0.0f);
}

void Title_Manager::OnCreate() {
    if (!instance) instance = this;
    SetContinueShown(HasUsableRun());
    if (UI_SettingWindow* setting = settingWindow.Get()) {
        setting->SetView(false);
        setting->ChangeFont();
    }
    if (UI_PopMessageWindow* window = popMessageWindow.Get()) window->SetView(false, false);
}

void Title_Manager::OnStart() {
    if (UI_SettingWindow* setting = settingWindow.Get()) {
        setting->ChangeBGM(DataManager::settingData.value_BGM);
        setting->ChangeSFX(DataManager::settingData.value_SFX);
    }
}

void Title_Manager::ClickNewGame() {
    if (!engine::SaveStore::Exists(DataManager::PlayerFile)) {
        DoNewGame();
        return;
    }
    // A run save that could not be read is neither deleted nor written over, so it is not lost,
    // and the new run is not saved meanwhile: the question says so.
    const bool unreadable =
        engine::SaveStore::ProblemOf(DataManager::PlayerFile) == engine::SaveStore::Problem::NotReadable;
    if (UI_PopMessageWindow* window = popMessageWindow.Get()) {
        engine::Ref<Title_Manager> self(this);
        window->InitYesNo(true, WarningTitleIndex,
                          unreadable ? WarningNewGameUnreadableKey : WarningNewGameKey, [self] {
                              if (Title_Manager* title = self.Get()) title->DoNewGame();
                          });
    }
}

void Title_Manager::DoNewGame() {
    // The new run is set up first: if that fails, the saved run and the current record stay.
    PlayerData fresh;
    try {
        fresh.Init();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Title: a new run could not be set up: ") + e.what());
        return;
    }
    DataManager::DeletePlayer();
    DataManager::playerData = std::move(fresh);
    LoadMainScene();
}

void Title_Manager::ClickContinue() {
    if (!engine::SaveStore::Exists(DataManager::PlayerFile)) return;
    if (!DataManager::LoadPlayer()) {
        // Damaged or unusable since the title opened: the loader has put it aside; never start a
        // run from the empty record it left.
        engine::Log::Warning("Title: the saved run cannot be continued");
        SetContinueShown(false);
        return;
    }
    LoadMainScene();
}

void Title_Manager::ClickReset() {
    // One tap must not lose a run: a saved run is deleted only once the player says Yes.
    // A run save that could not be read is not deleted either: the reset says so at once rather
    // than ask whether to lose it.
    if (!engine::SaveStore::Exists(DataManager::PlayerFile) ||
        engine::SaveStore::ProblemOf(DataManager::PlayerFile) == engine::SaveStore::Problem::NotReadable) {
        DoReset();
        return;
    }
    if (UI_PopMessageWindow* window = popMessageWindow.Get()) {
        window->InitYesNo(true, WarningTitleIndex, WarningResetKey, [] { DoReset(); });
    }
}

void Title_Manager::DoReset() {
    if (!DataManager::DeletePlayer() &&
        engine::SaveStore::ProblemOf(DataManager::PlayerFile) == engine::SaveStore::Problem::NotReadable) {
        // The player asked for it gone: a fresh title would look as if it were.
        Title_Manager* title = instance.Get();
        if (UI_PopMessageWindow* window = title ? title->popMessageWindow.Get() : nullptr)
            window->InitOK(UI_PopMessageWindow::SaveFailedTitleIndex, UI_PopMessageWindow::SaveUnreadableKey);
        return;
    }
    engine::SceneManager::Load(ShellSceneNames::Title);
}

void Title_Manager::ClickSetting() {
    if (UI_SettingWindow* setting = settingWindow.Get()) setting->SetView(true);
}

void Title_Manager::LoadMainScene() {
    GameManager::gameState = KelmDefine::GameState::World;
    engine::SceneManager::Load(ShellSceneNames::Loading);
}
