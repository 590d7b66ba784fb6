#include "game/battle_ui/BattleFX_Manager.h"

#include "game/battle_ui/FighterViews.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/battle_ui/BattleFX.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyCardData_Manager.h"
#include "game/data/EnemyData_Manager.h"
#include "game/data/EnemyPhaseData_Manager.h"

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
    std::unordered_set<std::string> missing;
    for (const ActionData& row : DataManager::ActionData_Manager().actionDataList) {
        for (const std::string* name : {&row.activeFX, &row.actionFX, &row.targetFX, &row.worldFX}) {
            if (name->empty() || *name == "0" || listed.count(*name) || missing.count(*name)) continue;
            std::string path = std::string(ActionFXFolder) + *name;
            if (!engine::Templates::Exists(path)) {
                missing.insert(*name);
                engine::Log::Warning("battle effect \"" + path + "\" (action " + std::to_string(row.index) +
                                     ") does not exist; it is not shown");
                continue;
            }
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

std::vector<int> BattleFX_Manager::BattleActions(const std::vector<int>& deckCards,
                                                 const std::array<int, 3>& enemies) {
    std::vector<int> actions;
    auto addAction = [&actions](int a) {
        if (a > 0 && std::find(actions.begin(), actions.end(), a) == actions.end()) actions.push_back(a);
    };
    auto addCard = [&addAction](const CardBaseData& card) {
        for (int a : card.action)
            addAction(a);
    };
    const auto& cards = DataManager::CardData_Manager();
    for (int c : deckCards)
        if (cards.Dic_CardDataIndex.count(c)) addCard(cards.GetCardData(c));

    const auto& enemyRows = DataManager::EnemyData_Manager();
    const auto& enemyCards = DataManager::EnemyCardData_Manager();
    const auto& phases = DataManager::EnemyPhaseData_Manager();
    const ActionData_Manager& actionRows = DataManager::ActionData_Manager();
    std::vector<int> enemyQueue(enemies.begin(), enemies.end());
    std::vector<int> enemiesSeen;
    auto addEnemyCard = [&](int c) {
        if (c <= 0 || !enemyCards.Dic_EnemyCardDataIndex.count(c)) return;
        for (int a : enemyCards.GetEnemyCardData(c).action) {
            addAction(a);
            // A summoned enemy's cards are the battle's too.
            const ActionData* row = actionRows.GetActionData(a);
            if (row && row->actionType == KelmDefine::ActionType::Spawn) enemyQueue.push_back(row->value[0]);
        }
    };
    while (!enemyQueue.empty()) {
        const int e = enemyQueue.back();
        enemyQueue.pop_back();
        if (e <= 0 || std::find(enemiesSeen.begin(), enemiesSeen.end(), e) != enemiesSeen.end()) continue;
        enemiesSeen.push_back(e);
        const EnemyData* enemy = enemyRows.GetEnemyData(e);
        if (!enemy) continue;
        // Every phase an enemy can enter is in its list (a phase condition names a position in it).
        for (const int p : enemy->phaseList) {
            if (!phases.Dic_EnemyPhaseDataIndex.count(p)) continue;
            const EnemyPhaseData& phase = phases.GetEnemyPhaseData(p);
            for (int a : phase.startActionList)
                addAction(a);
            addEnemyCard(phase.firstCardIndex);
            for (const auto& use : phase.priorityEnemyCardIndexList)
                addEnemyCard(use.enemyCardIndex);
            for (const auto& use : phase.enemyCardIndexList)
                addEnemyCard(use.enemyCardIndex);
            for (const auto& use : phase.turnUseCardList)
                addEnemyCard(use.enemyCardIndex);
        }
    }
    return actions;
}

void BattleFX_Manager::WarmBattle(const std::vector<int>& deckCards, const std::array<int, 3>& enemies,
                                  int count) {
    std::vector<std::pair<int, int>> wanted;
    for (int a : BattleActions(deckCards, enemies)) {
        const ActionData* row = DataManager::ActionData_Manager().GetActionData(a);
        if (!row) continue;
        for (const std::string* name : {&row->activeFX, &row->actionFX, &row->targetFX, &row->worldFX}) {
            auto it = Dic_Index.find(*name);
            if (it == Dic_Index.end() || std::any_of(wanted.begin(), wanted.end(),
                                                     [&it](const auto& w) { return w.first == it->second; }))
                continue;
            wanted.emplace_back(it->second, count);
        }
    }
    if (!wanted.empty()) StartRoutine(PoolObjectManager::WarmUp(std::move(wanted)));
}

void BattleFX_Manager::OnDestroy() {
    if (instance.Get() != this) return;
    // Let go at once: the managers of one subtree are told before any of them is freed.
    instance = nullptr;
    FighterViews::EmptyUnlessHeld(this);
}
