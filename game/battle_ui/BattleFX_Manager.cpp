/*
 * Keeps the pools of battle effects and hands effects out by name. On creation it adds the effects
 * named by the action table to the scene's list and then builds the pools, so a name must be in
 * the list by then to be found later. Take and the warm-up calls go from a name to a pool number
 * through Dic_Index and do nothing for a name it lacks.
 */
#include "game/battle_ui/BattleFX_Manager.h"

#include "game/battle_ui/FighterViews.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/battle/BattleActions.h"
#include "game/battle_ui/BattleFX.h"
#include "game/battle_ui/BattleTemplates.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/DataManager.h"

// The first manager alive becomes the shared instance and fills FighterViews; a later one leaves
// both alone but still builds its own pools.
void BattleFX_Manager::OnCreate() {
    if (!instance) {
        instance = this;
        FighterViews::Fill();
    }
    AddObject();
}

void BattleFX_Manager::AddObject() {
    std::unordered_set<std::string> listed;
    for (const auto& path : ObjectList)
        listed.insert(TemplateName(path));
    // Remembers names without a template, so an effect used by many rows is looked up and logged
    // once.
    std::unordered_set<std::string> missing;
    for (const ActionData& row : DataManager::ActionData_Manager().actionDataList) {
        for (const std::string* name : {&row.activeFX, &row.actionFX, &row.targetFX, &row.worldFX}) {
            // An empty name and "0" both mean that the row has no effect in that column.
            if (name->empty() || *name == "0" || listed.count(*name) || missing.count(*name)) continue;
            std::string path = std::string(ActionFXFolder) + *name;
            if (!engine::Templates::Exists(path)) {
                missing.insert(*name);
                engine::Log::Warning("battle effect \"" + path + "\" (action " + std::to_string(row.index) +
                                     ") does not exist; it is not shown");
                continue;
            }
            // Appending leaves the scene's entries at the front, which keeps the PoolSlot numbers
            // valid.
            ObjectList.push_back(path);
            listed.insert(*name);
        }
    }
    MakePool();
}

BattleFX* BattleFX_Manager::Take(std::string_view name) {
    auto it = Dic_Index.find(std::string(name));
    if (it == Dic_Index.end()) return nullptr;
    engine::Object* o = PopObject(it->second);
    return o ? o->GetComponent<BattleFX>() : nullptr;
}

void BattleFX_Manager::WarmUp(std::string_view name, int count) {
    auto it = Dic_Index.find(std::string(name));
    if (it != Dic_Index.end()) StartRoutine(PoolObjectManager::WarmUp({{it->second, count}}));
}

std::vector<std::pair<std::string, int>> BattleFX_Manager::BattleEffects(const BattleActions& battle) {
    return battle.Effects(BattleFX::LifeSeconds, TemplateName(BattleTemplates::FXCardSeal));
}

void BattleFX_Manager::WarmBattle(const BattleActions& battle, int count) {
    std::vector<std::pair<int, int>> wanted;
    for (const auto& [name, copies] : BattleEffects(battle)) {
        auto it = Dic_Index.find(name);
        // The larger number wins: 3 copies that may overlap with a count of 2 warms 3.
        if (it != Dic_Index.end()) wanted.emplace_back(it->second, std::max(copies, count));
    }
    if (!wanted.empty()) StartRoutine(PoolObjectManager::WarmUp(std::move(wanted)));
}

void BattleFX_Manager::OnDestroy() {
    // A manager that never became the instance must not clear the one in use.
    if (instance.Get() != this) return;
    // Let go at once: the managers of one subtree are told before any of them is freed.
    instance = nullptr;
    FighterViews::EmptyUnlessHeld(this);
}
