/*
 * Writes the line of an action that has no method type. The action type's row in ActionTypes names
 * a text form and its arguments; NoneMethodAction picks the string table pattern for that form and
 * Fill produces the arguments. Attacks and powers have their own builders, because an attack may
 * show a live value and a power may be described in full. That full description goes back through
 * ActionDesc::InitActionDesc and can return here, so two counters shared by all the calls keep it
 * bounded.
 */
#include "game/battle_ui/ActionDescNoMethod.h"

#include <array>
#include <cstdlib>
#include <span>

#include "game/battle_ui/ActionDesc.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/data/ActionTypes.h"
#include "game/data/DataManager.h"
#include "game/data/PowerData_Manager.h"
#include "game/text/Eulrlega.h"
#include "game/text/StringData_Manager.h"
#include "game/text/TextFormat.h"
#include "game/text/UIData.h"

using KelmDefine::ActionType;
using KelmDefine::StringType;
using LabelColor = UIData::LabelColor;
using Text = ActionTypes::Text;

namespace {

// Drops the sign: -25 gives "25%".
std::string Percent(int v) {
    return std::to_string(std::abs(v)) + "%";
}
// Zero counts as minus, so only values above zero use the "_Plus" row.
const char* PlusMinus(int v) {
    return v > 0 ? "_Plus" : "_Minus";
}

} // namespace

std::string ActionDescNoMethod::DebugLine(const ActionData& actionData) const {
    return UIData::SetStrColor("actionIndex : " + std::to_string(actionData.index) +
                                   ", actionType : " + KelmDefine::ToString(actionData.actionType),
                               LabelColor::Red);
}

std::string ActionDescNoMethod::NoneMethodAction(const BattleCard* battleCard, const ActionData& actionData,
                                                 const std::string& str,
                                                 const BattleCharacter* actionCharacter) {
    ActionDesc& d = *actionDesc;
    const ActionType type = actionData.actionType;
    const ActionTypes::Row& form = ActionTypes::Of(type);
    // Leaves before any pattern is looked up, since a power picks its rows itself and this lookup
    // would register keywords.
    if (form.text == Text::Power) return SetDesc_Power(battleCard, actionData, str);
    // The arguments in their order: a name with a pop-up registers as it is filled in.
    std::array<FormatArg, 3> args;
    // Runs only for the forms that call it, so the others register no argument names. The span
    // points into args, which is why args is declared outside the lambda.
    const auto fill = [&] {
        for (size_t i = 0; i < form.argCount; ++i)
            args[i] = Fill(form, form.args[i], actionData);
        return std::span<const FormatArg>(args.data(), form.argCount);
    };
    // The row of the value's sign alone.
    if (form.text == Text::Rate) {
        // A value of -25 looks up "<type>_Minus". The row of the bare type name is not read for
        // this form.
        const std::string key = KelmDefine::ToString(type) + PlusMinus(actionData.value[0]);
        return str + Eulrlega::FormatK(d.Row(StringType::ActionDesc, key, true), fill());
    }

    // Looked up before the arguments are filled, so keywords in the pattern register ahead of the
    // names put into it.
    const std::string pattern = str + d.Row(StringType::ActionDesc, KelmDefine::ToString(type), true);
    switch (form.text) {
    case Text::Plain:
        return pattern;
    case Text::Args:
        return TextFormat::Format(pattern, fill());
    case Text::ArgsK:
        return Eulrlega::FormatK(pattern, fill());
    case Text::Signed:
        // The general row comes first and the row for the sign follows; neither takes arguments
        // here.
        return pattern + d.Row(StringType::ActionDesc,
                               KelmDefine::ToString(type) + PlusMinus(actionData.value[0]), true);
    case Text::Attack:
        // Gets the bare condition text and not the pattern, because it looks up its own row.
        return SetDesc_Attack(battleCard, actionData, str, actionCharacter);
    default:
        // The types without a text of their own, and values past the last member.
        return DebugLine(actionData);
    }
}

// Turns one argument kind into its text. Only the kinds that pass true to their lookup register a
// pop-up entry; the others just show their words.
FormatArg ActionDescNoMethod::Fill(const ActionTypes::Row& form, ActionTypes::Arg arg,
                                   const ActionData& actionData) const {
    using ActionTypes::Arg;
    ActionDesc& d = *actionDesc;
    const int v0 = actionData.value[0];
    switch (arg) {
    case Arg::Value0:
        return ActionDesc::Impact(v0);
    case Arg::Value1:
        return ActionDesc::Impact(actionData.value[1]);
    case Arg::Number0:
        // Handed over as a number without colour, unlike Value0, which is coloured text.
        return int64_t{v0};
    case Arg::Magnitude0:
        return ActionDesc::Impact(std::abs(v0));
    case Arg::Rate0:
        // Keeps the sign, so -25 reads "-25%" here and "25%" under AbsRate0.
        return ActionDesc::Impact(std::to_string(v0) + "%");
    case Arg::AbsRate0:
        return ActionDesc::Impact(Percent(v0));
    case Arg::Two:
        return ActionDesc::Impact(2);
    case Arg::Target:
        return d.Target(actionData.targetType, false, false);
    case Arg::TargetOrEmpty:
        return d.Target(actionData.targetType, false, true);
    case Arg::TargetKeyword:
        return d.Target(actionData.targetType, true, false);
    case Arg::Keyword:
        return ActionDesc::Impact(d.Row(StringType::Keyword, form.keyword ? form.keyword : "", false));
    case Arg::CardName0:
        return d.Row(StringType::CardName, v0, true);
    case Arg::PowerName0:
        return d.Row(StringType::PowerName, v0, true);
    }
    // Reached only by a value that is none of the listed kinds.
    return {};
}

std::string ActionDescNoMethod::SetDesc_Attack(const BattleCard* battleCard, const ActionData& actionData,
                                               const std::string& str,
                                               const BattleCharacter* actionCharacter) {
    ActionDesc& d = *actionDesc;
    const int v0 = actionData.value[0];
    std::string damage = ActionDesc::Impact(v0);
    // An enemy's card shows what the attack would deal the hero now; a player's card, and an
    // attack described without a card (inside a power's text), show the row's value.
    if (battleCard && battleCard->faction != KelmDefine::Faction::Player && BattleUIHooks::attackValue) {
        // Without a live value the row's number stays. For a row of 6, a live 8 shows in green, a
        // live 4 in red and a live 6 in the usual colour.
        if (auto live = BattleUIHooks::attackValue(actionData, actionCharacter, *battleCard)) {
            LabelColor color = *live > v0   ? LabelColor::Green
                               : *live < v0 ? LabelColor::Red
                                            : LabelColor::ActionDescImpact;
            damage = UIData::SetStrColor(std::to_string(*live), color);
        }
    }
    // An attack on a freely selected character names no target.
    std::string target = d.Target(actionData.targetType, false, true);
    // A second value below 1 means a plain attack without a repeat count.
    if (actionData.value[1] < 1) {
        std::string pattern = str + d.Row(StringType::ActionDesc, "Attack", true);
        return ActionDesc::Format(pattern, {target, damage});
    }
    return ActionDesc::Format(d.Row(StringType::ActionDesc, "AttackRepeat", true),
                              {target, damage, ActionDesc::Impact(actionData.value[1])});
}

std::string ActionDescNoMethod::SetDesc_Power(const BattleCard* battleCard, const ActionData& actionData,
                                              const std::string& str) {
    ActionDesc& d = *actionDesc;
    const int v0 = actionData.value[0];
    const int v1 = actionData.value[1];
    const auto& powers = DataManager::PowerData_Manager();
    // A power the table lacks shows the lookup's error line instead of stopping the whole text.
    if (powers.Dic_PowerDataIndex.find(v0) == powers.Dic_PowerDataIndex.end())
        return str + StringData_Manager::ErrorText("Power", std::to_string(v0));
    const PowerData& power = powers.GetPowerData(v0);

    // Reset only by the outermost power, so the count covers everything described beneath it.
    if (powerNesting_ == 0) powersDescribed_ = 0;
    // The short form just names the power, its target and its amount. It is used for any text not
    // built for a player's card, for powers that ask for it, and once either limit is reached. The
    // limits also end the recursion when powers give each other.
    if (!battleCard || battleCard->faction != KelmDefine::Faction::Player || power.isUseSimpleDesc ||
        powerNesting_ >= kMaxPowerNesting || powersDescribed_ >= kMaxPowersDescribed) {
        std::string pattern =
            str + d.Row(StringType::ActionDesc, v1 < 0 ? "Power_Minus" : "Power_Plus", false);
        // Losing a power has target rows of its own: with -2 the key becomes
        // "<target>_Power_Minus" and the amount shown is 2.
        std::string targetKey = KelmDefine::ToString(actionData.targetType) + (v1 < 0 ? "_Power_Minus" : "");
        std::string target = ActionDesc::Impact(d.Row(StringType::Target, targetKey, false));
        std::string amount = ActionDesc::Impact(v1 == 0 ? std::string() : std::to_string(std::abs(v1)));
        return ActionDesc::FormatK(pattern, {target, d.Row(StringType::PowerName, v0, true), amount});
    }

    std::string text;
    if (power.isRemoveTurnEnd || power.isRemoveTurnStart)
        text += d.Row(StringType::Keyword, "isRemoveTurnEnd", false);
    if (power.conditionType == KelmDefine::ConditionType::LifeEnd) {
        // An amount of 0 gives no number to show, so "X" stands in for it.
        text += d.PowerLifeText(power, v1 != 0 ? std::to_string(std::abs(v1)) : "X");
    } else if (auto condition = d.conditionDesc.SetConditionDesc(power.conditionType, power.conditionValue)) {
        text += *condition;
    }
    // "{0}" in a power's own rows shows the amount.
    struct Nested {
        // Raises the depth for this scope and lowers it again on every way out, exceptions
        // included. A depth left raised would keep later texts in the short form and stop the
        // count above from being reset.
        int& depth;
        explicit Nested(int& d) : depth(++d) {}
        ~Nested() { --depth; }
    } nested(powerNesting_);
    // Counted before the actions are described, so the powers inside them already see this one.
    ++powersDescribed_;
    // The same card is passed on, so powers given by this one can be described in full as well.
    // The amount is filled in after all the lines are joined; with 3, a "{0}" in any of them
    // becomes 3.
    if (auto lines = d.InitActionDesc(battleCard, ActionDesc::ActionRows(power.action), nullptr))
        text += ActionDesc::Format(*lines, {int64_t{v1}});
    // A power that counts its uses shows that count here, and ShowsLife then leaves out the life
    // line.
    if (power.BuffLifeType == KelmDefine::BuffLifeType::ActiveCount)
        text +=
            ActionDesc::Format(d.Row(StringType::Keyword, "PowerLifeCount", false), {ActionDesc::Impact(v1)});
    // A power that wears off says for how long, on a line of its own.
    if (ActionDesc::ShowsLife(power)) {
        if (!text.empty()) text += '\n';
        // An amount of 0 is passed on as unknown, which selects the per-stack wording where the
        // table has it.
        text += d.PowerLifeLine(power, v1 != 0 ? std::optional<int>(v1) : std::nullopt);
    }
    return text;
}
