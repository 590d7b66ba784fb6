// The rules the game's rows must keep, checked on the shipped tables. The battle, the card text
// and the world map read the rows in fixed ways (which condition kinds they serve, which method
// keys have texts, which power indexes the code tests); a row outside those ways is silently
// wrong in play, so every rule here names the table, the row and the column it found at fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/render/Shapes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/world/SpriteRenderer.h"
#include "game/battle_ui/RewardPrompt.h"
#include "game/battle_ui/UI_Battle_NoticeTurn.h"
#include "game/battle_ui/UI_Reward_Item.h"
#include "game/common/UI_PopMessageWindow.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/CharacterData_Manager.h"
#include "game/data/CsvTable.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyCardData_Manager.h"
#include "game/data/EnemyData_Manager.h"
#include "game/data/EnemyGroupData_Manager.h"
#include "game/data/EnemyPhaseData_Manager.h"
#include "game/data/EquipData_Manager.h"
#include "game/data/PowerData_Manager.h"
#include "game/data/RewardData_Manager.h"
#include "game/data/StartCardData_Manager.h"
#include "game/data/SystemConst.h"
#include "game/data/TileEventData_Manager.h"
#include "game/scenes/BattleScenes.h"
#include "game/scenes/CardTemplates.h"
#include "game/scenes/FXTemplates.h"
#include "game/text/UIData.h"
#include "game/text/UI_Font.h"
#include "game/world/World_Manager.h"
#include "tests/support/GameTest.h"
#include "tests/support/RunPlayer.h"

using namespace KelmDefine;

namespace {

// Collects one line per fault: "<table> row <n> (INDEX <key>) <column>: <what>". Rows count
// from 1 below the header, as a person reads the file.
class Faults {
public:
    // One finding becomes one line of text, and the whole line is what duplicates are compared by.
    // Two findings that differ just in their row number or wording therefore both stay.
    void Add(const std::string& table, int row, const std::string& key, const std::string& column,
             const std::string& what) {
        std::ostringstream s;
        s << table;
        // Row 0 means that the finding has no row to point at, such as a missing index.
        // Add("Power", 0, "119", "INDEX", "the code tests this power") gives "Power (INDEX 119)
        // INDEX: the code tests this power".
        if (row > 0) s << " row " << row;
        s << " (INDEX " << key << ") " << column << ": " << what;
        // A text looked up by many rows is reported once.
        if (std::find(lines_.begin(), lines_.end(), s.str()) == lines_.end()) lines_.push_back(s.str());
    }
    bool Empty() const { return lines_.empty(); }
    // Joins the lines in the order they were found, each with its own line break, ready to be
    // printed after a failed expectation.
    std::string Text() const {
        std::string out;
        for (const auto& l : lines_)
            out += l + "\n";
        return out;
    }

private:
    // Kept as a vector so that the report follows the order of the checks. The search for
    // duplicates is linear, which is cheap as long as findings are few.
    std::vector<std::string> lines_;
};

// Base of the table checks. googletest creates a new fixture object for each test and calls SetUp
// before its body, so each test starts from freshly built tables. The helpers are static lookups
// into DataManager and hold no state of their own.
class ContentLint : public ::testing::Test {
protected:
    // The order matters: the resource root is reset and old tables are dropped before Build fills
    // them again. The effect templates are registered as well, because the action check asks
    // engine::Templates for them by name.
    void SetUp() override {
        engine::Resources::ResetRoot();
        DataManager::Reset();
        DataManager::Build();
        FXTemplates::Register();
    }
    // Drops the tables again, so a test that follows in the same process does not start with the
    // rows loaded here.
    void TearDown() override { DataManager::Reset(); }

    // The result is a pointer that callers test for null, which they take as "no such row". The
    // Has helpers below answer the same question for other tables through their index
    // dictionaries.
    static const ActionData* Action(int i) { return DataManager::ActionData_Manager().GetActionData(i); }
    static bool HasCard(int i) { return DataManager::CardData_Manager().Dic_CardDataIndex.count(i) > 0; }
    static bool HasPower(int i) { return DataManager::PowerData_Manager().Dic_PowerDataIndex.count(i) > 0; }
    static bool HasEnemyCard(int i) {
        return DataManager::EnemyCardData_Manager().Dic_EnemyCardDataIndex.count(i) > 0;
    }
    // Accepts a text only when the whole of it is a number. "12" gives 12, while "12a" gives the
    // fallback because just two of its three characters were used. An empty text or a number too
    // large for int makes std::stoi throw, which also ends in the fallback.
    static int ReadInt(const std::string& s, int fallback = -1) {
        try {
            size_t used = 0;
            int v = std::stoi(s, &used);
            return used == s.size() ? v : fallback;
        } catch (...) {
            return fallback;
        }
    }
    // Position of a row in its table's file, counted from 1.
    template <class List> static int RowOf(const List& list, const void* record) {
        // Compares addresses, not contents, so the record must be an element of this very list. A
        // copy is not found and gives 0, which Faults::Add prints without a row number.
        for (size_t i = 0; i < list.size(); ++i) {
            if (&list[i] == record) return static_cast<int>(i) + 1;
        }
        return 0;
    }
    // The first row of a phase (a phase is built from all the rows of its INDEX).
    static int PhaseRow(int index) {
        // Reads the table again on each call. The tests call it while reporting a finding, so
        // tables that keep the rules do not pay for it.
        CsvTable t("EnemyPhase");
        auto col = t.GetColumn("INDEX");
        for (int r = 0; r < t.RowCount(); ++r) {
            // The comparison is between texts, so index 7 matches the cell "7" but not "07". No
            // match leads to 0, the value for a finding without a row.
            if (t.Cell(r, col) == std::to_string(index)) return r + 1;
        }
        return 0;
    }
    // Needs a reference to the list's own element, because RowOf goes by address. Pass on the
    // reference from the list loop or the lookup instead of a local copy.
    static int ActionRow(const ActionData& a) {
        return RowOf(DataManager::ActionData_Manager().actionDataList, &a);
    }
};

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

// A BuffLife method with target 0 on a Heal action gives "BuffLife_0_Heal". The enum names are
// part of the key, so renaming a method or action type changes which entry of kMethodKeys and
// which text row it meets.
std::string MethodKey(const ActionData& a) {
    return ToString(a.methodType) + "_" + std::to_string(a.methodTarget) + "_" + ToString(a.actionType);
}

// The attack kinds that IntentOf shows as an attack. A new attack type has to be added here, or
// its enemy cards fall to the Etc intent.
bool IsAttack(ActionType t) {
    return t == ActionType::Attack || t == ActionType::AttackFix || t == ActionType::AttackPure ||
           t == ActionType::AttackByArmor;
}

// What an enemy card's action shows in its intent.
enum class Intent { Attack, Armor, Buff, DeBuff, Run, Stun, Etc };

// Attacks are settled before the switch, together with SelfDestruct, which an enemy's card
// announces as an attack although IsAttack does not count it. The remaining types are sorted by
// what they do for the enemy or to the heroes.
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
        // With target AllOtherCharacter the power strengthens the enemy's companions and counts as
        // Buff. Any target outside the three own-side kinds makes it DeBuff.
        return ownSide ? Intent::Buff : Intent::DeBuff;
    }
    // Giving out cards, stealing and lowering the mana maximum all harm the heroes whatever their
    // target says, so the target is not consulted as it is for a power.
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
        // Types without a case share Etc. An enemy card whose main action is a Spawn therefore has
        // to carry the Etc icon to pass the icon check.
        return Intent::Etc;
    }
}

// The parts an intent icon promises, in the order its name gives them.
std::vector<Intent> IconParts(ActionIcon icon) {
    // The inverse view of IntentOf: one icon can stand for two intents. The order of the parts is
    // for the reader, since the check searches them and does not compare positions.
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
    // Reached by an icon value that has no case. The empty list makes the search for the main
    // intent fail, so a newly added icon shows up as a finding until it is listed above.
    return {};
}

} // namespace

// Checks each card row by itself, then the equipment rows against each other. Card findings are
// independent, so one faulty column does not hide another in the same row, apart from an action
// column that names no row.
TEST_F(ContentLint, CardsUseConditionsAndTargetsTheBattleServes) {
    Faults f;
    const auto& cards = DataManager::CardData_Manager().cardDataList;
    for (size_t i = 0; i < cards.size(); ++i) {
        const CardData& c = cards[i];
        // The list position plus 1 stands for the table row, which holds while the list keeps the
        // order of the table. The other loops over lists use the same rule.
        int row = static_cast<int>(i) + 1;
        std::string key = std::to_string(c.index);
        // Only the hand-type condition can ever hold; any other kind makes the card unplayable.
        if (c.conditionType != ConditionType::None &&
            !(c.conditionType == ConditionType::HandCardType && c.conditionValue == "Attack"))
            f.Add("Card", row, key, "CONDITIONTYPE", "no card with this condition can be played");
        // The range is tested before mainAction is used as an index. An empty main column counts
        // as wrong only when the first column is filled: actions {5, 0, 0} with main column 1 are
        // reported, while {0, 0, 0} with column 0 pass as a card without actions.
        if (c.mainAction < 0 || c.mainAction > 2 || (c.action[c.mainAction] <= 0 && c.action[0] > 0))
            f.Add("Card", row, key, "MAINACTION", "does not name a filled action column");
        // Stat and power cards, and the cards of equipment, are played at the first turn with no
        // character chosen.
        bool firstTurn = c.cardType == CardType::Stat || c.cardType == CardType::Power;
        // A card becomes a first-turn card as soon as one equipment row names it, whatever its own
        // type. This matters below, where such a card may not ask for a target.
        for (const EquipData& e : DataManager::EquipData_Manager().equipDataList)
            firstTurn = firstTurn || e.cardDataIndex == c.index;
        for (int k = 0; k < 3; ++k) {
            const ActionData* a = Action(c.action[k]);
            // A filled column without a row is a finding, and the loop goes on with the next
            // column. An empty column has no action either and is passed over by the next test, so
            // the checks after it can use the pointer.
            if (c.action[k] > 0 && !a) {
                f.Add("Card", row, key, "ACTION_" + std::to_string(k), "names no action row");
                continue;
            }
            if (!a) continue;
            // Three targets depend on a choice by the player: the selected character, the others
            // around it and a selected card. At the first turn nobody has chosen, so such an
            // action would have nothing to work on.
            if (firstTurn &&
                (a->targetType == TargetType::SelectCharacter ||
                 a->targetType == TargetType::OtherCharacter || a->targetType == TargetType::SelectCard))
                f.Add("Card", row, key, "ACTION_" + std::to_string(k),
                      "played at the first turn, so it cannot aim at a chosen target");
            if (a->actionType == ActionType::DoubleUse)
                f.Add("Card", row, key, "ACTION_" + std::to_string(k),
                      "a copy made by a double use plays its own double use again, without end");
        }
        // The range is tested again because a bad mainAction was merely reported above and the
        // loop went on. Without this test the line below would index outside the three columns.
        if (c.mainAction >= 0 && c.mainAction < 3) {
            const ActionData* main = Action(c.action[c.mainAction]);
            bool chosen = main && (main->targetType == TargetType::SelectCharacter);
            // First-turn cards are left out, since a SelectCharacter target on them has already
            // been reported in the column loop.
            if (!firstTurn && main && chosen && c.targetFaction == Faction::None)
                f.Add("Card", row, key, "TARGET_FACTION", "a card aimed at a character needs a side");
        }
        // The grades are also used as keys when the card supply for a run is counted, where just
        // 0, 1 and 2 are looked at.
        if (c.cardGrade < 0 || c.cardGrade > 2) f.Add("Card", row, key, "CARDGRADE", "grades are 0, 1 and 2");
    }
    // Each item plays a card of its own at the first turn.
    const auto& equips = DataManager::EquipData_Manager().equipDataList;
    std::map<int, int> itemOfCard;
    for (size_t i = 0; i < equips.size(); ++i) {
        // emplace leaves an existing entry alone and returns it, so the first item keeps the card.
        // If items 3 and 7 both name card 50, item 7 is reported as sharing its card with item 3.
        auto [it, fresh] = itemOfCard.emplace(equips[i].cardDataIndex, equips[i].index);
        if (!fresh)
            f.Add("Equip", static_cast<int>(i) + 1, std::to_string(equips[i].index), "CARDINDEX",
                  "shares its card with item " + std::to_string(it->second));
    }
    // The single expectation of the test. All findings are gathered before it, so a failure prints
    // the full list and not just the first one.
    EXPECT_TRUE(f.Empty()) << f.Text();
}

// Walks the action rows and checks each column by the meaning that the action, condition or method
// type gives it. The same value column holds a power, card or enemy index, or a plain amount,
// depending on the type.
TEST_F(ContentLint, ActionsUseServedConditionsMethodsAndValues) {
    Faults f;
    // Where the card-marking actions appear as a card's draw action.
    std::set<int> drawActions;
    // Gathers the actions that some card names as its draw action. Built before the main loop,
    // since an action row does not know which cards use it.
    for (const CardData& c : DataManager::CardData_Manager().cardDataList)
        drawActions.insert(c.drawAction);

    for (const ActionData& a : DataManager::ActionData_Manager().actionDataList) {
        int row = ActionRow(a);
        std::string key = std::to_string(a.index);
        // The accepted condition kinds are listed one by one. A kind newly served by the battle
        // has to be added here before rows may use it.
        switch (a.conditionType) {
        case ConditionType::None:
        case ConditionType::FirstTurn:
        case ConditionType::TargetAction:
        case ConditionType::TargetDead:
            break;
        case ConditionType::HaveBuffType:
            // For this condition the value is a power index written as text. Text that is not a
            // whole number turns into -1 and is then looked up like any other index.
            if (!HasPower(ReadInt(a.conditionValue)))
                f.Add("Action", row, key, "CONDITIONVALUE", "names no power");
            break;
        default:
            f.Add("Action", row, key, "CONDITIONTYPE", "the battle never lets this condition hold");
        }
        // A row without a method has no key to look up. The others must form a key from
        // kMethodKeys, so a valid method can still be reported when its combination with target or
        // action is not listed.
        if (a.methodType != MethodType::None && !kMethodKeys.count(MethodKey(a)))
            f.Add("Action", row, key, "METHODTYPE", "the method key " + MethodKey(a) + " has no text");
        // BuffLife methods take their number from the life of a power, and methodCondition says
        // which one. It is checked separately because the key holds the method, target and action
        // but not that power.
        if (a.methodType == MethodType::BuffLife && !HasPower(ReadInt(a.methodCondition)))
            f.Add("Action", row, key, "METHODCONDITION", "names no power");
        if (a.methodTarget < 0 || a.methodTarget > 2)
            f.Add("Action", row, key, "METHODTARGET", "not 0, 1 or 2");

        // Three action types work on the card that has just been drawn. Two separate rules follow
        // for them: the target must say GetCard, and at least one card must name the action as its
        // draw action.
        bool marksDrawn = a.actionType == ActionType::SetMana || a.actionType == ActionType::SetSeal ||
                          a.actionType == ActionType::UseCard;
        if (marksDrawn && a.targetType != TargetType::GetCard)
            f.Add("Action", row, key, "TARGETTYPE",
                  "marks the card just drawn, so its target must be GetCard");
        if (marksDrawn && !drawActions.count(a.index))
            f.Add("Action", row, key, "ACTIONTYPE", "only a card's draw action has a card just drawn");
        // The sign is part of the meaning: -1 takes one mana off the maximum, while 0 or 1 is
        // reported. AddManaMax below has the opposite rule and needs at least 1.
        if (a.actionType == ActionType::MinusManaMax && a.value[0] >= 0)
            f.Add("Action", row, key, "VALUE_0", "MinusManaMax adds its value: a decrease is negative");
        if (a.actionType == ActionType::AddManaMax && a.value[0] <= 0)
            f.Add("Action", row, key, "VALUE_0", "AddManaMax raises the maximum: the value is positive");
        // These four types read value[0] as a power index, so a plain amount in that column would
        // be taken for the wrong thing.
        if ((a.actionType == ActionType::Power || a.actionType == ActionType::ProductBuffLife ||
             a.actionType == ActionType::RemovePower || a.actionType == ActionType::ImmunePower) &&
            !HasPower(a.value[0]))
            f.Add("Action", row, key, "VALUE_0", "names no power");
        if (a.actionType == ActionType::AddCard && !HasCard(a.value[0]))
            f.Add("Action", row, key, "VALUE_0", "names no card");
        // GetEnemyData gives a pointer, so a null result means that the enemy to be called in does
        // not exist.
        if (a.actionType == ActionType::Spawn && !DataManager::EnemyData_Manager().GetEnemyData(a.value[0]))
            f.Add("Action", row, key, "VALUE_0", "names no enemy");
        // Effects are templates loaded by name; "0" is none.
        const std::pair<const char*, const std::string*> fx[] = {{"ACTIVE_FX", &a.activeFX},
                                                                 {"ACTION_FX", &a.actionFX},
                                                                 {"WORLDFX", &a.worldFX},
                                                                 {"TARGET_FX", &a.targetFX}};
        // Each pair holds a column name and a pointer to the row's own text, so no text is copied
        // and the finding names the right column. A name X is looked up as
        // "FXs/FX_BattleAction/X".
        for (const auto& [column, name] : fx) {
            if (*name != "0" && !engine::Templates::Exists("FXs/FX_BattleAction/" + *name))
                f.Add("Action", row, key, column, "names no effect \"" + *name + "\"");
        }
    }
    // The passive action of every enemy kind and grade.
    for (int kind : {100, 200, 300, 400}) {
        // Twelve rows are expected, three grades for each of the four bases. Kind 200 with grade 2
        // gives index 202.
        for (int grade = 0; grade < 3; ++grade) {
            if (!Action(kind + grade))
                f.Add("Action", 0, std::to_string(kind + grade), "INDEX", "the enemy-kind action is missing");
        }
    }
    EXPECT_TRUE(f.Empty()) << f.Text();
}

// Some powers are known to the code by index, so their rows must exist and have certain settings.
// The first loop checks that they are there, the second goes through all power rows and applies
// the special rules by index and the general ones to each row.
TEST_F(ContentLint, PowersTheCodeNamesBehaveAsTheCodeExpects) {
    Faults f;
    const auto& powers = DataManager::PowerData_Manager();
    for (int index : {3, 5, 6, 8, 111, 117, 118, 119, 124, 125, 139, 1002208, 1002304}) {
        // Row 0 is passed because a missing power has no row to point at. When the code starts
        // testing another power by index, that index belongs in this list.
        if (!HasPower(index)) f.Add("Power", 0, std::to_string(index), "INDEX", "the code tests this power");
    }
    for (size_t i = 0; i < powers.powerDataList.size(); ++i) {
        const PowerData& p = powers.powerDataList[i];
        int row = static_cast<int>(i) + 1;
        std::string key = std::to_string(p.index);
        for (int k = 0; k < 3; ++k) {
            // Zero is an empty action column and is legal. Only a filled column is looked up.
            if (p.action[k] > 0 && !Action(p.action[k]))
                f.Add("Power", row, key, "ACTION_" + std::to_string(k), "names no action row");
        }
        if (p.index == 119) {
            if (!p.isNoAction) f.Add("Power", row, key, "NOACTION", "the pawn mark never fires");
            // The braces build an array of three zeros, so the comparison holds only when each
            // action column is exactly 0. The general rules further down use the same test.
            if (p.action != std::array<int, 3>{})
                f.Add("Power", row, key, "ACTION_0", "the pawn mark has no action");
            // A pawn is given the mark with life 0.
            if (p.isBuffLifeRemove)
                f.Add("Power", row, key, "BUFFLIFEREMOVE", "the pawn mark is given with life 0");
        }
        if (p.index == 139 && p.BuffLifeType != BuffLifeType::UnLimited)
            f.Add("Power", row, key, "BUFFLIFETYPE", "its life is the steal slot and must not count down");
        // This power's first action supplies a rate, so the first column must be filled and name a
        // row. Both failures end in a null pointer and share one message.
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

// Checks enemies together with their phases first, then the phases by themselves, then the enemy
// cards and their icons. The phase switches can only be judged with the enemy at hand, which is
// why part of the phase rules sits in the first loop.
TEST_F(ContentLint, EnemiesPhasesAndIntentsHold) {
    Faults f;
    const auto& enemies = DataManager::EnemyData_Manager().enemyDataList;
    const auto& phases = DataManager::EnemyPhaseData_Manager();
    for (size_t i = 0; i < enemies.size(); ++i) {
        const EnemyData& e = enemies[i];
        int row = static_cast<int>(i) + 1;
        std::string key = std::to_string(e.index);
        // The size is tested before element 0 is read. A list that exists but begins with 0 is
        // reported as well, because the first slot is where the enemy starts.
        if (e.phaseList.empty() || e.phaseList[0] <= 0)
            f.Add("Enemy", row, key, "PHASE_0", "an enemy starts in its first phase");
        // Equal bounds are allowed: 40 and 40 pass as a fixed amount, while 0 to 10 and 40 to 30
        // are reported.
        if (e.HP_Min <= 0 || e.HP_Max < e.HP_Min)
            f.Add("Enemy", row, key, "HP_MIN", "hit points out of order");
        if (e.size <= 0) f.Add("Enemy", row, key, "SIZE", "a figure needs a size");
        for (size_t k = 0; k < e.phaseList.size(); ++k) {
            int p = e.phaseList[k];
            // An enemy may leave later phase slots at 0. An empty first slot has been reported
            // above and is not looked up.
            if (p <= 0) continue;
            std::string column = "PHASE_" + std::to_string(k);
            // An unknown phase ends the checks for this slot. GetEnemyPhaseData is called after
            // this test, so it is asked only for indexes that the dictionary holds.
            if (!phases.Dic_EnemyPhaseDataIndex.count(p)) {
                f.Add("Enemy", row, key, column, "names no phase");
                continue;
            }
            const EnemyPhaseData& ph = phases.GetEnemyPhaseData(p);
            std::string pk = std::to_string(ph.index);
            // The main list must always yield a card (an entry with no repeat or use limit).
            bool always = ph.isUseOrder && !ph.enemyCardIndexList.empty();
            // Looks for one entry that neither runs out nor has a repeat limit. Entries with
            // repeatMax 2 or with isOnce set do not count, because at some moment all of them may
            // be barred together. A filled list played in order needs no such entry.
            for (const auto& u : ph.enemyCardIndexList)
                always = always || (!u.isOnce && u.repeatMax == 0);
            // Several enemies can share a phase and repeat this finding. The text does not mention
            // the enemy, so Faults keeps it once. The phase-switch message below names the enemy
            // and is kept for each of them.
            if (!always)
                f.Add("EnemyPhase", PhaseRow(ph.index), pk, "DATATYPE",
                      "no main entry that can always be chosen");
            for (const auto& c : ph.phaseConditionList) {
                // The switch holds a slot number within the enemy's own list. For an enemy with
                // phases {12, 15, 0}, slot 1 is good, slot 2 is empty and slot 3 lies outside. The
                // same phase can thus fit one enemy and fail for another with fewer phases.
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
        // Shared by the card lists, the turn cards and the first card, which all refer to enemy
        // cards by index. It captures the current phase by reference, so it is made anew in each
        // round.
        auto cardRef = [&](int card, const char* what) {
            if (!HasEnemyCard(card))
                f.Add("EnemyPhase", PhaseRow(ph.index), pk, "INTVALUE_0",
                      std::string(what) + " names no enemy card");
        };
        // The main list and the priority list hold the same kind of entries and follow the same
        // rules. Going through pointers avoids copying the two lists.
        for (const auto* list : {&ph.enemyCardIndexList, &ph.priorityEnemyCardIndexList}) {
            for (const auto& u : *list) {
                cardRef(u.enemyCardIndex, "a card entry");
                // For a once-only entry repeatMax is the number of uses, so 1 is the smallest
                // useful value. The 0 that means "no limit" on an ordinary entry would leave this
                // one without a use.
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
        // Zero or less stands for no fixed first card and is accepted. The start actions below
        // have no such empty value, so each number in that list must name an action.
        if (ph.firstCardIndex > 0) cardRef(ph.firstCardIndex, "the first card");
        for (int a : ph.startActionList) {
            if (!Action(a))
                f.Add("EnemyPhase", PhaseRow(ph.index), pk, "INTVALUE_0",
                      "a start action names no action row");
        }
        for (const auto& c : ph.phaseConditionList) {
            // Lists the conditions that the phase check can test. Any other kind, None included,
            // is reported, because a switch that waits for it would not take place.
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
            // Columns at 0 are empty. They add nothing to the shown intents, and a card may leave
            // them out freely.
            if (c.action[k] <= 0) continue;
            const ActionData* a = Action(c.action[k]);
            if (!a) {
                f.Add("EnemyCard", row, key, "ACTION_" + std::to_string(k), "names no action row");
                continue;
            }
            // A power index that is not in the power table is left out of the shown intents. If
            // the icon promises that effect and no other action provides it, the loop over the
            // parts reports the icon.
            if (a->actionType == ActionType::Power && !HasPower(a->value[0])) continue;
            shown.push_back(IntentOf(*a));
        }
        // The value passed on is an action index already taken from the chosen column. A null
        // result covers an empty column as well as an unknown index, and the icon of such a card
        // cannot be judged, so the loop moves on.
        const ActionData* main = Action(c.GetMainAction());
        if (!main) {
            f.Add("EnemyCard", row, key, "MAINACTION", "does not name a filled action column");
            continue;
        }
        if (main->actionType == ActionType::Power && !HasPower(main->value[0])) continue;
        auto parts = IconParts(c.actionIcon);
        Intent mainIntent = IntentOf(*main);
        // The icon must at least announce the main action. AttackBuff fits a main attack or a main
        // buff, but a card whose main action gives armour is reported.
        if (std::find(parts.begin(), parts.end(), mainIntent) == parts.end())
            f.Add("EnemyCard", row, key, "ACTIONICON",
                  ToString(c.actionIcon) + " does not show the main action");
        // Now each part must be backed by one of the three actions. With AttackArmor and an attack
        // alone, the Armor part is reported. Actions beyond the icon's parts are accepted, so the
        // icon may be less than complete but may not promise too much.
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

// Checks the tables that the world map deals from: tile events, rewards and enemy groups. Besides
// single rows it tests whether the rows together are enough for a deal, so switching off one tile
// row can fail the test although each remaining row is in order.
TEST_F(ContentLint, TheWorldDealsFromCompleteRows) {
    Faults f;
    auto& tiles = DataManager::TileEventData_Manager();
    // Counts through the enum by number, from 0 to one less than the number of its names. This
    // relies on the tile types being numbered without gaps.
    for (int t = 0; t < static_cast<int>(MemberNames(TileEventType{}).size()); ++t) {
        auto type = static_cast<TileEventType>(t);
        if (!tiles.Dic_TileEventDataIndex.count(type))
            f.Add("TileEvent", 0, ToString(type), "INDEX", "every tile event has its row");
    }
    for (size_t i = 0; i < tiles.tileEventDataList.size(); ++i) {
        const TileEventData& e = tiles.tileEventDataList[i];
        int row = static_cast<int>(i) + 1;
        std::string key = ToString(e.tileEventType);
        // The boss tile is placed by the map, never dealt; the castle stands in its own slot.
        if ((TileEventData_Manager::IsEnemyBoss(e.tileEventType) ||
             e.tileEventType == TileEventType::Castle) &&
            e.isUse && e.rate != 0)
            f.Add("TileEvent", row, key, "RATE", "this tile is never dealt");
        if (e.tileEventType == TileEventType::GetMoney && e.value <= 0)
            f.Add("TileEvent", row, key, "VALUE", "the gold tile gives gold");
        // Both tiles read their value as a percentage. 100 is a full heal and still allowed, while
        // 0 and 101 are reported.
        if ((e.tileEventType == TileEventType::Recovery || e.tileEventType == TileEventType::Castle) &&
            (e.value <= 0 || e.value > 100))
            f.Add("TileEvent", row, key, "VALUE", "a heal percent from 1 to 100");
        if (e.tileSprite.empty()) f.Add("TileEvent", row, key, "TILESPRITE", "every tile has a sprite");
    }
    // A deal fills six tiles: after the guaranteed enemies it draws the rest without repeating a
    // non-enemy row, and once the enemy count is full only non-enemy rows remain. The rows that are
    // always there (not enemies, not the stat tiles the run can use up) must fill what is left.
    int steady = 0;
    for (const TileEventData& e : tiles.tileEventDataList) {
        bool stat = e.tileEventType == TileEventType::GetStr || e.tileEventType == TileEventType::GetDex ||
                    e.tileEventType == TileEventType::GetInt;
        // A row counts as steady when it is in use, has a rate, is no enemy tile and is none of
        // the three stat tiles. The stat tiles can drop out during a run, so counting them would
        // make a late deal look better supplied than it is.
        if (e.isUse && e.rate != 0 && !TileEventData_Manager::IsEnemyEventType(e.tileEventType) && !stat)
            ++steady;
    }
    // The guaranteed enemies take their places first, and the rest is drawn. With six tiles and a
    // minimum of two enemies, four draws remain and at least four steady rows are needed.
    int draws = World_Manager::DealCount - DataManager::systemConst().GetConst("EnemyTileMinCount");
    if (steady < draws)
        f.Add("TileEvent", 0, "-", "RATE",
              std::to_string(steady) + " rows that every deal can use, " + std::to_string(draws) +
                  " draws to fill");
    // The deal stops offering a stat tile once the run owns enough copies of the stat card its row
    // names: each tile must name its own one, and it must be a stat card.
    std::vector<int> statCards;
    for (TileEventType type : {TileEventType::GetStr, TileEventType::GetDex, TileEventType::GetInt}) {
        auto it = tiles.Dic_TileEventDataIndex.find(type);
        // A missing stat tile has already been reported by the loop over all tile types, so it is
        // passed over quietly.
        if (it == tiles.Dic_TileEventDataIndex.end()) continue;
        // The dictionary stores the position in the list, counted from 0. It serves as the index
        // below and, plus 1, as the row number.
        int row = static_cast<int>(it->second) + 1;
        int card = tiles.tileEventDataList[it->second].value;
        // Two stat tiles counting the same card would run out together, since copies gained from
        // one would also count against the other.
        if (std::find(statCards.begin(), statCards.end(), card) != statCards.end())
            f.Add("TileEvent", row, ToString(type), "VALUE", "another stat tile counts the same card");
        statCards.push_back(card);
        const auto& cards = DataManager::CardData_Manager();
        auto c = cards.Dic_CardDataIndex.find(card);
        // The card has to exist before its type can be read, hence the else. A wrong type is
        // reported against the Card table, as that is where the row to correct is.
        if (c == cards.Dic_CardDataIndex.end())
            f.Add("TileEvent", row, ToString(type), "VALUE", "the stat card the deal counts is missing");
        else if (cards.cardDataList[c->second].cardType != CardType::Stat)
            f.Add("Card", static_cast<int>(c->second) + 1, std::to_string(card), "CARDTYPE",
                  "the deal counts this index as a stat card");
    }
    // Reward row 7 is the second card choice after an elite or a boss.
    if (!DataManager::RewardData_Manager().Dic_RewardDataIndex.count(7))
        f.Add("Reward", 0, "7", "INDEX", "the second card choice after an elite or boss");
    for (const RewardData& r : DataManager::RewardData_Manager().rewardDataList) {
        int sum = 0;
        // All weights of the three card types are added up into one sum. A single positive weight
        // among them is enough for the reward to offer something.
        for (const auto* w : {&r.card_Attack, &r.card_Skill, &r.card_Power}) {
            for (int v : *w)
                sum += v;
        }
        // Reports with row 0, since this loop goes by record and keeps no count. The reward's
        // index is enough to find it.
        if (sum <= 0) f.Add("Reward", 0, std::to_string(r.index), "CARD_ATTACK_0", "offers no card");
    }
    // Groups: a boss group shows an enemy that exists, and every group has one.
    const auto& groups = DataManager::EnemyGroupData_Manager().enemyGroupDataList;
    for (size_t i = 0; i < groups.size(); ++i) {
        const EnemyGroupData& g = groups[i];
        int row = static_cast<int>(i) + 1;
        std::string key = std::to_string(g.index);
        if (g.act < 1 || g.act > 3) f.Add("EnemyGroup", row, key, "ACT", "acts are 1 to 3");
        // The slot number is tested for 0 to 2 before it is used as an index. The cast to size_t
        // comes after that, because a negative number would turn into a very large one.
        if (g.showEnemy < 0 || g.showEnemy > 2 || g.enemyList[static_cast<size_t>(g.showEnemy)] <= 0)
            f.Add("EnemyGroup", row, key, "SHOWENEMY", "names an empty slot");
        // A group that is switched off may keep a rate of 0, as nothing draws it.
        if (g.isUse && g.rate <= 0) f.Add("EnemyGroup", row, key, "RATE", "a usable group is never chosen");
        // The clamp is needed because a bad slot number was reported above without leaving the
        // loop. A showEnemy of 5 reads slot 2, which keeps the access within the three slots.
        const EnemyData* shown = DataManager::EnemyData_Manager().GetEnemyData(
            g.enemyList[static_cast<size_t>(std::clamp(g.showEnemy, 0, 2))]);
        // An empty or unknown slot gives null and has its own finding, so the kinds are compared
        // only when there is an enemy.
        if (shown && shown->enemyType != g.enemyType)
            f.Add("EnemyGroup", row, key, "ENEMYTYPE", "the tile shows another kind than the group's enemy");
        for (int k = 0; k < 3; ++k) {
            int e = g.enemyList[static_cast<size_t>(k)];
            const EnemyData* d = DataManager::EnemyData_Manager().GetEnemyData(e);
            if (e > 0 && !d) f.Add("EnemyGroup", row, key, "ENEMY_" + std::to_string(k), "names no enemy");
            bool boss = g.enemyGroupType == EnemyGroupType::Boss;
            bool elite = g.enemyGroupType == EnemyGroupType::Elite;
            // Group type and grade must agree both ways for the enemy that is shown. A Boss group
            // needs a boss and an Elite group an elite, while any other group may show neither. An
            // Elite group showing a normal enemy gives true against false and is reported. The
            // companions in the other slots may be of any grade.
            if (d && k == g.showEnemy &&
                (boss != (d->enemyGrade == EnemyGrade::Boss) ||
                 elite != (d->enemyGrade == EnemyGrade::Elite)))
                f.Add("EnemyGroup", row, key, "ENEMY_" + std::to_string(k),
                      "the shown enemy is of another grade");
        }
    }
    EXPECT_TRUE(f.Empty()) << f.Text();
}

// Enough rows that a run never runs short: the deal, the rewards and the shops draw from these.
TEST_F(ContentLint, ThereIsEnoughForAWholeRun) {
    // Rewards and the card shop draw from separate marks; the shop's grade swaps need every grade.
    std::map<std::pair<CardType, int>, int> offered, sold;
    int abnormal = 0;
    for (const CardData& c : DataManager::CardData_Manager().cardDataList) {
        // Reading a missing key of a std::map creates it with 0, so each count can start without
        // preparation. A card that is both a reward and a shop card counts in each map.
        if (c.VALIDCARD && c.isRewardAble && c.job == Job::Red) offered[{c.cardType, c.cardGrade}] += 1;
        if (c.VALIDCARD && c.isStroeAble && c.job == Job::Red) sold[{c.cardType, c.cardGrade}] += 1;
        abnormal += c.cardType == CardType::Abnormal ? 1 : 0;
    }
    // Three types by three grades are tested for both maps, eighteen counts in all. Each has its
    // own expectation, so one short grade does not hide the next.
    for (CardType t : {CardType::Attack, CardType::Skill, CardType::Power}) {
        for (int g = 0; g < 3; ++g) {
            // The extra parentheses are needed: the preprocessor does not treat braces as a group
            // and would split the macro's arguments at the comma in {t, g}.
            EXPECT_GE((offered[{t, g}]), 3) << ToString(t) << " reward cards of grade " << g;
            EXPECT_GE((sold[{t, g}]), 3) << ToString(t) << " shop cards of grade " << g;
        }
    }
    EXPECT_GE(abnormal, 1) << "status cards for the enemies to hand out";
    std::set<int> positions;
    int usable = 0;
    for (const EquipData& e : DataManager::EquipData_Manager().equipDataList) {
        // An item can fit more than one position, so its slot is turned into a list of positions.
        // The set keeps each of them once, and its size tells how many are covered.
        for (int p : EquipData_Manager::GetSlotIndex(e.equipSlot))
            positions.insert(p);
        // Items out of use still count for the positions and the total above, so this separate
        // count makes sure that enough can really be handed out.
        usable += e.isUse ? 1 : 0;
    }
    EXPECT_GE(DataManager::EquipData_Manager().equipDataList.size(), 8u);
    EXPECT_EQ(positions.size(), 5u) << "equipment for every position";
    EXPECT_GE(usable, 5);

    for (int act = 1; act <= 3; ++act) {
        // Sets count different groups and different enemies, not rows. Three rows with the same
        // group number add just one group, which is what matters when each tile must come from a
        // group of its own.
        std::map<EnemyGroupType, std::set<int>> groups;
        std::map<EnemyGrade, std::set<int>> enemies;
        for (const EnemyGroupData& g : DataManager::EnemyGroupData_Manager().enemyGroupDataList) {
            // Rows of another act or out of use are passed over, so switching off a group can push
            // an act below its minimum.
            if (g.act != act || !g.isUse) continue;
            groups[g.enemyGroupType].insert(g.group);
            for (int e : g.enemyList) {
                // Slots without a known enemy give null and are not counted. The enemies are
                // sorted by their own grade, not by the type of the group they stand in.
                if (const EnemyData* d = DataManager::EnemyData_Manager().GetEnemyData(e))
                    enemies[d->enemyGrade].insert(e);
            }
        }
        // Up to four normal tiles are dealt at once, each from a group of its own.
        EXPECT_GE(groups[EnemyGroupType::First].size(), 4u) << "act " << act;
        EXPECT_GE(groups[EnemyGroupType::Other].size(), 4u) << "act " << act;
        EXPECT_GE(groups[EnemyGroupType::Elite].size(), 1u) << "act " << act;
        EXPECT_GE(groups[EnemyGroupType::Boss].size(), 1u) << "act " << act;
        // The groups may be many and still repeat the same few enemies, so the enemies are counted
        // separately. A companion of a boss counts for its own grade.
        EXPECT_GE(enemies[EnemyGrade::Normal].size(), 4u) << "act " << act;
        EXPECT_GE(enemies[EnemyGrade::Elite].size(), 2u) << "act " << act;
        EXPECT_GE(enemies[EnemyGrade::Boss].size(), 1u) << "act " << act;
    }

    // The boss is the hardest fight of its act: it starts with more hit points than any elite
    // group of the act can have (a boss's pawns come on top).
    for (int act = 1; act <= 3; ++act) {
        // The starting values are chosen so that the first group replaces them: 0 lies below any
        // real total and the largest int above it. An act without a boss group keeps that large
        // value, which is why the group count in the loop above is needed as well.
        int eliteMax = 0, bossMin = std::numeric_limits<int>::max();
        for (const EnemyGroupData& g : DataManager::EnemyGroupData_Manager().enemyGroupDataList) {
            if (g.act != act || !g.isUse) continue;
            int low = 0, high = 0;
            for (int e : g.enemyList) {
                if (const EnemyData* d = DataManager::EnemyData_Manager().GetEnemyData(e)) {
                    // Sums the hit points of the whole group. Two elites with 40 to 50 and 30 to
                    // 35 give low 70 and high 85.
                    low += d->HP_Min;
                    high += d->HP_Max;
                }
            }
            // The worst case is compared: the elite group at its highest against the boss group at
            // its lowest. After an elite total of 85, a boss group must start with at least 86.
            if (g.enemyGroupType == EnemyGroupType::Elite) eliteMax = std::max(eliteMax, high);
            if (g.enemyGroupType == EnemyGroupType::Boss) bossMin = std::min(bossMin, low);
        }
        EXPECT_GT(bossMin, eliteMax) << "act " << act << ": the boss's HP against its elites'";
    }
}

namespace {

// One string table as the files hold it: key -> the three language cells.
struct TextTable {
    std::string name;
    // The cells are in the order of kLanguages. std::less<> allows lookups with other text types,
    // without first building a std::string.
    std::map<std::string, std::array<std::string, 3>, std::less<>> rows;
    // Filled with the same keys as rows, counted from 1, so a finding about a text can name its
    // row.
    std::map<std::string, int, std::less<>> rowNumber;
};

// Loads one string table by its short name: "UI" reads the table "String_UI". Columns are found by
// their headings, so their order in the table does not matter.
TextTable ReadTexts(const std::string& name) {
    TextTable t{name, {}, {}};
    CsvTable csv("String_" + name);
    auto key = csv.GetColumn("INDEX");
    const CsvTable::Column lang[3] = {csv.GetColumn("KOREAN"), csv.GetColumn("ENGLISH"),
                                      csv.GetColumn("JAPANESE")};
    for (int r = 0; r < csv.RowCount(); ++r) {
        // operator[] adds the key or returns the entry it already has. When a key occurs twice,
        // the later row replaces both the cells and the row number.
        auto& cells = t.rows[csv.Text(r, key)];
        for (int l = 0; l < 3; ++l)
            cells[static_cast<size_t>(l)] = csv.Text(r, lang[l]);
        t.rowNumber[csv.Text(r, key)] = r + 1;
    }
    return t;
}

// The numbers of the "{n}" and "{n:format}" placeholders of a text.
std::set<int> Placeholders(std::string_view s) {
    std::set<int> out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Looks for an opening brace that is not directly followed by another one. From there the
        // digits are read by hand, as a text may also hold braces without a number.
        if (s[i] != '{' || (i + 1 < s.size() && s[i + 1] == '{')) continue;
        size_t j = i + 1;
        int n = 0;
        bool digits = false;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            n = n * 10 + (s[j] - '0');
            digits = true;
            ++j;
        }
        // The number counts only when a closing brace or a colon follows. "{12:N0}" gives 12,
        // while "{name}" and an unfinished "{3" give nothing. The set drops repeats and order, so
        // a translation may move its placeholders around.
        if (digits && j < s.size() && (s[j] == '}' || s[j] == ':')) out.insert(n);
    }
    return out;
}

// Same order as the cells of a TextTable row, so one number selects both the cell and the column
// name for a finding.
const char* const kLanguages[3] = {"KOREAN", "ENGLISH", "JAPANESE"};

// A Korean particle written straight after a placeholder, without the dot that lets the formatter
// fit it to the word filled in ("{0}을" in place of "{0}.을"); empty when there is none. Only a
// particle that ends the word counts, so "{2}가져옵니다" is a verb, not the particle 가.
std::string UnmarkedParticle(const std::string& text) {
    // Longer particles first, as the formatter tries them.
    static const char* const particles[] = {
        "이시여", "시여", "으로부터", "로부터", "이나마", "나마", "이야말로", "야말로", "이든지", "든지",
        "이여",   "여",   "이랑",     "랑",     "이라",   "라",   "이란",     "란",     "을",     "를",
        "이",     "가",   "은",       "는",     "과",     "와",   "으로",     "로",     "아",     "야"};
    // Goes from one closing brace to the next and looks back for its opening brace, so a text with
    // several placeholders is checked at each of them.
    for (size_t close = text.find('}'); close != std::string::npos; close = text.find('}', close + 1)) {
        size_t open = text.rfind('{', close);
        // Only a brace pair that begins with a digit is a placeholder. An empty pair and a pair
        // with a name are passed over.
        if (open == std::string::npos || open + 1 >= close || text[open + 1] < '0' || text[open + 1] > '9')
            continue;
        std::string_view rest = std::string_view(text).substr(close + 1);
        if (rest.starts_with("[-]")) rest.remove_prefix(3); // a colour ends right after the value
        // The first particle that fits decides, and the loop then stops. If more letters follow
        // it, the word is taken as an ordinary one and the shorter particles are not tried. In
        // "{0}.을" the dot comes first, so nothing in the list matches.
        for (const char* p : particles) {
            std::string_view word(p);
            if (!rest.starts_with(word)) continue;
            std::string_view after = rest.substr(word.size());
            // The word ends at a space, punctuation or the end of the text (a Hangul byte is >= 0x80).
            if (after.empty() || static_cast<unsigned char>(after[0]) < 0x80) return p;
            break;
        }
    }
    return {};
}

// Action types whose text without a method is a debug line: a described row must not use them.
const std::set<ActionType> kNoText = {
    ActionType::Buff,        ActionType::MoveToUsed,       ActionType::DamageMin,
    ActionType::RemovePower, ActionType::PhaseChange,      ActionType::AllBuffClear,
    ActionType::AttackBan,   ActionType::AddArmor,         ActionType::Resurrection,
    ActionType::SetHP,       ActionType::GetBackStealCard, ActionType::GetMoney,
    ActionType::TakeOnArmor, ActionType::DrawCardCount,
};

} // namespace

// Every text that the builders look up for the shipped rows, and every text the screens look up
// by a fixed key, exists in all three languages, filled with no more arguments than its builder
// passes; every row of every table has the same placeholders in each language.
TEST_F(ContentLint, EveryTextLookedUpExistsInEveryLanguage) {
    // The test has three stages: load the tables and compare the languages with each other, define
    // what each text needs, then go through the rows and screens and ask for each text they use.
    Faults f;
    std::map<std::string, TextTable, std::less<>> tables;
    for (const char* name : {"CardDesc",      "CardName",      "UI",       "PowerName",   "Dialog",
                             "EnemyCardName", "EquipName",     "Tutorial", "ActionDesc",  "BuffDesc",
                             "BuffName",      "ConditionDesc", "Keyword",  "KeywordDesc", "ManaCondition",
                             "Message",       "Method",        "StatDesc", "StatName",    "Target",
                             "UIBuffDesc",    "TileName",      "TileDesc", "BuffLife"})
        tables.emplace(name, ReadTexts(name));

    // Checks the loaded rows whether or not anything asks for them. The KOREAN cell is the
    // reference: if it uses {0} and {1} and the ENGLISH one just {0}, the ENGLISH column is
    // reported.
    for (const auto& [name, t] : tables) {
        for (const auto& [key, cells] : t.rows) {
            auto first = Placeholders(cells[0]);
            for (int l = 1; l < 3; ++l) {
                if (Placeholders(cells[static_cast<size_t>(l)]) != first)
                    f.Add("String_" + name, t.rowNumber.at(key), key, kLanguages[l],
                          "other placeholders than the KOREAN text");
            }
            if (std::string particle = UnmarkedParticle(cells[0]); !particle.empty())
                f.Add("String_" + name, t.rowNumber.at(key), key, "KOREAN",
                      "the particle " + particle + " after a placeholder needs its dot");
        }
    }
    // need(table, key, arguments, from): the text exists, is not empty, and uses placeholders
    // below the number of arguments its builder fills.
    auto need = [&](const std::string& table, const std::string& key, int arguments,
                    const std::string& from) {
        // tables.at throws for a name that is not in the list above. A table used in a call to
        // need must therefore be loaded there first.
        const TextTable& t = tables.at(table);
        auto it = t.rows.find(key);
        // A missing text is reported once and the language checks are left out, as there are no
        // cells to read.
        if (it == t.rows.end()) {
            f.Add("String_" + table, 0, key, "INDEX", "looked up for " + from + " but missing");
            return;
        }
        for (int l = 0; l < 3; ++l) {
            const std::string& text = it->second[static_cast<size_t>(l)];
            if (text.empty()) f.Add("String_" + table, t.rowNumber.at(key), key, kLanguages[l], "empty");
            for (int p : Placeholders(text)) {
                // Placeholders count from 0, so with two arguments {0} and {1} are fine and {2} is
                // reported. Using fewer than the builder offers is accepted.
                if (p < arguments) continue;
                // Appended piece by piece: g++ 12 at -O2 warns falsely on "literal" + std::string.
                std::string what = "{";
                what += std::to_string(p);
                what += "} is never filled (";
                what += std::to_string(arguments);
                what += " arguments)";
                f.Add("String_" + table, t.rowNumber.at(key), key, kLanguages[l], what);
            }
        }
    };

    // Names.
    for (const CardData& c : DataManager::CardData_Manager().cardDataList)
        need("CardName", std::to_string(c.index), 0, "card " + std::to_string(c.index));
    // Names are shown as they stand, so they are asked for with 0 arguments, and any numbered
    // placeholder in them is reported.
    for (const PowerData& p : DataManager::PowerData_Manager().powerDataList)
        need("PowerName", std::to_string(p.index), 0, "power " + std::to_string(p.index));
    for (const EnemyCardData& c : DataManager::EnemyCardData_Manager().enemyCardDataList)
        need("EnemyCardName", std::to_string(c.index), 0, "enemy card " + std::to_string(c.index));
    for (const EquipData& e : DataManager::EquipData_Manager().equipDataList)
        need("EquipName", std::to_string(e.index), 0, "equipment " + std::to_string(e.index));

    // Action lines, as the card text builds them.
    const std::map<ActionType, int> arguments = {
        {ActionType::GetMana, 1},
        {ActionType::Copy_Self_Card, 2},
        {ActionType::Copy_Select_Card, 2},
        {ActionType::Move_Select_Card, 2},
        {ActionType::GetByRandomCard, 2},
        {ActionType::AttackFix, 2},
        {ActionType::AttackPure, 2},
        {ActionType::SetMana, 2},
        {ActionType::SealCard, 1},
        {ActionType::SetSeal, 1},
        {ActionType::CardBan, 1},
        {ActionType::StealCard, 1},
        {ActionType::UseCard, 1},
        {ActionType::AllDeBuffClear, 1},
        {ActionType::Copy_Select_AttackPowerCard, 2},
        {ActionType::Move_Select_Seal_Card, 2},
        {ActionType::Move_Select_Used_Card, 3},
        {ActionType::MaxHP, 2},
        {ActionType::AddCard, 3},
        {ActionType::ImmunePower, 1},
        {ActionType::ProductBuffLife, 2},
        {ActionType::SetHPRate, 1},
        {ActionType::Attack, 2},
        {ActionType::AddDamage, 0},
        {ActionType::AttackByArmor, 0},
    };
    // Types whose text takes exactly one number. A type found neither here nor in the map above is
    // checked with 0 arguments, so a new action with a number in its text must be entered in one
    // of them.
    const std::set<ActionType> oneNumber = {
        ActionType::GetArmor,      ActionType::GetArmorByPower, ActionType::GetByDeckCard,
        ActionType::Heal,          ActionType::CardEnchant,     ActionType::ProductArmor,
        ActionType::StealMoney,    ActionType::Charge,          ActionType::DeBuffClear,
        ActionType::MinusMana,     ActionType::DamageMax,       ActionType::AddManaMax,
        ActionType::MinusManaMax,  ActionType::SelfDestruct,    ActionType::CardBuff,
        ActionType::KeepArmorRate, ActionType::DoubleUse};
    // Collects the values that cards and powers compare against. They are checked after both loops
    // have run, and the set asks for each of them once.
    std::set<std::string> conditionValues;
    // Follows the choices of the card text for one action and asks for the texts it would need.
    // The branches end with a return where one text replaces the rest, so their order matters: a
    // method comes first, then the types without a text, then the types with special forms.
    auto describe = [&](const ActionData& a, const std::string& from) {
        std::string type = ToString(a.actionType);
        need("Target", ToString(a.targetType), 0, from);
        if (a.conditionType != ConditionType::None) need("ConditionDesc", ToString(a.conditionType), 1, from);
        if (a.methodType != MethodType::None) {
            std::string key = MethodKey(a);
            // A power with a method has two texts, chosen by the sign of methodValue. With method
            // BuffLife, target 1 and value 2 the key is "BuffLife_1_Power_Plus", while a value of
            // 0 takes the "_Minus" form.
            if (a.actionType == ActionType::Power)
                need("Method", key + (a.methodValue > 0 ? "_Plus" : "_Minus"), 3, from);
            else
                need("Method", key, 4, from);
            if (a.methodType == MethodType::BuffLife) need("Keyword", "ByBuffLife", 1, from);
            return;
        }
        // Stands after the method branch on purpose, since these types do have a text when a
        // method describes them. GetMoney with a BuffLife method passes, but without one it is
        // reported.
        if (kNoText.count(a.actionType)) {
            f.Add("Action", ActionRow(a), std::to_string(a.index), "ACTIONTYPE", "has no text: " + from);
            return;
        }
        if (a.actionType == ActionType::Power) {
            // value[0] is the power and value[1] the amount. Zero goes with the plus form. A
            // negative amount also changes the wording of the target, so that needs a key of its
            // own.
            need("ActionDesc", a.value[1] < 0 ? "Power_Minus" : "Power_Plus", 3, from);
            if (a.value[1] < 0) need("Target", ToString(a.targetType) + "_Power_Minus", 0, from);
            return;
        }
        if (a.actionType == ActionType::ProductDamageRate ||
            a.actionType == ActionType::GetArmorProductRate) {
            // The sign picks the text: 50 asks for the "_Plus" form, while -50 and 0 ask for
            // "_Minus".
            need("ActionDesc", type + (a.value[0] > 0 ? "_Plus" : "_Minus"), 1, from);
            return;
        }
        // There is no return after this one, so an AddDamage row needs its signed text and,
        // further down, the plain "AddDamage" text too.
        if (a.actionType == ActionType::AddDamage)
            need("ActionDesc", type + (a.value[0] > 0 ? "_Plus" : "_Minus"), 0, from);
        // value[1] is the repeat count. From 1 upward the repeat text with three arguments is
        // used, and at 0 the row goes on to the ordinary "Attack" text with two.
        if (a.actionType == ActionType::Attack && a.value[1] >= 1) {
            need("ActionDesc", "AttackRepeat", 3, from);
            return;
        }
        auto it = arguments.find(a.actionType);
        // The number of arguments is taken from the map first, then from the one-number set, and
        // is 0 otherwise. AddCard gives 3, Heal 1 and Stun 0.
        need("ActionDesc", type, it != arguments.end() ? it->second : (oneNumber.count(a.actionType) ? 1 : 0),
             from);
        // The actions that move cards name the pile or target inside their text, so those words
        // are needed as keywords besides the action line itself.
        if (a.actionType == ActionType::Move_Select_Used_Card) need("Keyword", "UsedDummy", 0, from);
        if (a.actionType == ActionType::Move_Select_Seal_Card) need("Keyword", "SealDummy", 0, from);
        if (a.actionType == ActionType::MaxHP) need("Keyword", "HP", 0, from);
        if (a.actionType == ActionType::Move_Select_Used_Card ||
            a.actionType == ActionType::Move_Select_Seal_Card || a.actionType == ActionType::Move_Select_Card)
            need("Keyword", ToString(a.targetType), 0, from);
    };
    // Takes the base type, so player cards and enemy cards go through the same checks. The draw,
    // seal and discard actions are described just like the three main ones.
    auto describeCard = [&](const CardBaseData& c, const std::string& from) {
        for (int a : {c.action[0], c.action[1], c.action[2], c.drawAction, c.sealAction, c.discardAction}) {
            // Zero means no action in that place. An index without a row has nothing to describe
            // and is passed over, as this test is about texts.
            if (const ActionData* row = a > 0 ? Action(a) : nullptr) describe(*row, from);
        }
        if (c.conditionType != ConditionType::None) {
            need("ConditionDesc", ToString(c.conditionType), 1, from);
            conditionValues.insert(c.conditionValue);
        }
        // Each of the three side actions is introduced by a phrase saying when it happens. That
        // phrase is needed only if the card has the action.
        if (c.drawAction > 0) need("ConditionDesc", "DrawThisCard", 0, from);
        if (c.sealAction > 0) need("ConditionDesc", "SealCard", 0, from);
        if (c.discardAction > 0) need("ConditionDesc", "TurnEnd", 0, from);
    };
    for (const CardData& c : DataManager::CardData_Manager().cardDataList) {
        std::string from = "card " + std::to_string(c.index);
        describeCard(c, from);
        need("Keyword", ToString(c.cardType), 0, from);
        // Just these two mana kinds have a sentence of their own, filled with one value.
        if (c.manaType == ManaType::Unlimited || c.manaType == ManaType::MinusRealDamageCount)
            need("ManaCondition", ToString(c.manaType), 1, from);
        // One of the three flags is enough to ask for all three words and their explanations, so
        // the texts are required as a set.
        if (c.isUnuse || c.isVolatileze || c.isSeal) {
            for (const char* k : {"Unuse", "Volatileze", "Seal"}) {
                need("Keyword", k, 0, from);
                need("KeywordDesc", k, 0, from);
            }
        }
    }
    for (const EnemyCardData& c : DataManager::EnemyCardData_Manager().enemyCardDataList)
        describeCard(c, "enemy card " + std::to_string(c.index));
    for (const PowerData& p : DataManager::PowerData_Manager().powerDataList) {
        std::string from = "power " + std::to_string(p.index);
        // A power's actions are described with the same rules as those of a card, including the
        // finding for types without a text.
        for (int a : p.action) {
            if (const ActionData* row = a > 0 ? Action(a) : nullptr) describe(*row, from);
        }
        if (p.conditionType != ConditionType::None) need("ConditionDesc", ToString(p.conditionType), 1, from);
        // Only a UseCard condition has a value that is shown as a keyword. Other conditions keep
        // numbers or indexes there, which have no such text.
        if (!p.conditionValue.empty() && p.conditionType == ConditionType::UseCard)
            conditionValues.insert(p.conditionValue);
        // The key joins the life type and two flags, as in "UnLimited_True_False". Each
        // combination that a power uses needs its own row.
        need("BuffLife",
             ToString(p.BuffLifeType) + "_" + (p.isResetLifeTurn ? "True" : "False") + "_" +
                 (p.isResetLifeActive ? "True" : "False"),
             1, from);
    }
    for (const std::string& v : conditionValues)
        need("Keyword", v, 0, "a condition value");
    for (const char* k :
         {"Mana", "HP", "Attack", "Skill", "Power", "isRemoveTurnEnd", "Action", "EnemyAction",
          "ThisTurnUseCardCount_Attack", "SealDummy", "UsedDummy", "DeckDummy"})
        need("Keyword", k, 0, "the card text");
    need("Keyword", "PowerLifeCount", 1, "the card text");
    need("Keyword", "NameAndType", 2, "the card pop-up titles");

    // The world's tile window: a name and a description filled with the row's value.
    for (int t = 0; t < static_cast<int>(MemberNames(TileEventType{}).size()); ++t) {
        // Goes by the enum and not by the tile rows, so a tile type has its name and description
        // even when its row is not in use.
        std::string type = ToString(static_cast<TileEventType>(t));
        need("TileName", type, 0, "the tile window");
        need("TileDesc", type, 1, "the tile window");
    }
    // Fixed keys of the screens, by the names the screens read them with where they have one: the
    // owned-card viewer's title (4), the blocked-hit number (22), the world bar's act and phase (34),
    // the new-equipment prompt (1006).
    const std::pair<int, int> ui[] = {{4, 0},
                                      {UI_Battle_NoticeTurn::PlayerTurnTextIndex, 0},
                                      {UI_Battle_NoticeTurn::EnemyTurnTextIndex, 0},
                                      {BattleScenes::TextTurnEnd, 0},
                                      {UI_Reward_Item::CardCaptionIndex, 0},
                                      {22, 0},
                                      {UI_Reward_Item::EquipCaptionIndex, 0},
                                      {34, 2},
                                      {UI_Font::LanguageNameIndex, 0},
                                      {UI_PopMessageWindow::OKTextIndex, 0},
                                      {UI_PopMessageWindow::YesTextIndex, 0},
                                      {UI_PopMessageWindow::NoTextIndex, 0},
                                      {RewardPrompt::WarningTitleIndex, 0},
                                      {1006, 0},
                                      {CardTemplates::SelectTextIndex, 0},
                                      {CardTemplates::CancelTextIndex, 0}};
    // The second number of each pair is how many arguments the screen fills in. Just the world
    // bar's text has two, and the others may not hold a placeholder.
    for (auto [key, args] : ui)
        need("UI", std::to_string(key), args, "the screens");
    // The keys are 41, 42 and 43 for the acts 1 to 3.
    for (int act = 1; act <= 3; ++act)
        need("UI", std::to_string(40 + act), 0, "the act names");
    // Captions of the title, loading, settings and tutorial screens, and of the world's HUD and shop.
    for (int key :
         {200, 201, 202, 203, 204, 205, 210, 211, 212, 213, 214, 215, 216, 217, 218, 220, 221, 222, 223})
        need("UI", std::to_string(key), 0, "the shell's screens");
    // Both ends belong to the range, so fourteen texts are needed without a gap. The result
    // screens below work the same way with seven.
    for (int key = 2101; key <= 2114; ++key)
        need("UI", std::to_string(key), 0, "the world's screens");
    for (int key = 2301; key <= 2307; ++key)
        need("UI", std::to_string(key), 0, "the result, reward and game-over screens");
    for (const char* k : {"Helmet", "Body", "Cape", "OneHand"})
        need("Keyword", k, 0, "the dictionary's equipment chooser");
    const std::pair<const char*, int> messages[] = {{"GetEquipAble", 0},
                                                    {"NotEnoughMoney", 0},
                                                    {"ActiveAndCastleOne", 2},
                                                    {"ActiveAndCastleEven", 2},
                                                    {"SelectedTile", 0},
                                                    {"ChangeLanguage", 0},
                                                    {"WarningNewGame", 0},
                                                    {"NoCardGetGold", 0},
                                                    {"NoneRewardCard", 0},
                                                    {"NoCardInDeckDummy", 0},
                                                    {"NotEnoughSelectCardCount", 0},
                                                    {"SelectCardMoveToDeck", 1},
                                                    {"SelectCardRemove", 0},
                                                    {"Select_SealCard", 0},
                                                    {"Select_MoveCardToDummy", 1},
                                                    {"Select_CopyCard", 1},
                                                    {"CardSelectPlease", 0},
                                                    {"FailCardUseCondition", 0},
                                                    {"NotEnoughMana", 0},
                                                    {"CantUseCard", 0},
                                                    {"FailCardUsePower", 0},
                                                    {"MaxHandCardCount", 0},
                                                    {"WarningGoToTitle", 0},
                                                    {"WarningReset", 0}};
    // Message keys are names, not numbers. As above, the second part of the pair limits the
    // placeholders that the text may use.
    for (auto [key, args] : messages)
        need("Message", key, args, "the screens");
    // Tutorial pages are read by the keys 1 to the number of rows.
    const TextTable& pages = tables.at("Tutorial");
    // The number of rows sets the last page. With three rows keyed 1, 2 and 4, page 3 is reported
    // as missing, so the keys must run without a gap.
    for (int page = 1; page <= static_cast<int>(pages.rows.size()); ++page)
        need("Tutorial", std::to_string(page), 0, "the tutorial");
    // With an empty table the loop above has nothing to ask for and would pass, so this is tested
    // by itself.
    EXPECT_FALSE(pages.rows.empty()) << "the tutorial has pages";

    EXPECT_TRUE(f.Empty()) << f.Text();
}

// Every sprite a row names is shipped art that decodes: card art, power, equipment, tile and
// enemy icons, and the parts of the enemy intents.
TEST_F(ContentLint, EverySpriteARowNamesIsShipped) {
    // One helper does the checking, and the loops feed it the sprite names from each table,
    // followed by the names that the screens use on their own.
    Faults f;
    engine::Sprites::Reload();
    auto sprite = [&](const char* atlas, const std::string& name, const std::string& table, int row,
                      const std::string& key, const char* column) {
        const engine::Sprite* s = engine::Sprites::Load(atlas, name);
        // Separates two cases: no image under that name, and an image that is there but gives no
        // surface. The null test comes first, so the later calls have a sprite to work on.
        if (!s || !s->HasImage())
            f.Add(table, row, key, column, "no sprite " + std::string(atlas) + "/" + name);
        else if (!s->Surface())
            f.Add(table, row, key, column,
                  "the sprite " + std::string(atlas) + "/" + name + " does not decode");
    };
    const auto& cards = DataManager::CardData_Manager().cardDataList;
    for (size_t i = 0; i < cards.size(); ++i) {
        // Card art is looked up in "CardImage_0" below, so a row that points to another atlas is
        // reported before its picture is checked in this one.
        if (cards[i].atlasIndex != 0)
            f.Add("Card", static_cast<int>(i) + 1, std::to_string(cards[i].index), "ATLASINDEX",
                  "one card atlas");
        sprite("CardImage_0", cards[i].image, "Card", static_cast<int>(i) + 1, std::to_string(cards[i].index),
               "IMAGE");
    }
    const auto& powers = DataManager::PowerData_Manager().powerDataList;
    for (size_t i = 0; i < powers.size(); ++i)
        sprite("Buff", powers[i].image, "Power", static_cast<int>(i) + 1, std::to_string(powers[i].index),
               "IMAGE");
    // Equipment faces draw from "Equip", the inventory from "UI": the item and its slot mark in both.
    const auto& equips = DataManager::EquipData_Manager().equipDataList;
    // Each item is checked in both atlases. The atlas name is part of the message, so an icon
    // missing from both gives two findings and shows where it has to be added.
    for (const char* atlas : {"Equip", "UI"}) {
        for (size_t i = 0; i < equips.size(); ++i) {
            int row = static_cast<int>(i) + 1;
            std::string key = std::to_string(equips[i].index);
            sprite(atlas, equips[i].icon, "Equip", row, key, "ICON");
            // The slot mark comes from the kind of slot, not from a column with a file name. An
            // item can therefore be reported for SLOT although its own icon is there.
            sprite(atlas, EquipData_Manager::GetSlotIcon(equips[i].equipSlot), "Equip", row, key, "SLOT");
        }
        // The inventory's empty places show the mark of every slot kind.
        for (int slot = 0; slot < static_cast<int>(MemberNames(EquipSlot{}).size()); ++slot)
            sprite(atlas, EquipData_Manager::GetSlotIcon(static_cast<EquipSlot>(slot)), "the screens", 0,
                   ToString(static_cast<EquipSlot>(slot)), "slot mark");
    }
    const auto& tiles = DataManager::TileEventData_Manager().tileEventDataList;
    for (size_t i = 0; i < tiles.size(); ++i)
        sprite("Tiles", tiles[i].tileSprite, "TileEvent", static_cast<int>(i) + 1,
               ToString(tiles[i].tileEventType), "TILESPRITE");
    const auto& enemies = DataManager::EnemyData_Manager().enemyDataList;
    for (size_t i = 0; i < enemies.size(); ++i) {
        // A model is named with a path, while the icon's name uses underscores: "A/B" becomes
        // "A_B". The text is copied first because the row is const.
        std::string model = enemies[i].model;
        std::replace(model.begin(), model.end(), '/', '_');
        sprite("Enemies", model, "Enemy", static_cast<int>(i) + 1, std::to_string(enemies[i].index), "MODEL");
    }
    // These are pieces from which the intents are drawn and belong to no single row, so row 0 is
    // passed and the piece's name serves as the key.
    for (const char* part : {"Attack", "Armor", "Buff", "Debuff", "Run", "Spawn", "Wait"})
        sprite("Intents", part, "EnemyCard", 0, part, "ACTIONICON");
    // The stamp on a used tile of the world map.
    sprite("Tiles", "tile_used_mark_red", "the screens", 0, "tile_used_mark_red", "sprite");
    // Icons the screens name themselves: the card preview's kinds, the armour badge, money, the
    // owned-card counter, enemy stars, reward items, the grids' loading marks.
    for (const char* icon : {"icon_sword_B", "icon_shield_D", "icon_laurel", "icon_skull", "icon_gold",
                             "icon_gold_yellow", "icon_deck_blue", "icon_star_yellow", "icon_anvil",
                             "icon_Card", "icon_loading", "loading_ring_white"})
        sprite("UI", icon, "the screens", 0, icon, "sprite");
    EXPECT_TRUE(f.Empty()) << f.Text();
}

// The palette's text colours read on the panels they are drawn on: card and pop-up texts on the
// dark description backs and frames, the dark Brown on the light panels (white, yellow, silver).
// Body text needs a contrast of 4.5; Red and Blue mark numbers, prices and titles, drawn large,
// which need 3.
TEST_F(ContentLint, PaletteTextReadsOnItsPanels) {
    using LC = UIData::LabelColor;
    engine::Sprites::Reload();
    // On a dark panel the lightest spot gives light text the least contrast, so that is the colour
    // to test. Each channel is capped at 1: 0.5 becomes 0.54, while 0.95 would become 1.026 and is
    // held at 1.
    auto top = [](const char* atlas, const char* name) {
        engine::Color c = engine::Sprites::Load(atlas, name)->PlaceholderColor();
        // The lightest part of a drawn panel is its top, the colour times 1.08.
        return engine::Color{std::min(1.0f, c.r * 1.08f), std::min(1.0f, c.g * 1.08f),
                             std::min(1.0f, c.b * 1.08f), 1};
    };
    const std::pair<const char*, const char*> darkPanels[] = {
        {"Card", "card_desc_black"}, {"Equip", "equip_desc_black"}, {"UI", "popup_frame_black"}};
    const std::pair<const char*, const char*> lightPanels[] = {
        {"UI", "common_btn_white"}, {"UI", "common_btn_yellow"}, {"Equip", "skill_frame_sliver"}};
    const LC body[] = {LC::Normal,
                       LC::Button_Blue,
                       LC::Button_Green,
                       LC::Button_Red,
                       LC::Button_Brown,
                       LC::Button_Purple,
                       LC::Yellow,
                       LC::Orange,
                       LC::Accent,
                       LC::Green,
                       LC::ActionDescDefault,
                       LC::ActionDescImpact,
                       LC::UI_Title};
    // Tests each body colour against each dark panel, thirteen by three. The expectations do not
    // stop the test, so a changed palette shows all its weak pairs in one run, each named by
    // colour and panel.
    for (auto [atlas, name] : darkPanels) {
        engine::Color back = top(atlas, name);
        for (LC c : body) {
            EXPECT_GE(engine::ContrastRatio(UIData::SetColor(c), back), 4.5f)
                << ToString(c) << " on " << name;
        }
        for (LC c : {LC::Red, LC::Blue})
            EXPECT_GE(engine::ContrastRatio(UIData::SetColor(c), back), 3.0f)
                << ToString(c) << " on " << name;
    }
    // The light panels are tested with Brown alone, as it is the one text colour meant for them.
    // Another dark colour used there would need a check of its own.
    for (auto [atlas, name] : lightPanels) {
        EXPECT_GE(engine::ContrastRatio(UIData::SetColor(LC::Brown), top(atlas, name)), 4.5f)
            << "Brown on " << name;
    }
}

namespace {

// Has a base of its own because this check needs the running game and not just the loaded tables.
// googletest also wants one fixture class per suite, so it cannot share the name ContentLint.
class ContentScenes : public kelm::test::GameTest {};

} // namespace

// What the main scene draws as art, looked at in a fresh run: every sprite of an icon or figure
// atlas, in the world (tiles, their used stamps, shots, figures, effects) or on a screen, is a
// shipped image. The "UI", "Card" and "Equip" atlases also hold the frames, bars, backdrops and
// buttons the game draws itself, which stay out of it.
TEST_F(ContentScenes, TheMainSceneDrawsShippedArt) {
    // ASSERT ends the test at once. Without a started game there are no scenes to look through,
    // and the loops below would find nothing and pass.
    ASSERT_TRUE(Boot());
    kelm::test::RunPlayer player(driver, 1);
    ASSERT_TRUE(player.NewGame());
    const std::set<std::string, std::less<>> iconAtlases = {"CardImage_0", "Buff",    "Tiles",
                                                            "Intents",     "Enemies", "FX"};
    // Chooses the atlases to look at: the six named ones and those whose name begins with
    // "Characters/". The prefix takes in any number of character atlases without listing them.
    auto art = [&](std::string_view atlas) {
        return iconAtlases.count(atlas) > 0 || atlas.starts_with("Characters/");
    };
    // A set, so a sprite drawn by several objects of the same name is reported once, and the
    // report is sorted by object name.
    std::set<std::string> missing;
    for (size_t s = 0; s < engine::SceneManager::LoadedCount(); ++s) {
        engine::Scene* scene = engine::SceneManager::LoadedAt(s);
        for (size_t r = 0; r < scene->RootCount(); ++r) {
            engine::Object* root = scene->Root(r);
            for (auto* sprite : root->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
                // A renderer can be without a sprite, so the pointer is tested before its atlas is
                // read.
                if (sprite->sprite && art(sprite->sprite->Atlas()) && !sprite->sprite->HasImage())
                    missing.insert(sprite->GetObject().Name() + ": " + sprite->sprite->Atlas() + "/" +
                                   sprite->sprite->Name());
            }
            // Widgets hold the atlas and the name of their sprite as text. The sprite is therefore
            // looked up first, while a renderer has it at hand.
            for (auto* widget : root->GetComponentsInChildren<engine::SpriteWidget>(true)) {
                if (!art(widget->atlas)) continue;
                // This s is a new variable within the loop body and hides the scene counter of the
                // same name, which keeps its value for the next round.
                const engine::Sprite* s = engine::Sprites::Load(widget->atlas, widget->spriteName);
                if (s && !s->HasImage())
                    missing.insert(widget->GetObject().Name() + ": " + widget->atlas + "/" +
                                   widget->spriteName);
            }
        }
    }
    // ADD_FAILURE records a failure without leaving the test, so each missing picture gets its own
    // message.
    for (const std::string& m : missing)
        ADD_FAILURE() << "drawn as a plain panel: " << m;
}
