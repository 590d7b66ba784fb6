/*
 * Builds the line of text for an action row whose amount comes from a value method. MethodAction
 * joins the row's method, method target and action type into one key, and that key picks both the
 * text row and a family, a number saying which values fill the text and in what order. KeyTable is
 * the gate: a key that is not in it yields a diagnostic line, unless a per-stack text was chosen
 * first. Text rows, target names and formatting come through the ActionDesc given to the
 * constructor, so this class keeps no state of its own between calls.
 */
#include "game/battle_ui/ActionDescWithMethod.h"

#include <unordered_map>

#include "game/battle_ui/ActionDesc.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/data/DataManager.h"
#include "game/data/DataUtil.h"
#include "game/data/PowerData_Manager.h"
#include "game/data/StringMap.h"

using KelmDefine::StringType;
using KelmDefine::TargetType;

namespace {

// Keys whose texts take the same values share a family.
enum Family : int {
    // The numbers count up from 0, which leaves -1 free to mean a key without a family.
    // Unformatted returns its pattern untouched, while NoArguments still passes it through Format
    // with an empty list.
    Unformatted,
    AddRandomSetMana,
    BuffLifeAttack,
    HaveAttackCardCountAttack,
    HandCardCountAttack,
    ThisUseCountAttack,
    TargetAndValue,
    TargetOnly,
    MethodValueOnly,
    UseAttackCardCountAttackFix,
    TargetAndBuffLife,
    TargetAndTurnUseCount,
    BuffLifeOnly,
    BuffLifeOrName,
    NoArguments,
    ThisUseCountRepeat,
    BuffLifeAddCard,
    BuffLifePower,
    GetRealDamagePower,
    BuffLifeGetBackStealCard,
};

// Built on the first call and shared by every later one. A new method key needs an entry here as
// well as its text row, and a new way of filling a text needs a case in MethodAction too.
const StringMap<int>& KeyTable() {
    static const StringMap<int> table = [] {
        StringMap<int> t;
        const std::pair<const char*, Family> keys[] = {
            {"BuffLife_0_DrawCardCount", Unformatted},
            {"BuffLife_0_Heal", Unformatted},
            {"ThisCardRealDamage_0_Heal", Unformatted},
            {"BuffLife_0_GetMana", Unformatted},
            {"AddRandom_0_SetMana", AddRandomSetMana},
            {"BuffLife_0_Attack", BuffLifeAttack},
            {"HaveAttackCardCount_0_Attack", HaveAttackCardCountAttack},
            {"HandCardCount_0_Attack", HandCardCountAttack},
            {"ThisUseCount_0_Attack", ThisUseCountAttack},
            {"ThisCardUseMana_1_Attack", TargetAndValue},
            {"ThisCardSealedCardCount_1_Attack", TargetAndValue},
            {"AddRandom_0_Attack", TargetAndValue},
            {"Armor_0_Attack", TargetOnly},
            {"ThisCardSealedCardCount_0_GetArmor", MethodValueOnly},
            {"ThisCardSealedCardCount_0_GetArmorByPower", MethodValueOnly},
            {"BuffLife_0_ProductDamageRate", MethodValueOnly},
            {"UseAttackCardCount_1_AttackFix", UseAttackCardCountAttackFix},
            {"BuffLife_0_AttackFix", TargetAndBuffLife},
            {"BuffLife_0_AttackPure", TargetAndBuffLife},
            {"BuffLife_1_AttackFix", TargetAndTurnUseCount},
            {"BuffLife_1_AttackPure", TargetAndTurnUseCount},
            {"BuffLife_0_AddDamage", BuffLifeOnly},
            {"BuffLife_0_AddArmor", BuffLifeOnly},
            {"BuffLife_0_GetByDeckCard", BuffLifeOnly},
            {"BuffLife_0_StealMoney", BuffLifeOnly},
            {"BuffLife_0_GetMoney", BuffLifeOnly},
            {"BuffLife_0_GetArmor", BuffLifeOrName},
            {"BuffLife_0_GetArmorByPower", BuffLifeOrName},
            {"BuffLife_0_AddManaMax", BuffLifeOrName},
            {"AddRandom_0_Spawn", NoArguments},
            {"ThisUseCount_1_Attack", ThisUseCountRepeat},
            {"BuffLife_1_AddCard", BuffLifeAddCard},
            {"BuffLife_1_Power", BuffLifePower},
            {"GetRealDamage_1_Power", GetRealDamagePower},
            {"BuffLife_0_GetBackStealCard", BuffLifeGetBackStealCard},
        };
        for (const auto& [key, family] : keys)
            t.emplace(key, family);
        return t;
    }();
    return table;
}

// Reads a power's index out of the condition column. Spaces around the number are dropped, so " 12
// " gives 12; text that does not parse, such as "Attack", gives 0, and whatever the parser left in
// index is then ignored.
int PowerIndex(const std::string& methodCondition) {
    int32_t index = 0;
    return DataUtilDetail::ParseInt32(DataUtilDetail::Trim(methodCondition), index) ? index : 0;
}

} // namespace

// The same string finds the family and, bare or with _PerStack, _Plus, _Minus or _None added, the
// text row, so a change of its form must reach KeyTable and the text table together.
std::string ActionDescWithMethod::MethodKey(const ActionData& actionData) {
    return KelmDefine::ToString(actionData.methodType) + "_" + std::to_string(actionData.methodTarget) + "_" +
           KelmDefine::ToString(actionData.actionType);
}

// The whole key must match. Suffixed keys such as "BuffLife_0_Attack_PerStack" name text rows only
// and have no family.
int ActionDescWithMethod::Family(std::string_view key) {
    auto it = KeyTable().find(key);
    return it == KeyTable().end() ? -1 : it->second;
}

// MethodAction falls back on this for the BuffLifeOrName family when buffLife is 0.
std::string ActionDescWithMethod::GetBuffLife(int powerIndex) const {
    return ActionDesc::Format(actionDesc->Row(StringType::Keyword, "ByBuffLife", false),
                              {actionDesc->Row(StringType::PowerName, powerIndex, true)});
}

// The order of the checks matters: the per-stack text comes first, then the family lookup, then
// the values. The condition text is joined to the row before formatting, so anything in str that
// Format takes for a placeholder is filled from the same list of values.
std::string ActionDescWithMethod::MethodAction(const BattleCard* battleCard, const ActionData& actionData,
                                               const std::string& str, int buffLife, bool lifeKnown) {
    ActionDesc& d = *actionDesc;
    const std::string key = MethodKey(actionData);
    // A value read from the holder's stacks, with no holder: the "<key>_PerStack" row says what
    // one stack gives, naming the power (never "+0" for a value that is not known to be 0).
    if (!lifeKnown && d.HasRow(StringType::MethodActionDesc, key + "_PerStack")) {
        // Returning here, ahead of the family lookup, means a key with a per-stack row is
        // described even if KeyTable lacks it.
        return ActionDesc::Format(
            str + d.Row(StringType::MethodActionDesc, key + "_PerStack", true),
            {d.Row(StringType::PowerName, PowerIndex(actionData.methodCondition), true)});
    }
    // For a Power action the row under the bare key is not fetched, and pattern holds just the
    // condition text. The two power families add their _Plus or _Minus row to it further down.
    const bool isPower = actionData.actionType == KelmDefine::ActionType::Power;
    const std::string pattern = isPower ? str : str + d.Row(StringType::MethodActionDesc, key, true);
    const int family = Family(key);
    // A key without a family gives a line that identifies the row by its index and types; the
    // condition text is left out of it.
    if (family < 0) {
        return "actionIndex:" + std::to_string(actionData.index) +
               ", actionType:" + KelmDefine::ToString(actionData.actionType) +
               ", MethodType:" + KelmDefine::ToString(actionData.methodType);
    }

    using A = ActionDesc;
    const int v0 = actionData.value[0];
    const int mv = actionData.methodValue;
    const auto target = [&](bool registered) { return d.Target(actionData.targetType, registered, true); };
    // A methodValue above 0 picks the _Plus row and anything else, 0 included, picks _Minus. With
    // methodValue 2, "BuffLife_1_Power" reads "BuffLife_1_Power_Plus".
    const auto plusMinus = [&] {
        return d.Row(StringType::MethodActionDesc, key + (mv > 0 ? "_Plus" : "_Minus"), false);
    };

    switch (family) {
    case Unformatted:
        return pattern;
    case AddRandomSetMana:
        return A::Format(pattern, {A::Impact(actionData.conditionValue), A::Impact(mv)});
    // Gives the base value, the power's name and the amount per methodValue rather than a total;
    // buffLife is not among the values.
    case BuffLifeAttack:
        return A::Format(pattern, {target(false), A::Impact(v0),
                                   d.Row(StringType::PowerName, PowerIndex(actionData.methodCondition), true),
                                   A::Impact(mv)});
    case HaveAttackCardCountAttack:
        return A::FormatK(pattern, {target(false), A::Impact(v0),
                                    A::Impact(d.Row(StringType::Keyword, "Attack", false)), A::Impact(mv)});
    case HandCardCountAttack: {
        const std::string& c = actionData.methodCondition;
        // Only "Attack" and "Skill" name a kind of card. For any other condition the kind is empty
        // but still takes its place in the list, so methodValue stays the fourth value.
        std::string kind =
            c == "Attack" || c == "Skill" ? d.Row(StringType::Keyword, c, false) : std::string();
        return A::FormatK(pattern, {target(false), A::Impact(v0), A::Impact(kind), A::Impact(mv)});
    }
    case ThisUseCountAttack: {
        // Without a card (inside a power's text) there are no uses yet.
        int uses = battleCard ? battleCard->UseCount : 0;
        if (battleCard) ++ActionDesc::useCountReads;
        // The first number is already the total for the card's uses so far: value 6, methodValue 2
        // and 3 uses show 12, followed by the 2 that each use adds.
        return A::Format(pattern, {target(true), A::Impact(v0 + uses * mv), A::Impact(mv)});
    }
    // The method's own part is not passed for these keys; only value[0] is, so the row's text has
    // to put the rest into words.
    case TargetAndValue:
        return A::Format(pattern, {target(false), A::Impact(v0)});
    case TargetOnly:
        return A::Format(pattern, {target(false)});
    case MethodValueOnly:
        return A::Format(pattern, {A::Impact(mv)});
    case UseAttackCardCountAttackFix:
        return A::FormatK(
            pattern, {A::Impact(d.Row(StringType::Keyword, "Attack", false)), target(false), A::Impact(mv)});
    // Shows the life value itself, even when it is 0, and takes nothing from value[0] or
    // methodValue.
    case TargetAndBuffLife:
        return A::Format(pattern, {target(false), A::Impact(buffLife)});
    case TargetAndTurnUseCount: {
        const auto& powers = DataManager::PowerData_Manager();
        int index = PowerIndex(actionData.methodCondition);
        // Dic_PowerDataIndex turns a power's index into its position in powerDataList, hence the
        // lookup before the list is read. An index that is not found, or a power with another
        // BuffLifeType, leaves count empty, and the slot is filled with nothing.
        auto it = powers.Dic_PowerDataIndex.find(index);
        bool useCardAttack = it != powers.Dic_PowerDataIndex.end() &&
                             powers.powerDataList[static_cast<size_t>(it->second)].BuffLifeType ==
                                 KelmDefine::BuffLifeType::UseCardAttack;
        std::string count =
            useCardAttack ? d.Row(StringType::Keyword, "ThisTurnUseCardCount_Attack", false) : std::string();
        return A::Format(pattern, {target(false), count, A::Impact(v0)});
    }
    case BuffLifeOnly:
        return A::Format(pattern, {A::Impact(buffLife)});
    case BuffLifeOrName:
        // A life of 0 counts as unknown here and is replaced by the text naming the power,
        // whatever lifeKnown says. A known number goes in as a plain integer, without the Impact
        // call that the other families use.
        if (buffLife != 0) return A::Format(pattern, {int64_t{buffLife}});
        return A::Format(pattern, {GetBuffLife(PowerIndex(actionData.methodCondition))});
    case NoArguments:
        return A::Format(pattern, {});
    case ThisUseCountRepeat:
        return A::FormatK(pattern, {target(false), A::Impact(v0), A::Impact(actionData.value[1] + mv)});
    // From here on value[0] is no longer an amount: it is a card's index in this family and a
    // power's index in the two power families below.
    case BuffLifeAddCard:
        return A::FormatK(pattern,
                          {target(false), A::Impact(d.Row(StringType::CardName, v0, true)), A::Impact(mv)});
    case BuffLifePower: {
        // The key of this family ends in _Power, so pattern is still only the condition text and
        // the signed row supplies the whole sentence.
        std::string p = pattern + plusMinus();
        return A::FormatK(p, {d.Target(actionData.targetType, true, false),
                              d.Row(StringType::PowerName, v0, true), A::Impact(buffLife)});
    }
    case GetRealDamagePower: {
        std::string p = pattern + plusMinus();
        return A::FormatK(p, {d.Row(StringType::PowerName, v0, true)});
    }
    case BuffLifeGetBackStealCard: {
        // Only a slot of the battle's steal piles that holds a card is read; outside a battle,
        // or for an empty or missing slot, the name stays empty.
        std::string name;
        // buffLife is a slot number here, and 0 is a real slot, so lifeKnown must be tested as
        // well or an unknown life would name the card in slot 0. The hook is tested before the
        // call because it may not be set.
        if (lifeKnown && buffLife >= 0 && buffLife < 10 && BattleUIHooks::stealCard) {
            if (auto card = BattleUIHooks::stealCard(buffLife))
                name = d.Row(StringType::CardName, card->cardDataIndex, true);
        }
        // This exit comes before the _None row is considered, so a row aimed at SelectCharacter
        // keeps its bare pattern whether or not a card was found.
        if (actionData.targetType == TargetType::SelectCharacter) return pattern;
        // No card to name: the "<key>_None" row speaks of the stolen card in general.
        if (name.empty() && d.HasRow(StringType::MethodActionDesc, key + "_None")) {
            return A::FormatK(str + d.Row(StringType::MethodActionDesc, key + "_None", true),
                              {name, d.Target(actionData.targetType, false, false)});
        }
        return A::FormatK(pattern, {name, d.Target(actionData.targetType, false, false)});
    }
    // Each family listed in the enum has its own case, so this is reached only if one is added to
    // the enum and KeyTable without a case here.
    default:
        return pattern;
    }
}
