#pragma once
// Shared set-up of the common-widget tests: the fixture string tables, English, fresh global
// state, a recording audio back end and a widget root to build under.
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Resources.h"
#include "engine/ui/UIRoot.h"
#include "game/common/GameManager.h"
#include "game/common/WorldHooks.h"
#include "game/data/DataManager.h"
#include "game/data/RunStateHooks.h"
#include "game/scenes/CommonTemplates.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FakeWorldMap.h"

namespace kelm::test {

class CommonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(std::string(KELM_FIXTURE_DIR) + "/common");
        DataManager::Reset();
        SetLanguage(1);
        engine::Audio::SetBackend(nullptr);
        engine::AudioMixer::Reset();
        CommonTemplates::Register();
        uiRoot = Make("UI Root");
        uiRoot->AddComponent<engine::UIRoot>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        DataManager::Reset();
        engine::Resources::ResetRoot();
    }

    static void SetLanguage(int language) {
        DataManager::SetLanguageIndex(language);
        DataManager::settingData.LanguageIndex = language;
    }
    static engine::NullAudioBackend& AudioCalls() { return *engine::Audio::Null(); }

    // A world map stand-in: its tile-click flag, and the blocks the screens hold through the hook.
    void FakeWorld(bool tileClickAble) {
        world = FakeWorldMap{};
        world.tileClickAble = tileClickAble;
        world.Install();
    }

    engine::Object* uiRoot = nullptr;
    FakeWorldMap world{false, {}};
};

} // namespace kelm::test
