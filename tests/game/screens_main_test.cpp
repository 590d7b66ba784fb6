// The main scene as a player meets it: the owned-cards counters open the run's cards, every part
// of a fighter that a player may tap opens its pop-ups, and the developer strip is there only when
// the game was started for a developer.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ui/Grid.h"
#include "engine/ui/InputSimulator.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/UI_Battle_Action.h"
#include "game/battle/UI_Battle_Buff.h"
#include "game/battle/UI_Battle_CardDummy.h"
#include "game/battle/UI_Battle_CharacterInfo.h"
#include "game/battle/UI_Battle_Character_Card_DropZone.h"
#include "game/battle/UI_Battle_HP.h"
#include "game/battle/UI_Battle_TargetIcon.h"
#include "game/battle/UI_Battle_TargetIcon_Manager.h"
#include "game/battle_ui/UI_Battle_BuffDesc_Manager.h"
#include "game/battle_ui/UI_Battle_DummyCard.h"
#include "game/battle_ui/UI_Battle_Dummy_Manager.h"
#include "game/scenes/ShellScenes.h"
#include "game/world/UI_Top_Manager.h"
#include "game/world/UI_World_Manager.h"
#include "tests/game/battlescreen_fixture.h"

namespace {

using DummyType = UI_Battle_Dummy_Manager::DummyType;

class MainScreensTest : public kelm::test::BattleScreenTest {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        ShellScenes::Register();
    }
    static UI_Battle_Dummy_Manager& Viewer() { return *UI_Battle_Dummy_Manager::instance; }
    static bool Filled() {
        return Viewer().isActive && !Viewer().sprite_Loading->GetObject().ActiveInHierarchy();
    }
    static size_t CardCells() {
        size_t n = 0;
        for (const auto& cell : Viewer().DummyCardList)
            n += cell && cell->battleCard ? 1 : 0;
        return n;
    }
};

TEST_F(MainScreensTest, EachOwnedCardsCounterOpensTheRunsCards) {
    StartMain();
    const size_t owned = DataManager::playerData.HaveCardList.size();
    ASSERT_GT(owned, 0u);
    engine::Object& guard = *World_Manager::instance->OBJ_ClickGuard;
    struct Case {
        const char* where;
        UI_Battle_CardDummy* counter;
    };
    const Case cases[] = {{"world HUD", UI_World_Manager::instance->dummy_HaveCard.Get()},
                          {"top bar", UI_Top_Manager::instance->dummy_HaveCard.Get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_NE(c.counter, nullptr);
        EXPECT_EQ(c.counter->label_Count->Text(), std::to_string(owned));
        ASSERT_TRUE(engine::InputSimulator::TapOn(c.counter->GetObject()));
        ASSERT_TRUE(driver.RunUntil(Filled, 2));
        EXPECT_EQ(Viewer().selectDummyType, DummyType::HaveCard);
        EXPECT_FALSE(Viewer().isSelectMode);
        EXPECT_EQ(CardCells(), owned);
        // The map under the viewer takes no touch.
        EXPECT_TRUE(guard.ActiveSelf());
        ASSERT_TRUE(driver.TapOn("ClickSelectOK"));
        driver.RunFor(0.5);
        EXPECT_FALSE(Viewer().isActive);
        EXPECT_FALSE(guard.ActiveSelf());
    }
}

TEST_F(MainScreensTest, EveryPartOfAnEnemyATapMayMeetOpensItsPopUps) {
    StartMain();
    StartBattle(1102); // two zombies
    BattleCharacter& enemy = *Enemy(1);
    enemy.AddPower(11, 2);
    driver.RunFor(1);
    UI_Battle_Character_Card_DropZone& zone = *enemy.UI_Battle_Character_Card_DropZone;
    ASSERT_TRUE(zone.MyAction && zone.MyAction->shown);
    ASSERT_FALSE(enemy.ui_Battle_BuffList.empty());
    UI_Enemy_TargetIcons* portraits = UI_Battle_TargetIcon_Manager::Icons(enemy.SpawnIndex);
    ASSERT_TRUE(portraits && portraits->ShownCount() > 0);
    struct Case {
        const char* part;
        engine::Object* object;
    };
    const Case cases[] = {
        {"HP bar", &enemy.UI_Battle_HP->ui_Battle_CharacterInfo->GetObject()},
        {"power icon", &enemy.ui_Battle_BuffList.front()->GetObject()},
        {"intent", zone.MyAction->GetObject().FindChild("CharacterInfo")},
        {"target portrait", portraits->grid->GetObject().Child(0)},
    };
    engine::Object& popups = *Hud().OBJ_CharacterUIDescMain;
    engine::Object& layer = *UI_Battle_BuffDesc_Manager::instance->ObjectParent;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        ASSERT_NE(c.object, nullptr);
        ASSERT_TRUE(engine::InputSimulator::TapOn(*c.object));
        driver.Step(3);
        EXPECT_TRUE(popups.ActiveSelf());
        // Placed by this enemy's zone, not the other one's.
        EXPECT_NEAR(layer.transform.Position().x,
                    zone.GetTransform().Position().x + UI_Battle_BuffDesc_Manager::EnemyOffset.x, 1e-3);
        driver.Tap({1600, 800});
        driver.Step(2);
        EXPECT_FALSE(popups.ActiveSelf());
    }
}

TEST_F(MainScreensTest, TheDeveloperStripNeedsItsSwitch) {
    struct Case {
        const char* value; // of KELM_DEV, null: not set
        bool strip;
    };
    for (Case c : {Case{nullptr, false}, Case{"0", false}, Case{"yes", false}, Case{"1", true}}) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        if (c.value)
            setenv("KELM_DEV", c.value, 1);
        else
            unsetenv("KELM_DEV");
        StartMain();
        driver.Step(3); // the scene of the case before is gone
        EXPECT_EQ(engine::Object::Find("ClickTest") != nullptr, c.strip);
    }
}

} // namespace
