#include "game/battle/BattleActions.h"

#include <algorithm>
#include <cmath>

#include "game/battle/ActionUtil.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/ActionTypes.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyCardData_Manager.h"
#include "game/data/EnemyData_Manager.h"
#include "game/data/EnemyPhaseData_Manager.h"
#include "game/data/EquipData_Manager.h"
#include "game/data/PlayerData.h"
#include "game/data/PowerData_Manager.h"
#include "game/data/SystemConst.h"

using ActionTypes::Names;
using KelmDefine::TargetType;

namespace {

int Const(std::string_view name, int otherwise) {
    const SystemConst& consts = DataManager::systemConst();
    auto it = consts.Dic_Index.find(name);
    return it == consts.Dic_Index.end() ? otherwise : consts.constList[it->second];
}

} // namespace

BattleActions::BattleActions(const std::vector<int>& deckCards, const std::array<int, 3>& enemies) {
    const ActionData_Manager& actionRows = DataManager::ActionData_Manager();
    const auto& cards = DataManager::CardData_Manager();
    std::vector<int> cardsSeen;
    auto addCard = [&](int c) {
        if (!cards.Dic_CardDataIndex.count(c) ||
            std::find(cardsSeen.begin(), cardsSeen.end(), c) != cardsSeen.end())
            return;
        cardsSeen.push_back(c);
        const CardData& card = cards.GetCardData(c);
        lists_.push_back({{card.action.begin(), card.action.end()}, Runners::One, card.isSeal ? 1 : 0});
        for (int a : {card.sealAction, card.discardAction, card.drawAction})
            if (a > 0) lists_.push_back({{a}, Runners::One});
    };
    for (int c : deckCards)
        addCard(c);

    // The battle's opening plays the hero's equipment and every stat and power card owned, each a
    // moment after the one before: their effects all play out together, as one list.
    List opening{{}, Runners::One};
    auto open = [&opening, &cards](int c) {
        if (!cards.Dic_CardDataIndex.count(c)) return;
        const CardData& card = cards.GetCardData(c);
        opening.actions.insert(opening.actions.end(), card.action.begin(), card.action.end());
    };
    const PlayerData& run = DataManager::playerData;
    if (!run.HaveCharacterList.empty())
        for (int have : run.HaveCharacterList[0].equipHaveIndex)
            if (const PlayerData::HaveEquip* item = have > 0 ? run.FindHaveEquip(have) : nullptr)
                if (const auto& equips = DataManager::EquipData_Manager();
                    equips.Dic_EquipDataIndex.count(item->equipDataIndex))
                    open(equips.GetEquipData(item->equipDataIndex).cardDataIndex);
    for (const PlayerData::HaveCard& have : run.HaveCardList) {
        const int c = have.battleCard.cardDataIndex;
        if (!cards.Dic_CardDataIndex.count(c)) continue;
        const CardData& card = cards.GetCardData(c);
        if (!card.isUnuse &&
            (card.cardType == KelmDefine::CardType::Stat || card.cardType == KelmDefine::CardType::Power))
            open(c);
    }
    if (!opening.actions.empty()) lists_.push_back(std::move(opening));

    const auto& enemyRows = DataManager::EnemyData_Manager();
    const auto& enemyCards = DataManager::EnemyCardData_Manager();
    const auto& phases = DataManager::EnemyPhaseData_Manager();
    bool summons = false;
    std::vector<int> enemyQueue(enemies.begin(), enemies.end());
    std::vector<int> enemiesSeen;
    std::vector<int> enemyCardsSeen;
    auto addEnemyCard = [&](int c) {
        if (c <= 0 || !enemyCards.Dic_EnemyCardDataIndex.count(c) ||
            std::find(enemyCardsSeen.begin(), enemyCardsSeen.end(), c) != enemyCardsSeen.end())
            return;
        enemyCardsSeen.push_back(c);
        const auto& card = enemyCards.GetEnemyCardData(c);
        lists_.push_back({{card.action.begin(), card.action.end()}, Runners::One});
        for (int a : card.action) {
            // A summoned enemy's cards are the battle's too.
            const ActionData* row = actionRows.GetActionData(a);
            if (row && ActionTypes::Of(row->actionType).names == Names::Enemy) {
                summons = true;
                enemyQueue.push_back(row->value[0]);
            }
        }
    };
    while (!enemyQueue.empty()) {
        const int e = enemyQueue.back();
        enemyQueue.pop_back();
        if (e <= 0 || std::find(enemiesSeen.begin(), enemiesSeen.end(), e) != enemiesSeen.end()) continue;
        enemiesSeen.push_back(e);
        const EnemyData* enemy = enemyRows.GetEnemyData(e);
        if (!enemy) continue;
        // Every enemy runs its type's action as it enters (the powers of its kind), the group's at once.
        if (actionRows.GetActionData(BattleCharacter::EnemyTypeAction(*enemy)))
            lists_.push_back({{BattleCharacter::EnemyTypeAction(*enemy)}, Runners::Enemies});
        // Every phase an enemy can enter is in its list (a phase condition names a position in it).
        for (const int p : enemy->phaseList) {
            if (!phases.Dic_EnemyPhaseDataIndex.count(p)) continue;
            const EnemyPhaseData& phase = phases.GetEnemyPhaseData(p);
            lists_.push_back({phase.startActionList, Runners::Enemies});
            addEnemyCard(phase.firstCardIndex);
            for (const auto& use : phase.priorityEnemyCardIndexList)
                addEnemyCard(use.enemyCardIndex);
            for (const auto& use : phase.enemyCardIndexList)
                addEnemyCard(use.enemyCardIndex);
            for (const auto& use : phase.turnUseCardList)
                addEnemyCard(use.enemyCardIndex);
        }
    }

    // The powers those lists give and the cards they make, and what those give and make in turn.
    const auto& powers = DataManager::PowerData_Manager();
    std::vector<int> powersSeen;
    for (size_t i = 0; i < lists_.size(); ++i) {
        for (size_t k = 0; k < lists_[i].actions.size(); ++k) {
            const ActionData* row = actionRows.GetActionData(lists_[i].actions[k]);
            if (!row) continue;
            const Names names = ActionTypes::Of(row->actionType).names;
            if (names == Names::Card && cards.Dic_CardDataIndex.count(row->value[0])) {
                const int c = row->value[0];
                const int n = std::max(row->value[1], 1);
                auto it =
                    std::find_if(made_.begin(), made_.end(), [c](const auto& e) { return e.first == c; });
                if (it == made_.end())
                    made_.emplace_back(c, n);
                else
                    it->second = std::max(it->second, n);
                addCard(c); // grows lists_: nothing of lists_[i] is held past here
                continue;
            }
            if (names != Names::GivenPower) continue;
            const int p = row->value[0];
            if (!powers.Dic_PowerDataIndex.count(p) ||
                std::find(powersSeen.begin(), powersSeen.end(), p) != powersSeen.end())
                continue;
            powersSeen.push_back(p);
            const auto& power = powers.GetPowerData(p);
            lists_.push_back({{power.action.begin(), power.action.end()}, Runners::Fighters});
        }
    }

    int inGroup = 0;
    for (int e : enemies)
        if (e > 0) ++inGroup;
    if (summons) inGroup = static_cast<int>(enemies.size());
    enemies_ = std::max(inGroup, 1);
    heroes_ = std::clamp(static_cast<int>(run.HaveCharacterList.size()), 1,
                         BattleCharacter_Manager::PlayerSlotCount);
    turnMana_ = Const("DefaultMana", 0);
    handSize_ = Const("MaxHandCardCount", 1);
}

int BattleActions::Reach(const ActionData& row) const {
    switch (row.targetType) {
    case TargetType::AllEnemy:
        return enemies_;
    case TargetType::AllOtherCharacter:
        return std::max(enemies_ - 1, 1);
    case TargetType::Player:
        return heroes_;
    default:
        return 1;
    }
}

int BattleActions::Together(Runners runners) const {
    switch (runners) {
    case Runners::Enemies:
        return enemies_;
    case Runners::Fighters:
        return enemies_ + heroes_;
    case Runners::One:
        break;
    }
    return 1;
}

int BattleActions::Shows(const ActionData& row, float life) const {
    // Each run waits its effects' delays before the next may start.
    const float spacing = row.targetFxDelay + (row.isAnimation ? row.activeFxDelay + row.actionFxDelay : 0.f);
    const int perLife = spacing > 0 ? static_cast<int>(std::ceil(life / spacing)) : 0;
    // A hit count that the battle decides is taken at a turn's mana where the mana spent decides
    // it, and where nothing bounds it at the most one life can hold.
    int hits = 0;
    if (!ActionUtil::HitsByMethod(row))
        hits = ActionUtil::Hits(row, 0);
    else if (row.methodType == KelmDefine::MethodType::ThisCardUseMana)
        hits = ActionUtil::Hits(row, row.methodValue * turnMana_);
    else
        hits = perLife > 0 ? perLife : ActionUtil::Hits(row, row.methodValue);
    hits = std::max(hits, 1);
    return perLife > 0 ? std::min(hits, perLife) : hits;
}

std::vector<std::pair<std::string, int>> BattleActions::Effects(float life,
                                                                std::string_view sealEffect) const {
    // Per effect, in the order first met: the most one list shows within an effect's life, and the
    // most shown at once by the fighters that may run that list together.
    struct Need {
        std::string name;
        int oneList = 0;
        int together = 0;
    };
    std::vector<Need> needs;
    std::vector<std::pair<std::string_view, int>> inList;
    for (const List& list : lists_) {
        inList.clear();
        auto add = [&inList](std::string_view name, int n) {
            if (name.empty() || name == "0" || n <= 0) return;
            auto it =
                std::find_if(inList.begin(), inList.end(), [name](const auto& e) { return e.first == name; });
            if (it == inList.end())
                inList.emplace_back(name, n);
            else
                it->second += n;
        };
        add(sealEffect, list.seals);
        for (int a : list.actions) {
            const ActionData* row = DataManager::ActionData_Manager().GetActionData(a);
            if (!row) continue;
            switch (ActionTypes::Of(row->actionType).seals) {
            case ActionTypes::Seals::ItsCard:
                add(sealEffect, 1);
                break;
            case ActionTypes::Seals::UpToAHand:
                add(sealEffect, handSize_);
                break;
            case ActionTypes::Seals::Nothing:
                break;
            }
            const int shows = Shows(*row, life);
            // The target's effect plays on every fighter hit; the others once on the actor or the
            // field, with the action's animation.
            add(row->targetFX, shows * Reach(*row));
            if (row->isAnimation)
                for (const std::string* name : {&row->activeFX, &row->actionFX, &row->worldFX})
                    add(*name, shows);
        }
        for (const auto& shown : inList) {
            auto it = std::find_if(needs.begin(), needs.end(),
                                   [&shown](const Need& e) { return e.name == shown.first; });
            if (it == needs.end()) it = needs.insert(needs.end(), Need{std::string(shown.first)});
            it->oneList = std::max(it->oneList, shown.second);
            it->together = std::max(it->together, shown.second * Together(list.runners));
        }
    }
    // The effects of the list before still play out (an effect lives longer than a list takes)
    // when the next list shows its own.
    std::vector<std::pair<std::string, int>> out;
    out.reserve(needs.size());
    for (const Need& n : needs)
        out.emplace_back(n.name, n.together + n.oneList);
    return out;
}

int BattleActions::Numbers(float life) const {
    // As with the effects: the most one list shows within a number's life, and the most shown at
    // once by the fighters that may run it together; the list before still shows its own.
    int oneList = 0;
    int together = 0;
    for (const List& list : lists_) {
        int n = 0;
        for (int a : list.actions) {
            const ActionData* row = DataManager::ActionData_Manager().GetActionData(a);
            if (row && ActionTypes::Of(row->actionType).number) n += Shows(*row, life) * Reach(*row);
        }
        oneList = std::max(oneList, n);
        together = std::max(together, n * Together(list.runners));
    }
    return together + oneList;
}

int BattleActions::PowerIcons() const {
    // A fighter shows one icon a power it holds, and a power outlasts the turn that gave it: over
    // a battle any fighter may come to hold any power the actions give (a one-target power put on
    // one enemy after another), so each may be up once on every fighter.
    std::vector<int> powers;
    for (const List& list : lists_) {
        for (int a : list.actions) {
            const ActionData* row = DataManager::ActionData_Manager().GetActionData(a);
            if (row && ActionTypes::Of(row->actionType).names == Names::GivenPower &&
                std::find(powers.begin(), powers.end(), row->value[0]) == powers.end())
                powers.push_back(row->value[0]);
        }
    }
    return static_cast<int>(powers.size()) * Together(Runners::Fighters);
}
