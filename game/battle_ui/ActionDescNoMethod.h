#pragma once
// The text of an action row whose value comes straight from the row (no value method), in the
// form the type's row of game/data/ActionTypes.h gives: which ActionDesc row is the pattern,
// which values fill it and how they are coloured.
#include <string>

#include "game/data/ActionTypes.h"
#include "game/text/TextFormat.h"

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

    // A player card's power is described with the lines of its own actions, which may give
    // powers described the same way. The tables refuse a power that gives itself again, and no
    // sound chain of powers nests this deep or this often in one text (the shipped ones nest
    // none); past either bound a power is named without its lines, so that no table can make a
    // text endless, or grow as its powers' actions multiply.
    static constexpr int kMaxPowerNesting = 8;
    static constexpr int kMaxPowersDescribed = 64;

private:
    int powerNesting_ = 0;
    int powersDescribed_ = 0; // in the outermost description under way

    std::string SetDesc_Attack(const BattleCard* battleCard, const ActionData& actionData,
                               const std::string& str, const BattleCharacter* actionCharacter);
    std::string SetDesc_Power(const BattleCard* battleCard, const ActionData& actionData,
                              const std::string& str);
    std::string DebugLine(const ActionData& actionData) const;
    // One argument of an Args or ArgsK text.
    FormatArg Fill(const ActionTypes::Row& form, ActionTypes::Arg arg, const ActionData& actionData) const;
};
