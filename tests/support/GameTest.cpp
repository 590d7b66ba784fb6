/*
 * Puts the whole game into a first-start state around each test and gives the test taps, waits and
 * checks to play it with. SetUp and TearDown work on process-wide state (saves, tables, resource
 * root, font switch), so what one changes the other has to put back. Boot loads the first scene
 * once SetUp is done; after that the helpers read the live screens and pass game time through the
 * fixture's driver. Shot is the check on what is drawn, and is meant to be called at a screen
 * worth keeping.
 */
#include "tests/support/GameTest.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/InputSimulator.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "engine/world/Camera.h"
#include "game/battle/BattleHooks.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_Battle_Card.h"
#include "game/battle_ui/UI_Battle_DummyCard.h"
#include "game/battle_ui/UI_EquipCard.h"
#include "game/common/GameManager.h"
#include "game/common/WorldHooks.h"
#include "game/data/DataManager.h"
#include "game/data/RunStateHooks.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/ShellScenes.h"
#include "game/shell/Title_Manager.h"
#include "game/world/UI_Shop_Card.h"
#include "game/world/WorldSeams.h"
#include "game/world/World_Manager.h"
#include "tests/support/ScreenCheck.h"

namespace kelm::test {

// The flush comes first so that a write still waiting lands before the deletion, not after it.
void ClearGameSaves() {
    engine::SaveStore::Flush();
    std::vector<std::string> setAside;
    for (auto name : {DataManager::PlayerFile, DataManager::SettingFile, DataManager::CommonFile}) {
        // Removed by hand: the store deletes no file it could not read. Looked at again, so the
        // store knows it is gone.
        std::error_code ec;
        std::filesystem::remove(engine::SaveStore::PathOf(name), ec);
        (void)engine::SaveStore::Exists(name);
        // The closing dot makes the prefix match only copies: "PlayerData.sav." fits
        // "PlayerData.sav.damaged" but not "PlayerData.sav" itself.
        setAside.push_back(engine::SaveStore::PathOf(name).filename().string() + ".");
    }
    // With an error code given, a save folder that does not exist yields an empty listing instead
    // of an exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(engine::SaveStore::Folder(), ec)) {
        const std::string file = entry.path().filename().string();
        for (const std::string& prefix : setAside) {
            if (file.starts_with(prefix)) std::filesystem::remove(entry.path(), ec);
        }
    }
}

// The resource root goes back before the sprites and tables are reset, the order UseFixture keeps
// too, so nothing is read again from a fixture folder.
void GameTest::SetUp() {
    EngineTest::SetUp();
    engine::Resources::ResetRoot();
    engine::Sprites::Reload();
    ClearGameSaves();
    DataManager::Reset();
    DataManager::settingData.LanguageIndex = 1;
    engine::Audio::SetBackend(nullptr);
    engine::AudioMixer::Reset();
    engine::Camera::SetScreenSize({1920, 1080});
    // The switch is remembered for TearDown. The base SetUp has already dropped the default face,
    // so labels made from here on take a real one.
    realFaces_ = engine::FontLibrary::RealFaces();
    engine::FontLibrary::SetRealFaces(true);
    RegisterGameScenes();
}

// The runtime goes down before the saves are cleared, so a save written by a closing screen is
// deleted as well.
void GameTest::TearDown() {
    EngineTest::TearDown();
    engine::FontLibrary::SetRealFaces(realFaces_);
    ClearGameSaves();
    DataManager::Reset();
    engine::Resources::ResetRoot();
}

void GameTest::UseFixture(const std::string& folder) {
    engine::Resources::SetRoot(std::string(KELM_FIXTURE_DIR) + "/" + folder);
    engine::Sprites::Reload();
    DataManager::Reset();
}

bool GameTest::Boot() {
    engine::SceneManager::Load(ShellScenes::Init);
    return WaitFor([] { return Title_Manager::instance && Shown("ClickNewGame"); }, 10);
}

// The scenes are registered again after the reset, as in SetUp, so that Boot can load the first
// one by name.
void GameTest::Restart() {
    engine::Runtime::Reset();
    RegisterGameScenes();
}

bool GameTest::Tap(std::string_view name, double settle) {
    engine::Object* object = engine::Object::Find(name);
    return object && Tap(*object, settle);
}

// A refused tap returns before the driver runs, so no game time passes on failure.
bool GameTest::Tap(const engine::Object& object, double settle) {
    if (!Touchable(object) || !engine::InputSimulator::TapOn(object)) return false;
    driver.RunFor(settle);
    return true;
}

bool GameTest::Shown(std::string_view name) {
    // Shown means faded in far enough to be read: a button still fading in is not pressed yet.
    engine::Object* o = engine::Object::Find(name);
    return o && o->ActiveInHierarchy() && engine::Widget::EffectiveAlphaOf(*o) > 0.5f;
}

bool GameTest::WaitForBoard(double timeout) {
    return WaitFor(
        [] {
            // The instance is looked up on each check, since the map may not exist yet when the
            // wait begins.
            World_Manager* world = World_Manager::instance.Get();
            return world && world->IsMapReady() && world->TileClickOpen() && !world->IsBusy();
        },
        timeout);
}

// Both checks are expectations, not assertions: a failing text still lets the second check and the
// screenshot happen.
void GameTest::Shot(const std::string& name) {
    std::vector<TextProblem> problems = TextProblems();
    EXPECT_TRUE(problems.empty()) << name << ":\n" << Describe(problems);
    // The faces drawn small in the hand, the pile viewer and the shop open their large view when
    // touched; every other text a player reads, the faces of rewards and the dictionary included,
    // is 14 pixels or more.
    std::vector<TextProblem> small = SmallTexts([](const engine::Label& label) {
        // Exempt takes both a card face and one of the three small holders above it; a face
        // anywhere else is still measured.
        const engine::Object& o = label.GetObject();
        const bool face = o.GetComponentInParent<Card>() || o.GetComponentInParent<UI_EquipCard>();
        return face &&
               (o.GetComponentInParent<UI_Battle_Card>() || o.GetComponentInParent<UI_Battle_DummyCard>() ||
                o.GetComponentInParent<UI_Shop_Card>());
    });
    EXPECT_TRUE(small.empty()) << name << ":\n" << Describe(small);
    engine::Renderer::ScreenshotIfEnabled(name);
}

} // namespace kelm::test
