#pragma once
// Shared set-up of the battle screen tests: the shipped tables, English, a new run whose main
// scene holds the battle screen, and the touches a player makes on it (a pick on the hand, a lift,
// a drag onto a fighter, a release).
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputSimulator.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/UI_Battle_Action.h"
#include "game/battle_ui/UI_Battle_Card.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone_Manager.h"
#include "game/battle_ui/UI_Battle_DragPad.h"
#include "game/battle_ui/UI_Battle_Mana.h"
#include "game/battle_ui/UI_Battle_Manager.h"
#include "game/common/GameManager.h"
#include "game/common/WorldHooks.h"
#include "game/data/DataManager.h"
#include "game/data/RunStateHooks.h"
#include "game/scenes/BattleScenes.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/ResultScenes.h"
#include "game/scenes/WorldScenes.h"
#include "game/world/WorldSeams.h"
#include "game/world/World_Manager.h"
#include "tests/game/main_scene_fixture.h"

namespace kelm::test {

class BattleScreenTest : public MainSceneTest {
protected:
    using State = Battle_Manager::BattleState;

    void SetUp() override {
        MainSceneTest::SetUp();
        RegisterGameScenes();
    }

    // A new run with the main scene loaded and its board dealt.
    void StartMain() {
        DataManager::playerData.Init();
        engine::SceneManager::Load(WorldScenes::Main);
        ASSERT_TRUE(driver.RunUntil(
            [] {
                return World_Manager::instance && World_Manager::instance->IsMapReady() &&
                       World_Manager::instance->TileClickOpen();
            },
            20));
    }
    // The run owns only these cards, each the given number of times (a deck for the next battle).
    static void OwnOnly(std::initializer_list<std::pair<int, int>> cards) {
        DataManager::playerData.HaveCardList.clear();
        for (auto [card, copies] : cards)
            for (int i = 0; i < copies; ++i)
                DataManager::playerData.AddHaveCard(DataManager::CardData_Manager().GetBattleCard(card));
    }
    // A battle against an enemy group, up to the player's first turn.
    void StartBattle(int enemyGroup) {
        ASSERT_TRUE(WorldSeams::startBattle(enemyGroup));
        ASSERT_TRUE(WaitMyTurn());
    }
    [[nodiscard]] bool WaitMyTurn(double timeout = 20) {
        return driver.RunUntil(
            [] { return Battle().battleState == State::MyTurn && Cards().UseCardList.empty(); }, timeout);
    }

    static Battle_Manager& Battle() { return *Battle_Manager::instance; }
    static UI_Battle_Card_Manager& Cards() { return *UI_Battle_Card_Manager::instance; }
    static UI_Battle_Manager& Hud() { return *UI_Battle_Manager::instance; }
    static UI_Battle_DragPad& Pad() { return *UI_Battle_DragPad::instance; }
    static UI_Battle_Character_Card_DropZone_Manager& Zones() {
        return *UI_Battle_Character_Card_DropZone_Manager::instance;
    }
    static BattleCharacter* Enemy(int slot) {
        return BattleCharacter_Manager::instance->EnemyCharacterList[static_cast<size_t>(slot)].Get();
    }
    static std::string ManaText() { return Hud().UI_Mana->label_Mana->Text(); }

    static engine::Vec2 ScreenPoint(const engine::Object& o) {
        engine::Vec2 p;
        EXPECT_TRUE(engine::InputSimulator::ScreenPointOf(o, p)) << o.Name();
        return p;
    }
    // The screen point of a hand card's face centre (the pad lies over it).
    static engine::Vec2 HandCardPoint(int handIndex) {
        return ScreenPoint(Cards().HandCardList.at(static_cast<size_t>(handIndex))->GetObject());
    }
    static engine::Vec2 ZonePoint(const UI_Battle_Character_Card_DropZone& zone) {
        return ScreenPoint(*zone.GetObject().FindChild("DropArea"));
    }

    // Presses over a hand card and lets the pad pick it.
    void PickCard(int handIndex) {
        touch = HandCardPoint(handIndex);
        driver.Press(touch);
        driver.Step(2);
    }
    // An upward swipe from the current touch: lifts the held card when it can be played.
    void Lift() {
        touch.y += 40;
        driver.Move(touch);
        driver.Step(2);
    }
    // Moves the held touch to a point in steps, a frame each.
    void DragTo(engine::Vec2 to, int steps = 6) {
        engine::Vec2 from = touch;
        for (int i = 1; i <= steps; ++i) {
            touch = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            driver.Move(touch);
            driver.Step();
        }
        driver.Step();
    }
    void Release() {
        driver.Release(touch);
        driver.Step(2);
    }
    // The whole play of a hand card on a fighter's zone.
    void PlayCard(int handIndex, const UI_Battle_Character_Card_DropZone& zone) {
        PickCard(handIndex);
        Lift();
        // The card hangs above the finger: aim the finger below the zone's centre.
        engine::Vec2 aim = ZonePoint(zone);
        aim.y -= 120;
        DragTo(aim);
        Release();
    }
    // The index of the first hand card of a table row, or -1.
    static int HandIndexOf(int cardIndex) {
        auto& hand = Cards().HandCardList;
        for (size_t i = 0; i < hand.size(); ++i) {
            if (hand[i] && hand[i]->battleCard && hand[i]->battleCard->cardDataIndex == cardIndex)
                return static_cast<int>(i);
        }
        return -1;
    }

    engine::Vec2 touch;
};

} // namespace kelm::test
