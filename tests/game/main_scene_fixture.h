#pragma once
// The common ground of the tests that play in the main scene: the shipped tables, English, a
// silent audio back end, fresh global state and no run save, before and after each test.
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "game/battle/BattleHooks.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/common/GameManager.h"
#include "game/common/WorldHooks.h"
#include "game/data/DataManager.h"
#include "game/data/RunStateHooks.h"
#include "game/world/WorldSeams.h"
#include "tests/support/EngineTest.h"

namespace kelm::test {

class MainSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::ResetRoot();
        engine::Sprites::Reload();
        DataManager::Reset();
        SetLanguage(1);
        DataManager::commonData.isViewTutorial = true;
        DataManager::DeletePlayer();
        engine::Audio::SetBackend(nullptr);
        engine::AudioMixer::Reset();
    }
    void TearDown() override {
        EngineTest::TearDown();
        SetLanguage(1);
        DataManager::DeletePlayer();
        DataManager::Reset();
        engine::Resources::ResetRoot();
    }
    // After a runtime reset inside a test (which drops the tables and the records): the tables
    // built again, then this fixture's language and tutorial seen.
    static void Restore(int language = 1) {
        DataManager::Build();
        SetLanguage(language);
        DataManager::commonData.isViewTutorial = true;
    }
    static void SetLanguage(int language) {
        DataManager::SetLanguageIndex(language);
        DataManager::settingData.LanguageIndex = language;
    }
};

} // namespace kelm::test
