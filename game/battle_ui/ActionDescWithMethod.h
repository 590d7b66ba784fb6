#pragma once
// The text of an action row whose value depends on a value method: the pattern is chosen by the
// key "<method>_<method target>_<action type>", and a fixed table of keys says which values fill
// it.
#include <string>
#include <string_view>

class ActionDesc;
struct ActionData;
struct BattleCard;

class ActionDescWithMethod {
public:
    explicit ActionDescWithMethod(ActionDesc* actionDesc) : actionDesc(actionDesc) {}

    // str: the condition text that leads the line, or empty. buffLife: the life value of a
    // BuffLife method; lifeKnown false when there is nothing to read it from (a power's pop-up
    // with no fighter holding the power), and the text then says what each stack does.
    std::string MethodAction(const BattleCard* battleCard, const ActionData& actionData,
                             const std::string& str, int buffLife, bool lifeKnown = true);
    // The "ByBuffLife" text naming the power, shown while the life value is unknown.
    std::string GetBuffLife(int powerIndex) const;

    // "BuffLife_0_AttackFix" and so on.
    static std::string MethodKey(const ActionData& actionData);
    // The family of a key that has a text, or -1.
    static int Family(std::string_view key);

    ActionDesc* actionDesc;
};
