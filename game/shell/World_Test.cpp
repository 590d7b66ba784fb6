#include "game/shell/World_Test.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "game/common/WorldHooks.h"
#include "game/data/DataManager.h"
#include "game/data/EquipData_Manager.h"
#include "game/shell/BattleTestWindow.h"
#include "game/shell/ShellSceneNames.h"

void World_Test::OnCreate() {
    if (!instance) instance = this;
    if (engine::Object* test = transform_Test.Get()) test->SetActive(false);
}

void World_Test::ClickTest() {
    if (engine::Object* test = transform_Test.Get()) test->SetActive(!test->ActiveSelf());
}

void World_Test::ClickButtonTestBattle() {
    engine::Object* parent = transform_Test.Get();
    if (!parent) return;
    if (engine::Object* window = OBJ_BattleTestWindow.Get())
        window->SetActive(true);
    else
        OBJ_BattleTestWindow = engine::Templates::Instantiate(Template_BattleTestWindow, parent);
    WorldHooks::blockTileClick(BattleTestWindow::ClickBlocker, true);
}

void World_Test::ClickButtonGetCard() {
    if (engine::Object* parent = transform_Test.Get())
        engine::Templates::Instantiate(Template_TestGetCard, parent);
}

void World_Test::ClickButtonGetEquip() {
    // Copied first: each grant may open a prompt, and the table never changes meanwhile anyway.
    std::vector<int> usable;
    for (const EquipData& row : DataManager::EquipData_Manager().equipDataList)
        if (row.isUse) usable.push_back(row.index);
    for (int index : usable)
        DataManager::playerData.AddHaveEquip(index);
}

void World_Test::ClickTestSetting() {
    // A departure from the main scene gives game time back (the look at the world stops it).
    engine::Time::SetScale(1);
    engine::SceneManager::Load(ShellSceneNames::TestSetting);
}
