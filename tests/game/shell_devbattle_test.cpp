// The developer windows against a real battle in the main scene (shipped tables): a group and a
// single-enemy test battle start, a power is added to the hero, and a won test battle goes back to
// the map with no result screen and no tile spent; the test set-up screen is reached from the strip
// and hands its chosen figures to the battle set-up.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/InputSimulator.h"
#include "engine/ui/Label.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/BattleInit_Manager.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle_ui/UI_Battle_CardDummy.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/CharacterData_Manager.h"
#include "game/data/EnemyData_Manager.h"
#include "game/data/EnemyGroupData_Manager.h"
#include "game/scenes/BattleScenes.h"
#include "game/scenes/DevTemplates.h"
#include "game/scenes/ShellScenes.h"
#include "game/shell/BattleTestWindow.h"
#include "game/shell/DevNumber.h"
#include "game/shell/TestSetting_Manager.h"
#include "game/shell/UI_Battle_Test_AddPower.h"
#include "game/shell/World_Test.h"
#include "game/world/UI_Top_Manager.h"
#include "tests/game/world_fixture.h"
#include "tests/support/RunText.h"

namespace {

class DevBattleTest : public kelm::test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Resources::ResetRoot(); // the shipped tables
        engine::Sprites::Reload();
        DataManager::Reset();
        BattleScenes::Register();
        BattleInit_Manager::PlayerCharacterHaveIndex = {-1, -1, -1};
        BattleInit_Manager::EnemyCharacterIndex = {};
        keptParts = WorldScenes::MainParts();
        WorldScenes::MainParts().clear();
        // The battle's managers, as the battle's own scene part makes them, and the test strip.
        WorldScenes::AddMainPart([](engine::Scene& scene, engine::Object& uiRoot) {
            engine::Object* root = scene.CreateObject("Battle");
            root->AddComponent<Battle_Manager>();
            root->CreateChild("BattleCharacter_Manager")->AddComponent<BattleCharacter_Manager>();
            root->CreateChild("Action_Manager")->AddComponent<Action_Manager>();
            auto* cards = root->CreateChild("UI_Battle_Card_Manager")->AddComponent<UI_Battle_Card_Manager>();
            cards->ObjectList = BattleScenes::CardPools();
            cards->MakePool();
            engine::Templates::Instantiate(DevTemplates::TestPanel, &uiRoot);
        });
        BattleHooks::viewResult = [this](bool) { ++resultsShown; };
    }
    void TearDown() override {
        WorldScenes::MainParts() = keptParts;
        WorldTest::TearDown();
    }

    void Press(std::string_view name) {
        ASSERT_TRUE(driver.TapOn(name)) << name;
        driver.RunFor(0.5);
    }
    // A button of a window, where the strip has one of the same name.
    void PressIn(engine::Object& window, std::string_view name) {
        engine::Object* button = window.FindDescendant(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(engine::InputSimulator::TapOn(*button)) << name;
        driver.RunFor(0.5);
    }
    BattleTestWindow* OpenBattleTest() {
        Press("ClickTest");
        Press("ClickButtonTestBattle");
        return World_Test::instance->transform_Test->GetComponentInChildren<BattleTestWindow>();
    }
    static BattleCharacter_Manager& Sides() { return *BattleCharacter_Manager::instance; }
    static std::array<int, 3> EnemiesInSlots() {
        std::array<int, 3> out{};
        for (size_t i = 0; i < out.size(); ++i) {
            BattleCharacter* c = Sides().EnemyCharacterList[i].Get();
            const EnemyData* e = c ? c->GetEnemyData() : nullptr;
            out[i] = e ? e->index : 0;
        }
        return out;
    }

    std::vector<WorldScenes::MainPart> keptParts;
    int resultsShown = 0;
};

TEST_F(DevBattleTest, AGroupTestBattleTakesAPowerAndAWinGoesBackToTheMapWithNoResult) {
    StartMain();
    int actions = Run().actionCount;
    const EnemyGroupData& group = DataManager::EnemyGroupData_Manager().enemyGroupDataList.back();
    BattleTestWindow* window = OpenBattleTest();
    ASSERT_NE(window, nullptr);
    DevNumber::Write(window->label_Group.Get(), group.index);
    Press("ClickBattleStart");
    ASSERT_TRUE(driver.RunUntil(
        [] { return Battle_Manager::instance->battleState == Battle_Manager::BattleState::MyTurn; }, 20));
    EXPECT_EQ(GameManager::gameState, KelmDefine::GameState::Battle);
    EXPECT_TRUE(Battle_Manager::instance->isTestBattle);
    EXPECT_FALSE(window->GetObject().ActiveSelf());
    EXPECT_EQ(EnemiesInSlots(), group.enemyList);

    // The power window gives the hero the power it shows.
    Press("ClickAddPower");
    auto* power = World_Test::instance->transform_Test->GetComponentInChildren<UI_Battle_Test_AddPower>();
    ASSERT_NE(power, nullptr);
    DevNumber::Write(power->label_Index.Get(), 11);
    power->UpdatePowerIndex();
    BattleCharacter* hero = Sides().playerCharacter.Get();
    ASSERT_NE(hero, nullptr);
    ASSERT_FALSE(hero->HasPower(11));
    PressIn(power->GetObject(), "ClickAddPower");
    EXPECT_TRUE(hero->HasPower(11));
    PressIn(power->GetObject(), "ClickClose");

    for (auto& ref : Sides().EnemyCharacterList)
        if (BattleCharacter* enemy = ref.Get()) enemy->Damaged(99999, "0", true);
    Action_Manager::instance->CheckBattleEnd();
    ASSERT_TRUE(driver.RunUntil([] { return !Battle_Manager::instance->isTestBattle; }, 20));
    driver.RunFor(0.5);
    EXPECT_EQ(resultsShown, 0);
    EXPECT_EQ(GameManager::gameState, KelmDefine::GameState::World);
    EXPECT_EQ(Run().actionCount, actions); // no tile was spent
    EXPECT_EQ(EnemiesInSlots(), (std::array<int, 3>{}));
}

// Whatever a test battle does to the run (the hero's HP, cards and gold gained), won or lost, the
// map gets the run back as it was; the next real battle is an ordinary one.
TEST_F(DevBattleTest, ATestBattleWonOrLostLeavesTheRunAsItFoundIt) {
    StartMain();
    const EnemyGroupData& group = DataManager::EnemyGroupData_Manager().enemyGroupDataList.front();
    auto myTurn = [] { return Battle_Manager::instance->battleState == Battle_Manager::BattleState::MyTurn; };
    for (bool won : {false, true}) {
        SCOPED_TRACE(won ? "won" : "lost");
        const std::string before = kelm::test::ToText(Run());
        // The strip stays open after the first test battle.
        if (won)
            Press("ClickButtonTestBattle");
        else
            OpenBattleTest();
        BattleTestWindow* window =
            World_Test::instance->transform_Test->GetComponentInChildren<BattleTestWindow>();
        ASSERT_NE(window, nullptr);
        DevNumber::Write(window->label_Group.Get(), group.index);
        Press("ClickBattleStart");
        ASSERT_TRUE(driver.RunUntil(myTurn, 20));
        // What a fight gives and takes, the way its actions do.
        Run().AddHaveCard(
            DataManager::CardData_Manager().GetBattleCard(Run().HaveCardList[0].battleCard.cardDataIndex));
        Run().UpdateMoney(25);
        BattleCharacter* hero = Sides().playerCharacter.Get();
        ASSERT_NE(hero, nullptr);
        hero->Damaged(won ? 7 : 99999, "0", true);
        if (won) {
            for (auto& ref : Sides().EnemyCharacterList)
                if (BattleCharacter* enemy = ref.Get()) enemy->Damaged(99999, "0", true);
        }
        ASSERT_NE(kelm::test::ToText(Run()), before);
        Action_Manager::instance->CheckBattleEnd();
        ASSERT_TRUE(driver.RunUntil([] { return !Battle_Manager::instance->isTestBattle; }, 20));
        driver.RunFor(0.5);
        EXPECT_EQ(kelm::test::ToText(Run()), before);
        EXPECT_EQ(UI_Top_Manager::instance->dummy_HaveCard->label_Count->Text(),
                  std::to_string(Run().HaveCardList.size()));
        EXPECT_EQ(resultsShown, 0);
        EXPECT_EQ(GameManager::gameState, KelmDefine::GameState::World);
    }
    // A real battle after them starts at the player's turn with the hero standing.
    ASSERT_TRUE(Battle_Manager::StartTileBattle(group.index));
    ASSERT_TRUE(driver.RunUntil(myTurn, 20));
    ASSERT_NE(Sides().playerCharacter.Get(), nullptr);
    EXPECT_FALSE(Sides().playerCharacter->isDead);
    EXPECT_EQ(resultsShown, 0);
}

TEST_F(DevBattleTest, ASingleEnemyTestBattlePutsTheEnemyAloneInTheMiddle) {
    StartMain();
    const EnemyData& enemy = DataManager::EnemyData_Manager().enemyDataList.front();
    BattleTestWindow* window = OpenBattleTest();
    ASSERT_NE(window, nullptr);
    DevNumber::Write(window->label_Enemy.Get(), enemy.index);
    Press("ClickBattleSingle");
    ASSERT_TRUE(driver.RunUntil(
        [] { return Battle_Manager::instance->battleState == Battle_Manager::BattleState::MyTurn; }, 20));
    EXPECT_TRUE(Battle_Manager::instance->isTestBattle);
    EXPECT_EQ(EnemiesInSlots(), (std::array<int, 3>{0, enemy.index, 0}));
}

TEST_F(DevBattleTest, TheTestSetUpIsReachedFromTheStripAndHandsItsFiguresToTheBattle) {
    StartMain();
    Press("ClickTest");
    Press("ClickTestSetting");
    ASSERT_TRUE(driver.RunUntil([] { return engine::SceneManager::IsLoaded(ShellScenes::TestSetting); }, 5));
    driver.Step(2);
    auto* setting = engine::Object::Find("UI Root")->GetComponent<TestSetting_Manager>();
    ASSERT_NE(setting, nullptr);
    ASSERT_EQ(setting->Label_PlayerList.size(), 3u);
    ASSERT_EQ(setting->Label_EnemyList.size(), 3u);
    // Each list has picked a model of its table.
    const std::string& hero = DataManager::CharacterData_Manager().characterDataList.front().model;
    EXPECT_EQ(setting->Label_PlayerList[0]->Text(), hero);
    const auto& enemies = DataManager::EnemyData_Manager().enemyDataList;
    for (const auto& label : setting->Label_EnemyList)
        EXPECT_TRUE(std::any_of(enemies.begin(), enemies.end(), [&](const EnemyData& e) {
            return e.model == label->Text();
        })) << label->Text();
    setting->Label_EnemyList[0]->SetText(enemies[1].model);
    setting->Label_EnemyList[1]->SetText(TestSetting_Manager::EmptyLabel);
    int kept = BattleInit_Manager::EnemyCharacterIndex[1];
    int chosen = 0; // the model's row (the last one, should two rows share it)
    for (const EnemyData& e : enemies)
        if (e.model == enemies[1].model) chosen = e.index;

    Press("ClickStart");
    EXPECT_EQ(BattleInit_Manager::PlayerCharacterHaveIndex[0], 0); // the run's first hero
    EXPECT_EQ(BattleInit_Manager::EnemyCharacterIndex[0], chosen);
    EXPECT_EQ(BattleInit_Manager::EnemyCharacterIndex[1], kept); // "New Label" leaves its slot
    EXPECT_TRUE(driver.RunUntil([] { return engine::SceneManager::IsLoaded(WorldScenes::Main); }, 20));
}

} // namespace
