// Content lint: the cards, actions and powers keep the ways the battle reads them.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>

#include "engine/core/Templates.h"
#include "game/data/EnemyData_Manager.h"
#include "game/data/EquipData_Manager.h"
#include "tests/game/content_lint_fixture.h"

using namespace KelmDefine;

namespace {

// The method keys whose texts the card text builder knows ("<method>_<target>_<action>").
const std::set<std::string, std::less<>> kMethodKeys = {
    "BuffLife_0_DrawCardCount",
    "BuffLife_0_Heal",
    "ThisCardRealDamage_0_Heal",
    "BuffLife_0_GetMana",
    "AddRandom_0_SetMana",
    "BuffLife_0_Attack",
    "HaveAttackCardCount_0_Attack",
    "HandCardCount_0_Attack",
    "ThisUseCount_0_Attack",
    "ThisCardUseMana_1_Attack",
    "ThisCardSealedCardCount_1_Attack",
    "AddRandom_0_Attack",
    "Armor_0_Attack",
    "ThisCardSealedCardCount_0_GetArmor",
    "ThisCardSealedCardCount_0_GetArmorByPower",
    "BuffLife_0_ProductDamageRate",
    "UseAttackCardCount_1_AttackFix",
    "BuffLife_0_AttackFix",
    "BuffLife_0_AttackPure",
    "BuffLife_1_AttackFix",
    "BuffLife_1_AttackPure",
    "BuffLife_0_AddDamage",
    "BuffLife_0_AddArmor",
    "BuffLife_0_GetByDeckCard",
    "BuffLife_0_StealMoney",
    "BuffLife_0_GetMoney",
    "BuffLife_0_GetArmor",
    "BuffLife_0_GetArmorByPower",
    "BuffLife_0_AddManaMax",
    "AddRandom_0_Spawn",
    "ThisUseCount_1_Attack",
    "BuffLife_1_AddCard",
    "BuffLife_1_Power",
    "GetRealDamage_1_Power",
    "BuffLife_0_GetBackStealCard",
};

} // namespace

// Walks the card table once, holding each card to its own columns, the action rows it names and
// the equipment table, then checks that items do not share cards. Rows that play at the first turn
// follow stricter target rules, so that status is settled before the actions are looked at.
TEST_F(ContentLint, CardsUseConditionsAndTargetsTheBattleServes) {
    // Faults are collected rather than asserted one by one, so a single run lists each bad row;
    // only the expectation at the end fails the test.
    Faults f;
    const auto& cards = DataManager::CardData_Manager().cardDataList;
    for (size_t i = 0; i < cards.size(); ++i) {
        const CardData& c = cards[i];
        // Rows are reported counting from 1, so the card at i = 0 is row 1. Elsewhere row 0 stands
        // for a fault that belongs to no row.
        int row = static_cast<int>(i) + 1;
        std::string key = std::to_string(c.index);
        // Only the hand-type condition can ever hold; any other kind makes the card unplayable.
        if (c.conditionType != ConditionType::None &&
            !(c.conditionType == ConditionType::HandCardType && c.conditionValue == "Attack"))
            f.Add("Card", row, key, "CONDITIONTYPE", "no card with this condition can be played");
        // The range test must come first, since it keeps the lookup that follows inside the three
        // columns. With actions {1004000, 0, 0}, a main action of 1 is a fault because column 1 is
        // empty while column 0 is filled; a card with all three columns empty passes.
        if (c.mainAction < 0 || c.mainAction > 2 || (c.action[c.mainAction] <= 0 && c.action[0] > 0))
            f.Add("Card", row, key, "MAINACTION", "does not name a filled action column");
        // Stat and power cards, and the cards of equipment, are played at the first turn with no
        // character chosen.
        bool firstTurn = c.cardType == CardType::Stat || c.cardType == CardType::Power;
        // The card type alone is not enough: an item may name a card of another type, and that
        // card is then held to the first-turn rules as well.
        for (const EquipData& e : DataManager::EquipData_Manager().equipDataList)
            firstTurn = firstTurn || e.cardDataIndex == c.index;
        for (int k = 0; k < 3; ++k) {
            const ActionData* a = Action(c.action[k]);
            // A positive number without a row is a fault, while an empty column is simply skipped.
            // Either way the loop goes on, so the other columns of the card are still checked.
            if (c.action[k] > 0 && !a) {
                f.Add("Card", row, key, "ACTION_" + std::to_string(k), "names no action row");
                continue;
            }
            if (!a) continue;
            if (firstTurn &&
                (a->targetType == TargetType::SelectCharacter ||
                 a->targetType == TargetType::OtherCharacter || a->targetType == TargetType::SelectCard))
                f.Add("Card", row, key, "ACTION_" + std::to_string(k),
                      "played at the first turn, so it cannot aim at a chosen target");
            if (a->actionType == ActionType::DoubleUse)
                f.Add("Card", row, key, "ACTION_" + std::to_string(k),
                      "a copy made by a double use plays its own double use again, without end");
        }
        // The range is tested again because a card with a bad main action was only reported above,
        // not skipped, and would index outside the array here.
        if (c.mainAction >= 0 && c.mainAction < 3) {
            const ActionData* main = Action(c.action[c.mainAction]);
            bool chosen = main && (main->targetType == TargetType::SelectCharacter);
            // First-turn cards are left out because their aiming at a chosen character was already
            // reported in the column loop.
            if (!firstTurn && main && chosen && c.targetFaction == Faction::None)
                f.Add("Card", row, key, "TARGET_FACTION", "a card aimed at a character needs a side");
        }
        if (c.cardGrade < 0 || c.cardGrade > 2) f.Add("Card", row, key, "CARDGRADE", "grades are 0, 1 and 2");
    }
    // Each item plays a card of its own at the first turn.
    const auto& equips = DataManager::EquipData_Manager().equipDataList;
    std::map<int, int> itemOfCard;
    for (size_t i = 0; i < equips.size(); ++i) {
        // emplace keeps the first entry, so the iterator points to the item that claimed the card
        // earlier. If items 1, 2 and 3 name the same card, both 2 and 3 are reported as sharing it
        // with item 1.
        auto [it, fresh] = itemOfCard.emplace(equips[i].cardDataIndex, equips[i].index);
        if (!fresh)
            f.Add("Equip", static_cast<int>(i) + 1, std::to_string(equips[i].index), "CARDINDEX",
                  "shares its card with item " + std::to_string(it->second));
    }
    EXPECT_TRUE(f.Empty()) << f.Text();
}

// Checks each action row by itself, except that card-marking actions also need to know which rows
// the cards use on draw, so that set is gathered first.
TEST_F(ContentLint, ActionsUseServedConditionsMethodsAndValues) {
    Faults f;
    // Where the card-marking actions appear as a card's draw action.
    std::set<int> drawActions;
    for (const CardData& c : DataManager::CardData_Manager().cardDataList)
        drawActions.insert(c.drawAction);

    for (const ActionData& a : DataManager::ActionData_Manager().actionDataList) {
        int row = ActionRow(a);
        std::string key = std::to_string(a.index);
        // The switch is a list of what is allowed: a condition type not named here lands in the
        // default and is reported. That includes HandCardType, which the card test accepts for
        // cards but which no action may use.
        switch (a.conditionType) {
        case ConditionType::None:
        case ConditionType::FirstTurn:
        case ConditionType::TargetAction:
        case ConditionType::TargetDead:
            break;
        // The condition value is text here, read as the number of a power that must exist.
        case ConditionType::HaveBuffType:
            if (!HasPower(ReadInt(a.conditionValue)))
                f.Add("Action", row, key, "CONDITIONVALUE", "names no power");
            break;
        default:
            f.Add("Action", row, key, "CONDITIONTYPE", "the battle never lets this condition hold");
        }
        // The whole combination has to be listed, not just its parts: BuffLife with target 0 and
        // Heal gives "BuffLife_0_Heal", which is known, while the same with target 1 is not. A new
        // combination needs an entry in the set.
        if (a.methodType != MethodType::None && !kMethodKeys.count(MethodKey(a)))
            f.Add("Action", row, key, "METHODTYPE", "the method key " + MethodKey(a) + " has no text");
        // The key does not carry the power whose life is read, so a row with a known key can still
        // point at a missing power.
        if (a.methodType == MethodType::BuffLife && !HasPower(ReadInt(a.methodCondition)))
            f.Add("Action", row, key, "METHODCONDITION", "names no power");
        if (a.methodTarget < 0 || a.methodTarget > 2)
            f.Add("Action", row, key, "METHODTARGET", "not 0, 1 or 2");

        bool marksDrawn = a.actionType == ActionType::SetMana || a.actionType == ActionType::SetSeal ||
                          a.actionType == ActionType::UseCard;
        if (marksDrawn && a.targetType != TargetType::GetCard)
            f.Add("Action", row, key, "TARGETTYPE",
                  "marks the card just drawn, so its target must be GetCard");
        // Being named in a card's ordinary action columns does not count. This check is separate
        // from the target check, so one row can be reported for both.
        if (marksDrawn && !drawActions.count(a.index))
            f.Add("Action", row, key, "ACTIONTYPE", "only a card's draw action has a card just drawn");
        // Zero is refused here and for AddManaMax below: -1 passes here and 1 passes there.
        if (a.actionType == ActionType::MinusManaMax && a.value[0] >= 0)
            f.Add("Action", row, key, "VALUE_0", "MinusManaMax adds its value: a decrease is negative");
        if (a.actionType == ActionType::AddManaMax && a.value[0] <= 0)
            f.Add("Action", row, key, "VALUE_0", "AddManaMax raises the maximum: the value is positive");
        // The meaning of the first value depends on the action type: a power for these four, a
        // card for AddCard and an enemy for Spawn, so each is looked up in its own table.
        if ((a.actionType == ActionType::Power || a.actionType == ActionType::ProductBuffLife ||
             a.actionType == ActionType::RemovePower || a.actionType == ActionType::ImmunePower) &&
            !HasPower(a.value[0]))
            f.Add("Action", row, key, "VALUE_0", "names no power");
        if (a.actionType == ActionType::AddCard && !HasCard(a.value[0]))
            f.Add("Action", row, key, "VALUE_0", "names no card");
        if (a.actionType == ActionType::Spawn && !DataManager::EnemyData_Manager().GetEnemyData(a.value[0]))
            f.Add("Action", row, key, "VALUE_0", "names no enemy");
        // Effects are templates loaded by name; "0" is none.
        const std::pair<const char*, const std::string*> fx[] = {{"ACTIVE_FX", &a.activeFX},
                                                                 {"ACTION_FX", &a.actionFX},
                                                                 {"WORLDFX", &a.worldFX},
                                                                 {"TARGET_FX", &a.targetFX}};
        for (const auto& [column, name] : fx) {
            if (*name != "0" && !engine::Templates::Exists("FXs/FX_BattleAction/" + *name))
                f.Add("Action", row, key, column, "names no effect \"" + *name + "\"");
        }
    }
    // The passive action of every enemy kind and grade.
    for (int kind : {100, 200, 300, 400}) {
        // The rows are kind plus grade, so kind 200 needs 200, 201 and 202.
        for (int grade = 0; grade < 3; ++grade) {
            if (!Action(kind + grade))
                f.Add("Action", 0, std::to_string(kind + grade), "INDEX", "the enemy-kind action is missing");
        }
    }
    EXPECT_TRUE(f.Empty()) << f.Text();
}

TEST_F(ContentLint, PowersTheCodeNamesBehaveAsTheCodeExpects) {
    Faults f;
    const auto& powers = DataManager::PowerData_Manager();
    // Presence is tested apart from the loop below, whose special cases run only for rows that
    // exist and would pass silently if power 119, 139 or 6 were gone.
    for (int index : {3, 5, 6, 8, 111, 117, 118, 119, 124, 125, 139, 1002208, 1002304}) {
        if (!HasPower(index)) f.Add("Power", 0, std::to_string(index), "INDEX", "the code tests this power");
    }
    for (size_t i = 0; i < powers.powerDataList.size(); ++i) {
        const PowerData& p = powers.powerDataList[i];
        int row = static_cast<int>(i) + 1;
        std::string key = std::to_string(p.index);
        for (int k = 0; k < 3; ++k) {
            if (p.action[k] > 0 && !Action(p.action[k]))
                f.Add("Power", row, key, "ACTION_" + std::to_string(k), "names no action row");
        }
        if (p.index == 119) {
            if (!p.isNoAction) f.Add("Power", row, key, "NOACTION", "the pawn mark never fires");
            // The comparison is with {0, 0, 0}, so a non-zero number in any column is a fault,
            // even one that names a real action.
            if (p.action != std::array<int, 3>{})
                f.Add("Power", row, key, "ACTION_0", "the pawn mark has no action");
            // A pawn is given the mark with life 0.
            if (p.isBuffLifeRemove)
                f.Add("Power", row, key, "BUFFLIFEREMOVE", "the pawn mark is given with life 0");
        }
        if (p.index == 139 && p.BuffLifeType != BuffLifeType::UnLimited)
            f.Add("Power", row, key, "BUFFLIFETYPE", "its life is the steal slot and must not count down");
        // Only the first column counts, so an action in the second does not help. A first action
        // without a row is reported twice, here and by the column loop above.
        if (p.index == 6) {
            const ActionData* first = p.action[0] > 0 ? Action(p.action[0]) : nullptr;
            if (!first) f.Add("Power", row, key, "ACTION_0", "the armour rate is read from its first action");
        }
        // A power that only carries its life has no action lines, so it is described in its short form.
        if (p.isNoAction && p.action == std::array<int, 3>{} && !p.isUseSimpleDesc)
            f.Add("Power", row, key, "USESIMPLEDESC", "a power without actions has only its short text");
        // A power that fires on an event must have something to run.
        if (!p.isNoAction && p.conditionType != ConditionType::None && p.action == std::array<int, 3>{})
            f.Add("Power", row, key, "ACTION_0", "fires with nothing to run");
    }
    EXPECT_TRUE(f.Empty()) << f.Text();
}
