#pragma once
// Shared set-up of the battle rule tests: the tables of tests/fixtures/battle/, a fresh run with
// the start hero and deck, a seeded generator, and a battle scene with its managers and pools
// built headless from the battle screen's templates (no battle screen: its hooks stay empty unless
// a test fills them).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "game/battle/ActionUtil.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/BattleInit_Manager.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle_ui/BattleFX_Manager.h"
#include "game/battle_ui/BattleTemplates.h"
#include "game/battle_ui/UI_Battle_AddPower.h"
#include "game/battle_ui/UI_Battle_Buff.h"
#include "game/battle_ui/UI_Battle_Buff_Manager.h"
#include "game/battle_ui/UI_Battle_Card.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/battle_ui/UI_Battle_HP_Manager.h"
#include "game/battle_ui/UI_DamageHUD_Manager.h"
#include "game/common/GameManager.h"
#include "game/data/DataManager.h"
#include "game/data/PlayerData.h"
#include "game/data/RunStateHooks.h"
#include "game/scenes/BattleScenes.h"
#include "tests/support/EngineTest.h"

namespace battle_test {

class BattleTest : public kelm::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::SetEcho(false);
        engine::Resources::SetRoot(std::string(KELM_FIXTURE_DIR) + "/battle");
        DataManager::Reset();
        DataManager::Build();
        DataManager::playerData.Init();
        engine::Random::Seed(seed);
        BattleScenes::Register();
        BuildScene();
    }
    void TearDown() override {
        EngineTest::TearDown();
        DataManager::Reset();
        engine::Resources::ResetRoot();
        engine::Log::SetEcho(true);
    }

    // The battle scene's managers, in the order the scene makes them.
    void BuildScene() {
        engine::Object* root = Make("Battle");
        battle = root->AddComponent<Battle_Manager>();
        sides = root->CreateChild("BattleCharacter_Manager")->AddComponent<BattleCharacter_Manager>();
        runner = root->CreateChild("Action_Manager")->AddComponent<Action_Manager>();
        cards = root->CreateChild("UI_Battle_Card_Manager")->AddComponent<UI_Battle_Card_Manager>();
        cards->ObjectList = BattleScenes::CardPools();
        cards->MakePool();
        auto* hp = root->CreateChild("UI_Battle_HP_Manager")->AddComponent<UI_Battle_HP_Manager>();
        hp->ObjectList = {BattleTemplates::HPBar};
        hp->MakePool();
        auto* buffs = root->CreateChild("UI_Battle_Buff_Manager")->AddComponent<UI_Battle_Buff_Manager>();
        buffs->ObjectList = {BattleTemplates::Buff, BattleTemplates::AddPower};
        buffs->MakePool();
        auto* huds = root->CreateChild("UI_DamageHUD_Manager")->AddComponent<UI_DamageHUD_Manager>();
        huds->ObjectList = {BattleTemplates::DamageHUD};
        huds->MakePool();
        auto* fx = root->CreateChild("BattleFX_Manager");
        fx->SetActive(false);
        auto* fxs = fx->AddComponent<BattleFX_Manager>();
        fxs->ObjectList = {BattleTemplates::FXCardMove, BattleTemplates::FXCardSeal};
        fx->SetActive(true);
    }

    // One fighter made the way the set-up makes them.
    BattleCharacter* AddEnemy(int slot, int enemyIndex) {
        return sides->AddBattleCharacter(slot, KelmDefine::Faction::Enemy, enemyIndex, nullptr);
    }
    BattleCharacter* AddHero(int slot = 0) {
        BattleCharacter* hero = sides->AddBattleCharacter(slot, KelmDefine::Faction::Player, slot, nullptr);
        if (hero) sides->playerCharacter = hero;
        return hero;
    }
    // An action of a table row with an actor and a chosen fighter.
    static Action Make1(int actionIndex, BattleCharacter* actor, BattleCharacter* select,
                        std::shared_ptr<BattleCard> card = nullptr) {
        Action a;
        a.actionData = Action::TableRow(DataManager::ActionData_Manager().GetActionData(actionIndex));
        a.actionCharacter = actor;
        a.actorSet = actor != nullptr;
        a.selectCharacter = select;
        a.battleCard = std::move(card);
        return a;
    }
    // A copy of a table row to change for one case.
    static std::shared_ptr<ActionData> Row(int actionIndex) {
        return std::make_shared<ActionData>(*DataManager::ActionData_Manager().GetActionData(actionIndex));
    }
    static Action With(std::shared_ptr<ActionData> row, BattleCharacter* actor, BattleCharacter* select) {
        Action a;
        a.actionData = std::move(row);
        a.actionCharacter = actor;
        a.actorSet = actor != nullptr;
        a.selectCharacter = select;
        return a;
    }
    // Runs a list under the runner until it has ended.
    void RunList(std::vector<Action> list, double timeout = 10) {
        engine::RoutineHandle h = runner->StartRoutine(runner->DoActionList(std::move(list)));
        ASSERT_TRUE(driver.RunUntil([&] { return h.IsDone(); }, timeout));
    }
    void Run(const Action& a) { RunList({a}); }

    uint32_t seed = 12345;
    Battle_Manager* battle = nullptr;
    BattleCharacter_Manager* sides = nullptr;
    Action_Manager* runner = nullptr;
    UI_Battle_Card_Manager* cards = nullptr;
};

} // namespace battle_test
