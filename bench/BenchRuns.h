// Set-ups the benchmark programs share: a process that plays whole runs headless, and a battle's
// player turn with a hand of ten.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/save/SaveStore.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/data/DataManager.h"
#include "game/scenes/BattleScenes.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/ResultScenes.h"
#include "game/scenes/ShellScenes.h"
#include "game/scenes/WorldScenes.h"
#include "game/world/WorldSeams.h"
#include "game/world/World_Manager.h"

namespace kelm::bench {

// Headless, silent, and saves in a folder of this process, removed when it ends.
struct RunEnvironment {
    explicit RunEnvironment(const std::string& name) {
        setenv("KELM_HEADLESS", "1", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        saves = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(saves);
        setenv("KELM_SAVE_DIR", saves.c_str(), 1);
    }
    ~RunEnvironment() {
        std::error_code ec;
        std::filesystem::remove_all(saves, ec);
    }
    std::filesystem::path saves;
};

// A fresh game before each run: no saves, no records, the scenes registered again.
inline void ResetGame() {
    engine::Runtime::Reset();
    for (auto name : {DataManager::PlayerFile, DataManager::SettingFile, DataManager::CommonFile})
        engine::SaveStore::Delete(name);
    RegisterGameScenes();
}

// The player's turn of a battle against three zombies, with a hand of ten; saves go to the
// temporary folder named `saves`.
inline bool StartTenCardBattle(engine::HeadlessDriver& driver, const std::string& saves) {
    static std::filesystem::path folder;
    folder = std::filesystem::temp_directory_path() / saves;
    std::filesystem::create_directories(folder);
    setenv("KELM_SAVE_DIR", folder.c_str(), 1);
    engine::Log::SetEcho(false);
    engine::Runtime::Reset();
    engine::Random::Seed(7);
    DataManager::commonData.isViewTutorial = true;
    DataManager::playerData.Init();
    RegisterGameScenes();
    engine::SceneManager::Load(WorldScenes::Main);
    if (!driver.RunUntil([] { return World_Manager::instance && World_Manager::instance->TileClickOpen(); },
                         30))
        return false;
    if (!WorldSeams::startBattle(1113)) return false;
    auto myTurn = [] {
        return Battle_Manager::instance->battleState == Battle_Manager::BattleState::MyTurn &&
               UI_Battle_Card_Manager::instance->FlyingCount() == 0;
    };
    if (!driver.RunUntil(myTurn, 30)) return false;
    UI_Battle_Card_Manager& cards = *UI_Battle_Card_Manager::instance;
    cards.StartRoutine(cards.DrawCards(5));
    return driver.RunUntil([&] { return cards.HandCardList.size() == 10 && cards.FlyingCount() == 0; }, 30);
}

} // namespace kelm::bench
