#pragma once
// The text of an action row whose value comes straight from the row (no value method): which
// ActionDesc row is the pattern, which values fill it and how they are coloured.
#include <string>

class ActionDesc;
class BattleCharacter;
struct ActionData;
struct BattleCard;

class ActionDescNoMethod {
public:
    explicit ActionDescNoMethod(ActionDesc* actionDesc) : actionDesc(actionDesc) {}

    // str: the condition text that leads the line, or empty when the row has none.
    std::string NoneMethodAction(const BattleCard* battleCard, const ActionData& actionData,
                                 const std::string& str, const BattleCharacter* actionCharacter);

    ActionDesc* actionDesc;

private:
    std::string SetDesc_Attack(const BattleCard* battleCard, const ActionData& actionData,
                               const std::string& str, const BattleCharacter* actionCharacter);
    std::string SetDesc_Power(const BattleCard* battleCard, const ActionData& actionData,
                              const std::string& str);
    // ProductDamageRate and GetArmorProductRate: a "_Plus" or "_Minus" row of their own.
    std::string SetDesc_Rate(const ActionData& actionData, const std::string& str);
    std::string DebugLine(const ActionData& actionData) const;
};
