// An enemy tile fights the battle the main scene holds, and the battle's clean-up gives the board
// back with the tile used.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/InputSimulator.h"
#include "engine/world/Camera.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/common/BGM_Manager.h"
#include "game/common/GameManager.h"
#include "game/scenes/BattleScenes.h"
#include "game/world/UI_Top_Manager.h"
#include "game/world/UI_World_TileInfo_Manager.h"
#include "tests/game/world_fixture.h"

namespace {

class WorldBattleTest : public kelm::test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        BattleScenes::Register();
        WorldScenes::MainParts().clear();
        // The battle's managers, as the battle's own scene part makes them.
        WorldScenes::AddMainPart([](engine::Scene& scene, engine::Object&) {
            engine::Object* root = scene.CreateObject("Battle");
            root->AddComponent<Battle_Manager>();
            root->CreateChild("BattleCharacter_Manager")->AddComponent<BattleCharacter_Manager>();
            root->CreateChild("Action_Manager")->AddComponent<Action_Manager>();
            auto* cards = root->CreateChild("UI_Battle_Card_Manager")->AddComponent<UI_Battle_Card_Manager>();
            cards->ObjectList = BattleScenes::CardPools();
            cards->MakePool();
        });
    }
    void TearDown() override {
        WorldScenes::MainParts().clear();
        WorldTest::TearDown();
    }
};

TEST_F(WorldBattleTest, AWonBattleUsesItsTileAndGivesTheBoardBack) {
    StartMain();
    Tile& enemy = Down(1);
    ASSERT_TRUE(engine::InputSimulator::TapOn(enemy.GetObject()));
    driver.Step(2);
    ASSERT_TRUE(driver.TapOn("ClickSelect"));
    driver.RunFor(0.5);
    EXPECT_EQ(GameManager::gameState, KelmDefine::GameState::Battle);
    EXPECT_FALSE(UI_World_TileInfo_Manager::instance->IsShown());
    EXPECT_FALSE(World()->camera->GetObject().ActiveSelf()); // the world is hidden
    EXPECT_EQ(World()->selectTile.Get(), &enemy);

    // The look at the world during the battle stops game time and the back button resumes it.
    UI_Top_Manager::instance->ClickButtonWorld();
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    EXPECT_TRUE(World()->camera->GetObject().ActiveSelf());
    // The tiles stay untouchable while the battle's tile is selected: a tap on another opens nothing.
    ASSERT_TRUE(engine::InputSimulator::TapOn(Down(2).GetObject()));
    driver.Step(2);
    EXPECT_EQ(World()->selectTile.Get(), &enemy);
    EXPECT_FALSE(UI_World_TileInfo_Manager::instance->IsShown());
    UI_Top_Manager::instance->Back_BattleFromWorld();
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_FALSE(World()->camera->GetObject().ActiveSelf());

    int actions = Run().actionCount;
    Battle_Manager::instance->ClearBattleManager(); // the result screen closed after a victory
    driver.RunFor(0.5);
    EXPECT_EQ(GameManager::gameState, KelmDefine::GameState::World);
    EXPECT_TRUE(enemy.tileData.isUsed);
    EXPECT_EQ(Run().actionCount, actions - 1);
    EXPECT_TRUE(World()->TileClickOpen());
}

// A battle won with the phase's last action ends the phase on its way back: the castle is shot,
// the board is dealt again and the world's music plays again in place of the battle's.
TEST_F(WorldBattleTest, ABattleThatEndsThePhaseBringsTheWorldMusicBack) {
    StartMain();
    Run().actionCount = 1;
    Run().castleHP = 30;
    ASSERT_TRUE(engine::InputSimulator::TapOn(Down(1).GetObject()));
    driver.Step(2);
    ASSERT_TRUE(driver.TapOn("ClickSelect"));
    driver.RunFor(0.5);
    ASSERT_EQ(GameManager::gameState, KelmDefine::GameState::Battle);
    BGM_Manager& bgm = *BGM_Manager::instance;
    const engine::AudioClip* world = bgm.worldList.at(0);
    EXPECT_NE(bgm.audioSource->Clip(), world);

    Battle_Manager::instance->ClearBattleManager();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Run().turnCount, 1);
    EXPECT_EQ(bgm.audioSource->Clip(), world);
    EXPECT_TRUE(bgm.audioSource->IsPlaying());
}

} // namespace
