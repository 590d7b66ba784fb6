#pragma once
// Shared set-up of the world map tests: the world fixture tables, English, fresh global state, a
// recording audio back end, the world's scenes, and a new run whose main scene is loaded and dealt.
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "game/common/GameManager.h"
#include "game/common/WorldHooks.h"
#include "game/data/DataManager.h"
#include "game/data/RunStateHooks.h"
#include "game/scenes/WorldScenes.h"
#include "game/world/Tile.h"
#include "game/world/WorldSeams.h"
#include "game/world/World_Manager.h"
#include "tests/support/EngineTest.h"

namespace kelm::test {

class WorldTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(std::string(KELM_FIXTURE_DIR) + "/world");
        engine::Sprites::Reload();
        DataManager::Reset();
        DataManager::SetLanguageIndex(1);
        DataManager::settingData.LanguageIndex = 1;
        DataManager::commonData.isViewTutorial = true;
        DataManager::DeletePlayer();
        engine::Audio::SetBackend(nullptr);
        engine::AudioMixer::Reset();
        WorldScenes::Register();
    }
    void TearDown() override {
        EngineTest::TearDown();
        DataManager::DeletePlayer();
        DataManager::Reset();
        engine::Resources::ResetRoot();
    }

    // After a runtime reset inside a test (which drops the tables and the records): the tables
    // built again, then this fixture's language and tutorial seen.
    static void Restore(int language = 1) {
        DataManager::Build();
        DataManager::SetLanguageIndex(language);
        DataManager::settingData.LanguageIndex = language;
        DataManager::commonData.isViewTutorial = true;
    }

    // A new run, or the saved one when continuing, with the main scene loaded and the board dealt.
    void StartMain(bool newRun = true) {
        if (newRun) DataManager::playerData.Init();
        engine::SceneManager::Load(WorldScenes::Main);
        ASSERT_TRUE(
            driver.RunUntil([] { return World() && World()->IsMapReady() && World()->TileClickOpen(); }, 20));
    }
    static World_Manager* World() { return World_Manager::instance.Get(); }
    static PlayerData& Run() { return DataManager::playerData; }
    static Tile& Up(int i) { return *World()->tilesList_Up[static_cast<size_t>(i)]; }
    static Tile& Down(int i) { return *World()->tileList_Down[static_cast<size_t>(i)]; }
    // Until no phase end or act change is under way and the board takes touches again.
    bool Settle(double timeout = 20) {
        return driver.RunUntil([] { return !World()->IsBusy() && !World()->selectTile; }, timeout);
    }
};

} // namespace kelm::test
