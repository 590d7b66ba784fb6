// Content lint: enemies, their phases and the intents their cards show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/EnemyData_Manager.h"
#include "game/data/EnemyPhaseData_Manager.h"
#include "tests/game/content_lint_fixture.h"

using namespace KelmDefine;

namespace {

// Lints the loaded enemy tables in three passes: each enemy with the phases it names, each phase
// by itself, then each enemy card with its intent icon. IntentOf reduces an action to one intent
// and IconParts expands an icon into the intents it stands for, so the card pass can compare the
// two in both directions. Findings go into one Faults object and do not stop the test, so a single
// run lists them together. The ContentLint fixture builds the tables before the test body reads
// them.
bool IsAttack(ActionType t) {
    return t == ActionType::Attack || t == ActionType::AttackFix || t == ActionType::AttackPure ||
           t == ActionType::AttackByArmor;
}

// What an enemy card's action shows in its intent.
enum class Intent { Attack, Armor, Buff, DeBuff, Run, Stun, Etc };

// The action type decides alone, except for a power, where the target decides between helping and
// hindering. SelfDestruct is joined to the attacks at this point, so IsAttack itself stays limited
// to the four attack types.
Intent IntentOf(const ActionData& a) {
    if (IsAttack(a.actionType) || a.actionType == ActionType::SelfDestruct) return Intent::Attack;
    switch (a.actionType) {
    case ActionType::GetArmor:
    case ActionType::GetArmorByPower:
    case ActionType::ProductArmor:
        return Intent::Armor;
    case ActionType::Heal:
    case ActionType::MaxHP:
        return Intent::Buff;
    case ActionType::Power: {
        // A power on the enemy's own side helps it; on the heroes it hinders them.
        bool ownSide = a.targetType == TargetType::Self || a.targetType == TargetType::OtherCharacter ||
                       a.targetType == TargetType::AllOtherCharacter;
        // A power aimed at Self counts as Buff, while one aimed at SelectCharacter counts as
        // DeBuff, because any target outside the three own-side kinds is taken as the heroes.
        return ownSide ? Intent::Buff : Intent::DeBuff;
    }
    case ActionType::AddCard:
    case ActionType::StealCard:
    case ActionType::MinusManaMax:
    case ActionType::StealMoney:
        return Intent::DeBuff;
    case ActionType::Run:
        return Intent::Run;
    case ActionType::Stun:
        return Intent::Stun;
    default:
        // A type with no case, such as Spawn, ends as Etc, and the Etc icon is the single one that
        // can stand for it.
        return Intent::Etc;
    }
}

// The parts an intent icon promises, in the order its name gives them.
std::vector<Intent> IconParts(ActionIcon icon) {
    switch (icon) {
    case ActionIcon::Buff:
        return {Intent::Buff};
    case ActionIcon::DeBuff:
        return {Intent::DeBuff};
    case ActionIcon::BuffDeBuff:
        return {Intent::Buff, Intent::DeBuff};
    case ActionIcon::Attack:
        return {Intent::Attack};
    case ActionIcon::AttackBuff:
        return {Intent::Attack, Intent::Buff};
    case ActionIcon::AttackDeBuff:
        return {Intent::Attack, Intent::DeBuff};
    case ActionIcon::AttackArmor:
        return {Intent::Attack, Intent::Armor};
    case ActionIcon::Armor:
        return {Intent::Armor};
    case ActionIcon::ArmorBuff:
        return {Intent::Armor, Intent::Buff};
    case ActionIcon::ArmorDeBuff:
        return {Intent::Armor, Intent::DeBuff};
    case ActionIcon::Run:
        return {Intent::Run};
    case ActionIcon::Stun:
        return {Intent::Stun};
    case ActionIcon::Etc:
        return {Intent::Etc};
    }
    // An icon without a case yields no parts. The card pass then cannot find the main intent among
    // them and reports the icon, so a new icon needs a case above.
    return {};
}

} // namespace

TEST_F(ContentLint, EnemiesPhasesAndIntentsHold) {
    Faults f;
    const auto& enemies = DataManager::EnemyData_Manager().enemyDataList;
    const auto& phases = DataManager::EnemyPhaseData_Manager();
    for (size_t i = 0; i < enemies.size(); ++i) {
        const EnemyData& e = enemies[i];
        int row = static_cast<int>(i) + 1;
        std::string key = std::to_string(e.index);
        // The emptiness test comes first, so element 0 is read only when it exists.
        if (e.phaseList.empty() || e.phaseList[0] <= 0)
            f.Add("Enemy", row, key, "PHASE_0", "an enemy starts in its first phase");
        if (e.HP_Min <= 0 || e.HP_Max < e.HP_Min)
            f.Add("Enemy", row, key, "HP_MIN", "hit points out of order");
        if (e.size <= 0) f.Add("Enemy", row, key, "SIZE", "a figure needs a size");
        for (size_t k = 0; k < e.phaseList.size(); ++k) {
            int p = e.phaseList[k];
            // Zero or less marks an unused phase slot, which is legal after the first one.
            if (p <= 0) continue;
            std::string column = "PHASE_" + std::to_string(k);
            // The index is looked up in the dictionary before GetEnemyPhaseData is called, so the
            // checks below work on a phase known to exist.
            if (!phases.Dic_EnemyPhaseDataIndex.count(p)) {
                f.Add("Enemy", row, key, column, "names no phase");
                continue;
            }
            const EnemyPhaseData& ph = phases.GetEnemyPhaseData(p);
            std::string pk = std::to_string(ph.index);
            // The main list must always yield a card (an entry with no repeat or use limit).
            bool always = ph.isUseOrder && !ph.enemyCardIndexList.empty();
            // An entry with isOnce false and repeatMax 0 is enough. One with repeatMax 2 is not,
            // since it can be used up for the moment. A non-empty list used in order passes
            // without such an entry.
            for (const auto& u : ph.enemyCardIndexList)
                always = always || (!u.isOnce && u.repeatMax == 0);
            if (!always)
                f.Add("EnemyPhase", PhaseRow(ph.index), pk, "DATATYPE",
                      "no main entry that can always be chosen");
            for (const auto& c : ph.phaseConditionList) {
                // targetPhase is a position in this enemy's phaseList, not a phase index, which is
                // why the check sits inside the enemy loop. With phaseList {12, 15, 0}, target 1
                // is good, 2 is an empty slot and 3 is out of range. The range tests must precede
                // the indexing.
                if (c.targetPhase < 0 || c.targetPhase >= static_cast<int>(e.phaseList.size()) ||
                    e.phaseList[c.targetPhase] <= 0)
                    f.Add("EnemyPhase", PhaseRow(ph.index), pk, "INTVALUE_0",
                          "the phase switch names no phase of enemy " + key);
            }
        }
    }
    // Every phase row by itself, with its row number.
    for (const EnemyPhaseData& ph : phases.enemyPhaseDataList) {
        std::string pk = std::to_string(ph.index);
        auto cardRef = [&](int card, const char* what) {
            if (!HasEnemyCard(card))
                f.Add("EnemyPhase", PhaseRow(ph.index), pk, "INTVALUE_0",
                      std::string(what) + " names no enemy card");
        };
        for (const auto* list : {&ph.enemyCardIndexList, &ph.priorityEnemyCardIndexList}) {
            for (const auto& u : *list) {
                cardRef(u.enemyCardIndex, "a card entry");
                // repeatMax reads differently by kind: 0 means no limit for an ordinary entry but
                // no uses at all for a once-only one.
                if (u.isOnce && u.repeatMax <= 0)
                    f.Add("EnemyPhase", PhaseRow(ph.index), pk, "INTVALUE_2",
                          "a once-only entry with no uses is never chosen");
            }
        }
        for (const auto& t : ph.turnUseCardList) {
            cardRef(t.enemyCardIndex, "a turn card");
            if (t.turn <= 0)
                f.Add("EnemyPhase", PhaseRow(ph.index), pk, "INTVALUE_1", "a turn card needs a turn above 0");
        }
        if (ph.firstCardIndex > 0) cardRef(ph.firstCardIndex, "the first card");
        for (int a : ph.startActionList) {
            if (!Action(a))
                f.Add("EnemyPhase", PhaseRow(ph.index), pk, "INTVALUE_0",
                      "a start action names no action row");
        }
        for (const auto& c : ph.phaseConditionList) {
            // This switch is a list of the accepted kinds. A condition newly served by the phase
            // check must be added here, or its rows are reported through the default branch.
            switch (c.ConditionType) {
            case ConditionType::HPRate:
            case ConditionType::PhaseTurn:
            case ConditionType::BuffLife:
            case ConditionType::BuffLifeOver:
            case ConditionType::BuffLifeUnder:
            case ConditionType::UseEnemyCard:
            case ConditionType::EnemyCount:
            case ConditionType::EnemyCountUnder:
            case ConditionType::EnemyCountOver:
            case ConditionType::GetRealDamage:
            case ConditionType::RemovePower:
                break;
            default:
                f.Add("EnemyPhase", PhaseRow(ph.index), pk, "STRVALUE",
                      "no phase check tests this condition");
            }
        }
    }
    // Intents: the icon shows what the card's main action does, and every part it promises is there.
    const auto& cards = DataManager::EnemyCardData_Manager().enemyCardDataList;
    for (size_t i = 0; i < cards.size(); ++i) {
        const EnemyCardData& c = cards[i];
        int row = static_cast<int>(i) + 1;
        std::string key = std::to_string(c.index);
        std::vector<Intent> shown;
        for (int k = 0; k < 3; ++k) {
            if (c.action[k] <= 0) continue;
            const ActionData* a = Action(c.action[k]);
            if (!a) {
                f.Add("EnemyCard", row, key, "ACTION_" + std::to_string(k), "names no action row");
                continue;
            }
            // A power missing from the power table adds no intent. A card with icon AttackDeBuff,
            // an attack and such a power shows just Attack, so the DeBuff part is reported below.
            if (a->actionType == ActionType::Power && !HasPower(a->value[0])) continue;
            shown.push_back(IntentOf(*a));
        }
        // GetMainAction gives an action index, not a column number, so it goes through the same
        // lookup as the columns.
        const ActionData* main = Action(c.GetMainAction());
        if (!main) {
            f.Add("EnemyCard", row, key, "MAINACTION", "does not name a filled action column");
            continue;
        }
        if (main->actionType == ActionType::Power && !HasPower(main->value[0])) continue;
        auto parts = IconParts(c.actionIcon);
        Intent mainIntent = IntentOf(*main);
        // The main intent must be among the icon's parts. The loop after it checks the other
        // direction, each part against the collected actions. An extra action that the icon leaves
        // out is accepted: Attack with an attack and an armour action passes.
        if (std::find(parts.begin(), parts.end(), mainIntent) == parts.end())
            f.Add("EnemyCard", row, key, "ACTIONICON",
                  ToString(c.actionIcon) + " does not show the main action");
        for (Intent p : parts) {
            if (std::find(shown.begin(), shown.end(), p) == shown.end())
                f.Add("EnemyCard", row, key, "ACTIONICON",
                      ToString(c.actionIcon) + " promises what no action does");
        }
        // Enemies aim at the heroes or at their own side; a card for no side finds no target.
        if (c.targetFaction == Faction::None)
            f.Add("EnemyCard", row, key, "TARGET_FACTION", "aims at no side");
    }
    EXPECT_TRUE(f.Empty()) << f.Text();
}
