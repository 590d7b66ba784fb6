/*
 * Lets a developer pick an enemy group or a single enemy by INDEX and fight it. The chosen numbers
 * are kept in the two labels, not in fields: the plus and minus clicks step them through DevNumber
 * and the start clicks read them back. A start checks the number against its data table, sets up
 * the battle characters, starts the battle and closes the window.
 */
#include "game/shell/BattleTestWindow.h"

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "game/battle/BattleInit_Manager.h"
#include "game/battle/Battle_Manager.h"
#include "game/common/WorldHooks.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyData_Manager.h"
#include "game/data/EnemyGroupData_Manager.h"
#include "game/shell/DevNumber.h"

void BattleTestWindow::OnStart() {
    GetTransform().localPosition = engine::Vec3::Zero();
    GetTransform().localScale = engine::Vec3::One();
    WorldHooks::blockTileClick(ClickBlocker, true);
}

void BattleTestWindow::ClickPlus_Group() {
    DevNumber::Step(label_Group.Get(), 1);
}
void BattleTestWindow::ClickMinus_Group() {
    DevNumber::Step(label_Group.Get(), -1);
}
void BattleTestWindow::ClickPlus_Enemy() {
    DevNumber::Step(label_Enemy.Get(), 1);
}
void BattleTestWindow::ClickMinus_Enemy() {
    DevNumber::Step(label_Enemy.Get(), -1);
}

void BattleTestWindow::ClickBattleStart() {
    int group = DevNumber::Read(label_Group.Get());
    const auto& groups = DataManager::EnemyGroupData_Manager().Dic_EnemeyGroupDataIndex;
    // An INDEX without a group leaves before the battle is touched, so the window stays open for
    // another number.
    if (groups.find(group) == groups.end()) return;
    Battle_Manager* battle = Battle_Manager::instance.Get();
    if (!battle) {
        engine::Log::Warning("BattleTestWindow: no battle to start");
        return;
    }
    // Set ahead of the setup and the start, so both run with the battle already marked as a test.
    battle->isTestBattle = true;
    BattleInit_Manager::InitBattleCharacter(group);
    battle->BattleStart();
    ClickClose();
}

void BattleTestWindow::ClickBattleSingle() {
    int enemy = DevNumber::Read(label_Enemy.Get());
    if (!DataManager::EnemyData_Manager().GetEnemyData(enemy)) return;
    Battle_Manager* battle = Battle_Manager::instance.Get();
    if (!battle) {
        engine::Log::Warning("BattleTestWindow: no battle to start");
        return;
    }
    battle->isTestBattle = true;
    BattleInit_Manager::InitBattleSingleCharacter(enemy);
    battle->BattleStart();
    ClickClose();
}

// Releases the block under the same key OnStart took it with, then switches the object off without
// destroying it.
void BattleTestWindow::ClickClose() {
    WorldHooks::blockTileClick(ClickBlocker, false);
    GetObject().SetActive(false);
}
