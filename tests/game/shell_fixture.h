#pragma once
// Shared set-up of the shell screen tests: the tables of tests/fixtures/shell, English, no save
// files, fresh global state, a recording audio back end, the shell's scenes registered and a
// stand-in "Main" scene that records its loads.
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/save/SaveStore.h"
#include "engine/world/Camera.h"
#include "game/common/GameManager.h"
#include "game/common/WorldHooks.h"
#include "game/data/DataManager.h"
#include "game/data/RunStateHooks.h"
#include "game/scenes/ShellScenes.h"
#include "game/text/FontManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameTest.h"

namespace kelm::test {

class ShellTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(std::string(KELM_FIXTURE_DIR) + "/shell");
        ClearGameSaves();
        DataManager::Reset();
        DataManager::settingData.LanguageIndex = 1;
        engine::Audio::SetBackend(nullptr);
        engine::AudioMixer::Reset();
        engine::Camera::SetScreenSize({1920, 1080});
        ShellScenes::Register();
        mainLoads = 0;
        engine::SceneManager::Register(std::string(ShellScenes::Main), [](engine::Scene& scene) {
            ++mainLoads;
            scene.CreateObject("MainStandIn");
        });
    }
    void TearDown() override {
        EngineTest::TearDown();
        ClearGameSaves(); // the settings a test saved (the language above all) go with it
        DataManager::Reset();
        engine::Resources::ResetRoot();
    }

    static bool Loaded(std::string_view scene) { return engine::SceneManager::IsLoaded(scene); }
    // Loads a scene the way the game does and lets it build.
    void Open(std::string_view scene) {
        engine::SceneManager::Load(scene);
        driver.Step(2);
    }
    // A tap on a named button, and the push button's press time after it.
    void Press(std::string_view name) {
        ASSERT_TRUE(driver.TapOn(name)) << name;
        driver.RunFor(0.5);
    }
    // A saved run: a new one with some money.
    static void SaveRun(int money = 42) {
        PlayerData keep = DataManager::playerData;
        DataManager::playerData.Init();
        DataManager::playerData.Money = money;
        DataManager::SavePlayer();
        engine::SaveStore::Flush(); // on disk, for tests that go on to change the file
        DataManager::playerData = keep;
    }

    static inline int mainLoads = 0;
};

} // namespace kelm::test
