#include "game/battle_ui/ActionDescNoMethod.h"

#include <cstdlib>

#include "game/battle_ui/ActionDesc.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/data/DataManager.h"
#include "game/data/PowerData_Manager.h"
#include "game/text/StringData_Manager.h"
#include "game/text/UIData.h"

using KelmDefine::ActionType;
using KelmDefine::StringType;
using LabelColor = UIData::LabelColor;

namespace {

std::string Percent(int v) {
    return std::to_string(std::abs(v)) + "%";
}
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
    if (type == ActionType::Power) return SetDesc_Power(battleCard, actionData, str);
    if (type == ActionType::ProductDamageRate || type == ActionType::GetArmorProductRate)
        return SetDesc_Rate(actionData, str);

    const std::string pattern = str + d.Row(StringType::ActionDesc, KelmDefine::ToString(type), true);
    const int v0 = actionData.value[0];
    const int v1 = actionData.value[1];
    const auto target = [&](bool registered, bool orEmpty) {
        return d.Target(actionData.targetType, registered, orEmpty);
    };
    const auto keyword = [&](const char* key) {
        return ActionDesc::Impact(d.Row(StringType::Keyword, key, false));
    };

    switch (type) {
    case ActionType::LostAllMana:
    case ActionType::KeepArmor:
    case ActionType::Run:
    case ActionType::Disappear:
    case ActionType::ResetAction:
    case ActionType::TurnEnd:
    case ActionType::Stun:
    case ActionType::DrawBan:
    case ActionType::DrawCount:
    case ActionType::DefenseDeBuff:
    case ActionType::Spawn:
    case ActionType::TakeOffArmor:
    case ActionType::KeepMana:
    case ActionType::KeepHandCard:
    case ActionType::Invincibility:
    case ActionType::Jako:
        return pattern;
    case ActionType::GetArmor:
    case ActionType::GetArmorByPower:
    case ActionType::GetByDeckCard:
    case ActionType::Heal:
    case ActionType::CardEnchant:
    case ActionType::ProductArmor:
    case ActionType::StealMoney:
    case ActionType::Charge:
    case ActionType::DeBuffClear:
    case ActionType::MinusMana:
    case ActionType::DamageMax:
    case ActionType::AddManaMax:
    case ActionType::MinusManaMax:
    case ActionType::SelfDestruct:
        return ActionDesc::Format(pattern, {ActionDesc::Impact(v0)});
    case ActionType::CardBuff:
        return ActionDesc::Format(pattern, {int64_t{v0}});
    case ActionType::KeepArmorRate:
        return ActionDesc::Format(pattern, {ActionDesc::Impact(std::to_string(v0) + "%")});
    case ActionType::DoubleUse:
        return ActionDesc::Format(pattern, {ActionDesc::Impact(2)});
    case ActionType::GetMana:
        return ActionDesc::FormatK(pattern, {ActionDesc::Impact(v0)});
    case ActionType::Copy_Self_Card:
    case ActionType::Copy_Select_Card:
    case ActionType::Move_Select_Card:
        return ActionDesc::Format(pattern, {ActionDesc::Impact(v0), target(false, false)});
    case ActionType::GetByRandomCard:
        return ActionDesc::Format(pattern, {target(false, false), ActionDesc::Impact(v0)});
    case ActionType::AttackFix:
    case ActionType::AttackPure:
        return ActionDesc::Format(pattern, {target(false, true), ActionDesc::Impact(v0)});
    case ActionType::SetMana:
        // Particle format: "비용이 {1}.로" reads 0으로, 1로.
        return ActionDesc::FormatK(pattern, {target(true, false), ActionDesc::Impact(v0)});
    case ActionType::SealCard:
    case ActionType::SetSeal:
    case ActionType::CardBan:
    case ActionType::StealCard:
        return ActionDesc::Format(pattern, {target(true, false)});
    case ActionType::UseCard:
        return ActionDesc::Format(pattern, {target(false, false)});
    case ActionType::AllDeBuffClear:
        return ActionDesc::Format(pattern, {target(false, true)});
    case ActionType::AttackByArmor:
        return ActionDesc::Format(pattern, {});
    case ActionType::Copy_Select_AttackPowerCard:
        return ActionDesc::Format(pattern, {keyword("Attack"), ActionDesc::Impact(v0)});
    case ActionType::Move_Select_Seal_Card:
        return ActionDesc::Format(pattern, {keyword("SealDummy"), ActionDesc::Impact(v0)});
    case ActionType::Move_Select_Used_Card:
        return ActionDesc::Format(pattern,
                                  {keyword("UsedDummy"), ActionDesc::Impact(v0), target(false, false)});
    case ActionType::MaxHP:
        return ActionDesc::Format(pattern, {keyword("HP"), ActionDesc::Impact(v0)});
    case ActionType::AddCard:
        return ActionDesc::Format(
            pattern, {target(true, false), d.Row(StringType::CardName, v0, true), ActionDesc::Impact(v1)});
    case ActionType::ImmunePower:
        return ActionDesc::FormatK(pattern, {d.Row(StringType::PowerName, v0, true)});
    case ActionType::ProductBuffLife:
        return ActionDesc::FormatK(pattern, {d.Row(StringType::PowerName, v0, true), ActionDesc::Impact(v1)});
    case ActionType::SetHPRate:
        return ActionDesc::FormatK(pattern, {ActionDesc::Impact(Percent(v0))});
    case ActionType::AddDamage:
        return pattern + d.Row(StringType::ActionDesc, std::string("AddDamage") + PlusMinus(v0), true);
    case ActionType::Attack:
        return SetDesc_Attack(battleCard, actionData, str, actionCharacter);
    default:
        // Buff, MoveToUsed, DamageMin, RemovePower, PhaseChange, AllBuffClear, AttackBan, AddArmor,
        // Resurrection, SetHP, GetBackStealCard, GetMoney, TakeOnArmor, DrawCardCount and values
        // past the last member have no text of their own.
        return DebugLine(actionData);
    }
}

std::string ActionDescNoMethod::SetDesc_Rate(const ActionData& actionData, const std::string& str) {
    const int v0 = actionData.value[0];
    std::string key = KelmDefine::ToString(actionData.actionType) + PlusMinus(v0);
    return str + ActionDesc::FormatK(actionDesc->Row(StringType::ActionDesc, key, true),
                                     {ActionDesc::Impact(Percent(v0))});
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
        if (auto live = BattleUIHooks::attackValue(actionData, actionCharacter, *battleCard)) {
            LabelColor color = *live > v0   ? LabelColor::Green
                               : *live < v0 ? LabelColor::Red
                                            : LabelColor::ActionDescImpact;
            damage = UIData::SetStrColor(std::to_string(*live), color);
        }
    }
    std::string target = d.Target(actionData.targetType, false, true);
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

    if (!battleCard || battleCard->faction != KelmDefine::Faction::Player || power.isUseSimpleDesc) {
        std::string pattern =
            str + d.Row(StringType::ActionDesc, v1 < 0 ? "Power_Minus" : "Power_Plus", false);
        std::string targetKey = KelmDefine::ToString(actionData.targetType) + (v1 < 0 ? "_Power_Minus" : "");
        std::string target = ActionDesc::Impact(d.Row(StringType::Target, targetKey, false));
        std::string amount = ActionDesc::Impact(v1 == 0 ? std::string() : std::to_string(std::abs(v1)));
        return ActionDesc::FormatK(pattern, {target, d.Row(StringType::PowerName, v0, true), amount});
    }

    std::string text;
    if (power.isRemoveTurnEnd || power.isRemoveTurnStart)
        text += d.Row(StringType::Keyword, "isRemoveTurnEnd", false);
    if (power.conditionType == KelmDefine::ConditionType::LifeEnd) {
        text += d.PowerLifeText(power, v1 != 0 ? std::to_string(std::abs(v1)) : "X");
    } else if (auto condition = d.conditionDesc.SetConditionDesc(power.conditionType, power.conditionValue)) {
        text += *condition;
    }
    // "{0}" in a power's own rows shows the amount.
    if (auto lines = d.InitActionDesc(battleCard, ActionDesc::ActionRows(power.action), nullptr))
        text += ActionDesc::Format(*lines, {int64_t{v1}});
    if (power.BuffLifeType == KelmDefine::BuffLifeType::ActiveCount)
        text +=
            ActionDesc::Format(d.Row(StringType::Keyword, "PowerLifeCount", false), {ActionDesc::Impact(v1)});
    // A power that wears off says for how long, on a line of its own.
    if (ActionDesc::ShowsLife(power)) {
        if (!text.empty()) text += '\n';
        text += d.PowerLifeLine(power, v1 != 0 ? std::optional<int>(v1) : std::nullopt);
    }
    return text;
}
