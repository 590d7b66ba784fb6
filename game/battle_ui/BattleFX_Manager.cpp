#include "game/battle_ui/BattleFX_Manager.h"

#include "game/battle_ui/FighterViews.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle_ui/BattleFX.h"
#include "game/battle_ui/BattleTemplates.h"
#include "game/battle_ui/UI_DamageHUD.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyCardData_Manager.h"
#include "game/data/EnemyData_Manager.h"
#include "game/data/EnemyPhaseData_Manager.h"
#include "game/data/EquipData_Manager.h"
#include "game/data/PlayerData.h"
#include "game/data/PowerData_Manager.h"
#include "game/data/SystemConst.h"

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

namespace {

using KelmDefine::ActionType;
using KelmDefine::TargetType;

// Who may run one of the battle's action lists at the same moment.
enum class Runners {
    One,      // a card played, an enemy's card in its turn: one fighter, one list at a time
    Enemies,  // a phase's start: every enemy enters its phase at once
    Fighters, // a power: it fires on every fighter that holds it, at once
};

struct ActionList {
    std::vector<int> actions;
    Runners runners;
    // Cards the list sends to the sealed pile at once, each with the sealing effect.
    int seals = 0;
};

// The action lists a battle may run: the deck's cards, every card and phase start of the enemies
// (all their phases, and the enemies they summon) and the action of each enemy's type, the powers
// any of these give and the cards they make (and what those run in turn). `summons` is set when an
// enemy can summon another; `made` gets each card row an action makes inside the battle, with the
// most one action makes at once.
std::vector<ActionList> BattleLists(const std::vector<int>& deckCards, const std::array<int, 3>& enemies,
                                    bool& summons, std::vector<std::pair<int, int>>* made = nullptr) {
    summons = false;
    std::vector<ActionList> lists;
    const ActionData_Manager& actionRows = DataManager::ActionData_Manager();
    const auto& cards = DataManager::CardData_Manager();
    std::vector<int> cardsSeen;
    auto addCard = [&](int c) {
        if (!cards.Dic_CardDataIndex.count(c) ||
            std::find(cardsSeen.begin(), cardsSeen.end(), c) != cardsSeen.end())
            return;
        cardsSeen.push_back(c);
        const CardData& card = cards.GetCardData(c);
        lists.push_back({{card.action.begin(), card.action.end()}, Runners::One, card.isSeal ? 1 : 0});
        for (int a : {card.sealAction, card.discardAction, card.drawAction})
            if (a > 0) lists.push_back({{a}, Runners::One});
    };
    for (int c : deckCards)
        addCard(c);

    // The battle's opening plays the hero's equipment and every stat and power card owned, each a
    // moment after the one before: their effects all play out together, as one list.
    ActionList opening{{}, Runners::One};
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
    if (!opening.actions.empty()) lists.push_back(std::move(opening));

    const auto& enemyRows = DataManager::EnemyData_Manager();
    const auto& enemyCards = DataManager::EnemyCardData_Manager();
    const auto& phases = DataManager::EnemyPhaseData_Manager();
    std::vector<int> enemyQueue(enemies.begin(), enemies.end());
    std::vector<int> enemiesSeen;
    std::vector<int> enemyCardsSeen;
    auto addEnemyCard = [&](int c) {
        if (c <= 0 || !enemyCards.Dic_EnemyCardDataIndex.count(c) ||
            std::find(enemyCardsSeen.begin(), enemyCardsSeen.end(), c) != enemyCardsSeen.end())
            return;
        enemyCardsSeen.push_back(c);
        const auto& card = enemyCards.GetEnemyCardData(c);
        lists.push_back({{card.action.begin(), card.action.end()}, Runners::One});
        for (int a : card.action) {
            // A summoned enemy's cards are the battle's too.
            const ActionData* row = actionRows.GetActionData(a);
            if (row && row->actionType == ActionType::Spawn) {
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
            lists.push_back({{BattleCharacter::EnemyTypeAction(*enemy)}, Runners::Enemies});
        // Every phase an enemy can enter is in its list (a phase condition names a position in it).
        for (const int p : enemy->phaseList) {
            if (!phases.Dic_EnemyPhaseDataIndex.count(p)) continue;
            const EnemyPhaseData& phase = phases.GetEnemyPhaseData(p);
            lists.push_back({phase.startActionList, Runners::Enemies});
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
    for (size_t i = 0; i < lists.size(); ++i) {
        for (size_t k = 0; k < lists[i].actions.size(); ++k) {
            const ActionData* row = actionRows.GetActionData(lists[i].actions[k]);
            if (row && row->actionType == ActionType::AddCard &&
                cards.Dic_CardDataIndex.count(row->value[0])) {
                if (made) {
                    const int c = row->value[0];
                    const int n = std::max(row->value[1], 1);
                    auto it =
                        std::find_if(made->begin(), made->end(), [c](const auto& e) { return e.first == c; });
                    if (it == made->end())
                        made->emplace_back(c, n);
                    else
                        it->second = std::max(it->second, n);
                }
                addCard(row->value[0]); // grows lists: nothing of lists[i] is held past here
                continue;
            }
            if (!row || row->actionType != ActionType::Power) continue;
            const int p = row->value[0];
            if (!powers.Dic_PowerDataIndex.count(p) ||
                std::find(powersSeen.begin(), powersSeen.end(), p) != powersSeen.end())
                continue;
            powersSeen.push_back(p);
            const auto& power = powers.GetPowerData(p);
            lists.push_back({{power.action.begin(), power.action.end()}, Runners::Fighters});
        }
    }
    return lists;
}

// How often one run of the action shows its effects: an attack repeats once per hit. A hit count
// that the battle decides (the mana spent, the cards in hand) is taken at a turn's mana or, where
// nothing bounds it, at the most one effect's life (`life` seconds) can hold.
int Shows(const ActionData& row, int turnMana, float life = BattleFX::LifeSeconds) {
    // Each run waits its effects' delays before the next may start.
    const float spacing = row.targetFxDelay + (row.isAnimation ? row.activeFxDelay + row.actionFxDelay : 0.f);
    const int perLife = spacing > 0 ? static_cast<int>(std::ceil(life / spacing)) : 0;
    int hits = 1;
    const bool repeats = row.actionType == ActionType::Attack || row.actionType == ActionType::AttackFix ||
                         row.actionType == ActionType::AttackPure;
    if (repeats && row.methodType != KelmDefine::MethodType::None && row.methodTarget == 1) {
        if (row.methodType == KelmDefine::MethodType::ThisCardUseMana)
            hits = row.value[1] + row.methodValue * turnMana;
        else
            hits = perLife > 0 ? perLife : row.value[1] + row.methodValue;
    } else if (row.actionType == ActionType::Attack) {
        hits = row.value[1];
    }
    hits = std::max(hits, 1);
    return perLife > 0 ? std::min(hits, perLife) : hits;
}

// The fighters of a battle, for how many an action reaches and how many run a list at once.
struct Field {
    int enemies = 1; // the group's enemies (summons fill the front row)
    int heroes = 1;  // the run's heroes
    int turnMana = 0;

    Field(const std::array<int, 3>& group, bool summons) {
        int n = 0;
        for (int e : group)
            if (e > 0) ++n;
        if (summons) n = static_cast<int>(group.size());
        enemies = std::max(n, 1);
        heroes = std::clamp(static_cast<int>(DataManager::playerData.HaveCharacterList.size()), 1,
                            BattleCharacter_Manager::PlayerSlotCount);
        const SystemConst& consts = DataManager::systemConst();
        auto mana = consts.Dic_Index.find(std::string_view("DefaultMana"));
        turnMana = mana == consts.Dic_Index.end() ? 0 : consts.constList[mana->second];
    }
    int Reach(const ActionData& row) const {
        switch (row.targetType) {
        case TargetType::AllEnemy:
            return enemies;
        case TargetType::AllOtherCharacter:
            return std::max(enemies - 1, 1);
        case TargetType::Player:
            return heroes;
        default:
            return 1;
        }
    }
    int Together(Runners r) const {
        switch (r) {
        case Runners::Enemies:
            return enemies;
        case Runners::Fighters:
            return enemies + heroes;
        case Runners::One:
            break;
        }
        return 1;
    }
};

// Whether a run of the action puts a number over each fighter it reaches: the damage dealt (or
// the guard text), or the healing.
bool ShowsNumber(ActionType type) {
    switch (type) {
    case ActionType::Attack:
    case ActionType::AttackByArmor:
    case ActionType::AttackFix:
    case ActionType::AttackPure:
    case ActionType::SelfDestruct:
    case ActionType::SetHP:
    case ActionType::SetHPRate:
    case ActionType::Heal:
    case ActionType::MaxHP:
        return true;
    default:
        return false;
    }
}

} // namespace

std::vector<std::pair<std::string, int>> BattleFX_Manager::BattleEffects(const std::vector<int>& deckCards,
                                                                         const std::array<int, 3>& enemies) {
    bool summons = false;
    const std::vector<ActionList> lists = BattleLists(deckCards, enemies, summons);
    const Field field(enemies, summons);
    const int turnMana = field.turnMana;
    auto reach = [&field](const ActionData& row) { return field.Reach(row); };
    auto runners = [&field](Runners r) { return field.Together(r); };
    const std::string sealFX = TemplateName(BattleTemplates::FXCardSeal);
    const SystemConst& consts = DataManager::systemConst();
    auto hand = consts.Dic_Index.find(std::string_view("MaxHandCardCount"));
    const int handSize = hand == consts.Dic_Index.end() ? 1 : consts.constList[hand->second];

    // Per effect, in the order first met: the most one list shows within an effect's life, and the
    // most shown at once by the fighters that may run that list together.
    struct Need {
        std::string name;
        int oneList = 0;
        int together = 0;
    };
    std::vector<Need> needs;
    std::vector<std::pair<std::string, int>> inList;
    for (const ActionList& list : lists) {
        inList.clear();
        auto add = [&inList](const std::string& name, int n) {
            if (name.empty() || name == "0" || n <= 0) return;
            auto it = std::find_if(inList.begin(), inList.end(),
                                   [&name](const auto& e) { return e.first == name; });
            if (it == inList.end())
                inList.emplace_back(name, n);
            else
                it->second += n;
        };
        add(sealFX, list.seals);
        for (int a : list.actions) {
            const ActionData* row = DataManager::ActionData_Manager().GetActionData(a);
            if (!row) continue;
            // A card marked to be sealed goes there when played; a seal sends what it picks, up to
            // a whole hand.
            if (row->actionType == ActionType::SetSeal) add(sealFX, 1);
            if (row->actionType == ActionType::SealCard) add(sealFX, handSize);
            const int shows = Shows(*row, turnMana);
            // The target's effect plays on every fighter hit; the others once on the actor or the
            // field, with the action's animation.
            add(row->targetFX, shows * reach(*row));
            if (row->isAnimation)
                for (const std::string* name : {&row->activeFX, &row->actionFX, &row->worldFX})
                    add(*name, shows);
        }
        for (const auto& [listName, n] : inList) {
            const std::string& name = listName; // a lambda cannot capture a structured binding in C++20
            auto it =
                std::find_if(needs.begin(), needs.end(), [&name](const Need& e) { return e.name == name; });
            if (it == needs.end()) it = needs.insert(needs.end(), Need{name});
            it->oneList = std::max(it->oneList, n);
            it->together = std::max(it->together, n * runners(list.runners));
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

std::vector<std::pair<int, int>> BattleFX_Manager::BattleNewCards(const std::vector<int>& deckCards,
                                                                  const std::array<int, 3>& enemies) {
    bool summons = false;
    std::vector<std::pair<int, int>> made;
    (void)BattleLists(deckCards, enemies, summons, &made);
    return made;
}

int BattleFX_Manager::BattleDamageNumbers(const std::vector<int>& deckCards,
                                          const std::array<int, 3>& enemies) {
    bool summons = false;
    const std::vector<ActionList> lists = BattleLists(deckCards, enemies, summons);
    const Field field(enemies, summons);
    // As with the effects: the most one list shows within a number's life, and the most shown at
    // once by the fighters that may run it together; the list before still shows its own.
    int oneList = 0;
    int together = 0;
    for (const ActionList& list : lists) {
        int n = 0;
        for (int a : list.actions) {
            const ActionData* row = DataManager::ActionData_Manager().GetActionData(a);
            if (row && ShowsNumber(row->actionType))
                n += Shows(*row, field.turnMana, UI_DamageHUD::LifeSeconds) * field.Reach(*row);
        }
        oneList = std::max(oneList, n);
        together = std::max(together, n * field.Together(list.runners));
    }
    return together + oneList;
}

int BattleFX_Manager::BattlePowerIcons(const std::vector<int>& deckCards, const std::array<int, 3>& enemies) {
    bool summons = false;
    const std::vector<ActionList> lists = BattleLists(deckCards, enemies, summons);
    const Field field(enemies, summons);
    // A fighter shows one icon a power it holds, and a power outlasts the turn that gave it: over
    // a battle any fighter may come to hold any power the battle's actions give (a one-target
    // power put on one enemy after another), so each may be up once on every fighter.
    std::vector<int> powers;
    for (const ActionList& list : lists) {
        for (int a : list.actions) {
            const ActionData* row = DataManager::ActionData_Manager().GetActionData(a);
            if (row && row->actionType == ActionType::Power &&
                std::find(powers.begin(), powers.end(), row->value[0]) == powers.end())
                powers.push_back(row->value[0]);
        }
    }
    return static_cast<int>(powers.size()) * field.Together(Runners::Fighters);
}

void BattleFX_Manager::WarmBattle(const std::vector<int>& deckCards, const std::array<int, 3>& enemies,
                                  int count) {
    std::vector<std::pair<int, int>> wanted;
    for (const auto& [name, copies] : BattleEffects(deckCards, enemies)) {
        auto it = Dic_Index.find(name);
        if (it != Dic_Index.end()) wanted.emplace_back(it->second, std::max(copies, count));
    }
    if (!wanted.empty()) StartRoutine(PoolObjectManager::WarmUp(std::move(wanted)));
}

void BattleFX_Manager::OnDestroy() {
    if (instance.Get() != this) return;
    // Let go at once: the managers of one subtree are told before any of them is freed.
    instance = nullptr;
    FighterViews::EmptyUnlessHeld(this);
}
