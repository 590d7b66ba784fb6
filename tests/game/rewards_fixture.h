#pragma once
// Shared set-up of the result, reward and game-over tests: the shipped tables, English, fresh
// global state, a new run whose main scene is loaded and dealt, and a battle (its manager and the
// card pools the reward faces come from) that can be won or lost on a tile of a chosen grade.
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/InputSimulator.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/battle_ui/UI_Battle_Result_Manager.h"
#include "game/battle_ui/UI_Reward_Item.h"
#include "game/common/GameManager.h"
#include "game/common/PoolableObject.h"
#include "game/common/UI_PushButton.h"
#include "game/common/WorldHooks.h"
#include "game/data/DataManager.h"
#include "game/data/RunStateHooks.h"
#include "game/scenes/CardTemplates.h"
#include "game/scenes/ResultScenes.h"
#include "game/scenes/WorldScenes.h"
#include "game/text/FontManager.h"
#include "game/world/Tile.h"
#include "game/world/WorldSeams.h"
#include "game/world/World_Manager.h"
#include "tests/game/main_scene_fixture.h"

namespace kelm::test {

class RewardsTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        WorldScenes::Register();
        ResultScenes::Register();
        // Stand-ins for the battle's own views in the slots between.
        for (const char* unused : {"Test/Unused1", "Test/Unused2", "Test/Unused3", "Test/Unused5"})
            engine::Templates::Register(unused,
                                        [](engine::Object& root) { root.AddComponent<PoolableObject>(); });
    }

    // A new run with the main scene loaded and dealt, and the battle's manager and card pools.
    void StartMain() {
        DataManager::playerData.Init();
        engine::SceneManager::Load(WorldScenes::Main);
        ASSERT_TRUE(
            driver.RunUntil([] { return World() && World()->IsMapReady() && World()->TileClickOpen(); }, 20));
        engine::Object* battle = Make("Battle_Manager");
        battle->AddComponent<Battle_Manager>();
        engine::Object* cards = Make("UI_Battle_Card_Manager");
        cards->SetActive(false); // the pool is built when it is first active
        auto* pool = cards->AddComponent<UI_Battle_Card_Manager>();
        // The faces sit in slots 0 and 6, where the reward screens take them from.
        pool->ObjectList = {std::string(CardTemplates::CardFace),
                            "Test/Unused1",
                            "Test/Unused2",
                            "Test/Unused3",
                            std::string(CardTemplates::KeywordDesc),
                            "Test/Unused5",
                            std::string(CardTemplates::EquipCard)};
        pool->DefaultCount = 1;
        pool->PoolParent = cards;
        // Faces take the language's font before they are copied, as the battle screen's do.
        pool->fontManager = engine::Object::Find("UI Root")->GetComponentInChildren<FontManager>(true);
        cards->SetActive(true);
        driver.Step();
    }
    static World_Manager* World() { return World_Manager::instance.Get(); }
    static Battle_Manager& Battle() { return *Battle_Manager::instance; }
    static UI_Battle_Result_Manager& Result() { return *UI_Battle_Result_Manager::instance; }
    static PlayerData& Run() { return DataManager::playerData; }

    // Ends the battle of a tile of this event with this much gold from the enemies; with a
    // victory, waits until the OK button is up.
    void EndBattle(KelmDefine::TileEventType event, int gold, bool isWin) {
        Tile& tile = *World()->tileList_Down[1];
        tile.tileData.tileEventType = event;
        World()->selectTile = &tile;
        GameManager::gameState = KelmDefine::GameState::Battle;
        Battle().battleStatus.rewardGold = gold;
        Battle().battleState = Battle_Manager::BattleState::MyTurn; // a battle under way
        Battle().BattleEnd(isWin);
        if (isWin) {
            ASSERT_TRUE(driver.RunUntil([] { return OKShown(); }, 10));
        }
    }
    static bool OKShown() {
        engine::Object* ok = engine::Object::Find("ClickOK");
        return ok && ok->ActiveInHierarchy();
    }
    UI_Reward_Item& Item(size_t i) { return *Result().rewardList.at(i); }

    // A tap on an object, then the push button's press (0.31 s of real time) and what it opens
    // (a question's window pops in and shows its buttons 0.5 s later).
    void Tap(engine::Object& o) {
        ASSERT_TRUE(engine::InputSimulator::TapOn(o)) << o.Name();
        driver.RunFor(1.0);
    }
    void TapNamed(const char* name) {
        ASSERT_TRUE(driver.TapOn(name)) << name;
        driver.RunFor(1.0);
    }
};

} // namespace kelm::test
