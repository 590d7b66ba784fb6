/*
 * Builds a small battle screen for each test and takes it down again. SetUp works in order of
 * need: static data and the random seed first, then the battle, the card manager with its pools,
 * and last the panels, whose instances are kept in select and viewer. Tests then add cards through
 * Hand() and fighters through MakeSides(), and move time on with driver. Data tables, resource
 * root and log echo are static, so TearDown resets them for the next test.
 */
#pragma once
// Shared set-up of the pick panel tests: the tables of tests/fixtures/cardpick/, a battle in the
// player's turn with a card manager under a 1920 x 1080 widget root (hand at the bottom, card views
// that take touches), and the selection panel, pile viewer and detail window as the battle screen
// mounts them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "game/battle/Action.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle_ui/BattleTemplates.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/UI_Battle_Buff_Manager.h"
#include "game/battle_ui/UI_Battle_Card.h"
#include "game/battle_ui/UI_Battle_CardSelect_Manager.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/battle_ui/UI_Battle_Dummy_Manager.h"
#include "game/battle_ui/UI_Battle_HP_Manager.h"
#include "game/battle_ui/UI_Battle_TransformHandCard.h"
#include "game/common/GameManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/BattlePanelScenes.h"
#include "game/scenes/BattleScenes.h"
#include "game/scenes/CardTemplates.h"
#include "game/world/WorldSeams.h"
#include "tests/support/UITest.h"

namespace kelm::test {

class PickTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        engine::Log::SetEcho(false);
        // The root has to point at the fixture folder before Build() runs, since the tables are
        // read from there.
        engine::Resources::SetRoot(std::string(KELM_FIXTURE_DIR) + "/cardpick");
        DataManager::Reset();
        DataManager::Build();
        // Index 1 is English, and the tests compare labels with English text.
        DataManager::SetLanguageIndex(1);
        DataManager::playerData.Init();
        GameManager::gameState = KelmDefine::GameState::Battle;
        // A fixed seed gives the same random sequence in every run.
        engine::Random::Seed(7);
        BattleScenes::Register();

        battle = Make("Battle")->AddComponent<Battle_Manager>();
        battle->battleState = Battle_Manager::BattleState::MyTurn;

        engine::Object* cardsObj = root->CreateChild("UI_Battle_Card_Manager");
        // The object stays inactive until pools and hand are assigned, so the component is first
        // activated with both in place.
        cardsObj->SetActive(false);
        cards = cardsObj->AddComponent<UI_Battle_Card_Manager>();
        cards->ObjectList = BattleScenes::CardPools();
        engine::Object* hand = root->CreateChild("Hand");
        // With the origin in the middle of the 1080 high root, the bottom edge is at -540 and the
        // hand sits 120 above it.
        hand->transform.localPosition = {0, -420, 0};
        cards->transform_Hand = hand;
        cardsObj->SetActive(true);

        BattlePanelScenes::Build(TestScene(), *root);
        select = UI_Battle_CardSelect_Manager::instance.Get();
        viewer = UI_Battle_Dummy_Manager::instance.Get();
    }
    void TearDown() override {
        // The scene goes first, while the tables its objects were built from are still loaded.
        UITest::TearDown();
        DataManager::Reset();
        engine::Resources::ResetRoot();
        engine::Log::SetEcho(true);
    }

    // Cards of these table rows drawn into the hand, their flights over.
    std::vector<UI_Battle_Card*> Hand(std::initializer_list<int> rows) {
        std::vector<UI_Battle_Card*> views;
        for (int row : rows) {
            UI_Battle_Card* view = cards->MakeUIBattleCardfromCardIndex(row);
            // The flights are started without waiting, so they overlap, and the one run below
            // covers them all.
            cards->StartRoutine(cards->MoveToHand(view, cards->transform_Hand->transform.Position()));
            views.push_back(view);
        }
        driver.RunFor(2);
        return views;
    }
    // The battle's sides and the views their fighters need, and the action runner.
    void MakeSides() {
        engine::Object* battleRoot = Make("Sides");
        sides = battleRoot->CreateChild("BattleCharacter_Manager")->AddComponent<BattleCharacter_Manager>();
        battleRoot->CreateChild("Action_Manager")->AddComponent<Action_Manager>();
        auto* hp = battleRoot->CreateChild("UI_Battle_HP_Manager")->AddComponent<UI_Battle_HP_Manager>();
        hp->ObjectList = {BattleTemplates::HPBar};
        hp->MakePool();
        auto* buffs =
            battleRoot->CreateChild("UI_Battle_Buff_Manager")->AddComponent<UI_Battle_Buff_Manager>();
        buffs->ObjectList = {BattleTemplates::Buff, BattleTemplates::AddPower};
        buffs->MakePool();
    }
    void ClearHand() {
        // Views and their slots go back separately, and both lists are emptied, so a following
        // Hand() starts from zero instead of adding to the old cards.
        for (auto& ref : cards->HandCardList)
            if (ref) ref->Release();
        cards->HandCardList.clear();
        for (auto& ref : cards->transform_HandCardList)
            if (ref) ref->PushObject();
        cards->transform_HandCardList.clear();
    }
    static std::shared_ptr<BattleCard> Record(int row) {
        // Makes a new object on each call: two records of row 1000 are different pointers, which
        // lets tests check identity.
        auto card = std::make_shared<BattleCard>(DataManager::CardData_Manager().GetBattleCard(row));
        return card;
    }
    static std::shared_ptr<const ActionData> Row(int actionIndex) {
        return Action::TableRow(DataManager::ActionData_Manager().GetActionData(actionIndex));
    }
    static engine::Vec2 ScreenOf(const engine::Object& o) {
        engine::Vec2 p;
        // ASSERT cannot be used in a function that returns a value, so a failure is recorded and
        // the test goes on with p as it stands.
        EXPECT_TRUE(engine::EventSystem::ScreenPointOf(o, p)) << o.Name();
        return p;
    }
    bool InHand(const UI_Battle_Card* view) const {
        for (const auto& ref : cards->HandCardList)
            if (ref.Get() == view) return true;
        return false;
    }

    Battle_Manager* battle = nullptr;
    // Null until MakeSides() has run.
    BattleCharacter_Manager* sides = nullptr;
    UI_Battle_Card_Manager* cards = nullptr;
    UI_Battle_CardSelect_Manager* select = nullptr;
    UI_Battle_Dummy_Manager* viewer = nullptr;
};

} // namespace kelm::test
