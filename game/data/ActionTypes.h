#pragma once
// One row per action type, in the order of KelmDefine::ActionType: what code that handles any type
// asks of it. Whether it works on cards and piles, how many hits one run makes, whether it puts a
// number over the fighters it reaches, what its first value names, what its pick panel offers, what
// it sends to the sealed pile, and the form of its text when a row has no value method (which
// "ActionDesc" row is the pattern and what fills its placeholders). The card text builds from it
// (ActionDescNoMethod); the table loader and the content lint check the tables by it; the runner's
// hit count, the pick panel and the battle's count of what it may show read it; and the runner
// keeps the routine of each type in a list beside it (Action_Manager.cpp), checked against this one
// when it compiles. A new action type is its member in KelmDefine, its row here and its routine
// there.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "game/data/KelmDefine.h"

namespace ActionTypes {

// What fills one placeholder of an action's text.
enum class Arg : uint8_t {
    Value0,        // the first value, highlighted
    Value1,        // the second value, highlighted
    Number0,       // the first value as a number, for the text to format
    Magnitude0,    // the first value's magnitude, highlighted (a loss the text words as one)
    Rate0,         // the first value and a percent sign, highlighted
    AbsRate0,      // the first value's magnitude and a percent sign, highlighted
    Two,           // the number 2, highlighted
    Target,        // the target's name
    TargetOrEmpty, // the target's name; nothing for a chosen fighter
    TargetKeyword, // the target's name, with its keyword pop-up
    Keyword,       // the row's keyword, highlighted
    CardName0,     // the name of the card the first value names, with its pop-up
    PowerName0,    // the name of the power the first value names, with its pop-up
};

// The form of an action's text when its row has no value method.
enum class Text : uint8_t {
    None,   // no text of its own: the builder writes a debug line, the lint rejects such a row
    Plain,  // the type's "ActionDesc" row as it stands
    Args,   // that row filled with the arguments
    ArgsK,  // likewise, Korean particles fitted to the arguments
    Signed, // that row followed by the row "<type>_Plus" or "<type>_Minus", by the first value's sign
    Rate,   // the row "<type>_Plus" or "<type>_Minus" alone, filled with the arguments (particles fitted)
    Attack, // "Attack" with the arguments (live damage on an enemy's card), "AttackRepeat" for a repeat
    Power,  // "Power_Plus" or "Power_Minus" with three arguments, or a player card's power described
};

// How many times one run of an action acts (ActionUtil::Hits).
enum class Hits : uint8_t {
    Once,
    Method, // the second value plus the row's method, where the method works on that value; else once
    Value,  // likewise, or else the second value (at least once)
};

// What an action's first value names.
enum class Names : uint8_t {
    Nothing,    // a number
    Power,      // a power that the action takes away, lengthens or makes its target immune to
    GivenPower, // a power that the action gives its targets: its own actions run in the battle
    Card,       // a card that the action makes, as many as its second value
    Enemy,      // an enemy that the action summons
};

// The cards an action's pick panel offers, and where the picks go.
enum class Picks : uint8_t {
    Nothing,       // no panel: nothing to pick from
    AttackOrPower, // the hand's attack and power cards, to be copied
    HandToSeal,    // the hand's cards, to the sealed pile
    HandToPile,    // the hand's cards, to the pile the target names
    Used,          // the used pile's cards
    Sealed,        // the sealed pile's cards
};

// What one run of an action sends to the sealed pile.
enum class Seals : uint8_t {
    Nothing,
    ItsCard,   // the card it is on, marked to go there when played
    UpToAHand, // the cards it takes, a whole hand at most
};

struct Row {
    KelmDefine::ActionType type{};
    // Works on cards and piles (hand, deck, used, sealed, stolen).
    bool cardAction = false;
    Text text = Text::None;
    std::array<Arg, 3> args{};
    // How many placeholders the builder fills: the arguments in use.
    uint8_t argCount = 0;
    // The Keyword row that Arg::Keyword names.
    const char* keyword = nullptr;
    Hits hits = Hits::Once;
    // Puts a number over each fighter it reaches: the damage dealt (or the guard text), or the
    // healing.
    bool number = false;
    Names names = Names::Nothing;
    Picks picks = Picks::Nothing;
    Seals seals = Seals::Nothing;

    // The row with one more attribute set, for the table below.
    constexpr Row With(Hits h) const {
        Row r = *this;
        r.hits = h;
        return r;
    }
    constexpr Row With(Names n) const {
        Row r = *this;
        r.names = n;
        return r;
    }
    constexpr Row With(Picks p) const {
        Row r = *this;
        r.picks = p;
        return r;
    }
    constexpr Row With(Seals s) const {
        Row r = *this;
        r.seals = s;
        return r;
    }
    constexpr Row WithNumber() const {
        Row r = *this;
        r.number = true;
        return r;
    }
};

namespace detail {

using AT = KelmDefine::ActionType;
inline constexpr bool Card = true;
inline constexpr bool Rule = false;

constexpr Row R(AT type, bool cardAction, Text text, std::initializer_list<Arg> args = {},
                const char* keyword = nullptr) {
    Row row{type, cardAction, text, {}, static_cast<uint8_t>(args.size()), keyword};
    size_t i = 0;
    for (Arg a : args)
        row.args[i++] = a;
    return row;
}

} // namespace detail

inline constexpr size_t Count = std::size(KelmDefine::ActionType_Names);

// clang-format off
inline constexpr std::array<Row, Count> Rows = [] {
    using namespace detail;
    using enum Arg;
    return std::array<Row, Count>{{
        R(AT::Attack,                      Rule, Text::Attack, {TargetOrEmpty, Value0})
            .With(Hits::Value).WithNumber(),
        R(AT::Buff,                        Rule, Text::None),
        R(AT::Copy_Self_Card,              Card, Text::Args,   {Value0, Target}),
        R(AT::Copy_Select_AttackPowerCard, Card, Text::Args,   {Keyword, Value0}, "Attack")
            .With(Picks::AttackOrPower),
        R(AT::Move_Select_Used_Card,       Card, Text::Args,   {Keyword, Value0, Target}, "UsedDummy")
            .With(Picks::Used),
        R(AT::GetArmor,                    Rule, Text::Args,   {Value0}),
        R(AT::GetArmorByPower,             Rule, Text::Args,   {Value0}),
        R(AT::GetByDeckCard,               Card, Text::Args,   {Value0}),
        R(AT::AddCard,                     Card, Text::Args,   {TargetKeyword, CardName0, Value1})
            .With(Names::Card),
        R(AT::GetMana,                     Rule, Text::ArgsK,  {Value0}),
        R(AT::SealCard,                    Card, Text::ArgsK,  {TargetKeyword})
            .With(Picks::HandToSeal).With(Seals::UpToAHand),
        R(AT::LostAllMana,                 Rule, Text::Plain),
        R(AT::MaxHP,                       Rule, Text::ArgsK,  {Keyword, Value0}, "HP").WithNumber(),
        R(AT::Heal,                        Rule, Text::Args,   {Value0}).WithNumber(),
        R(AT::CardEnchant,                 Rule, Text::Args,   {Value0}),
        R(AT::UseCard,                     Card, Text::Args,   {Target}),
        R(AT::Move_Select_Card,            Card, Text::Args,   {Value0, Target}).With(Picks::HandToPile),
        R(AT::Copy_Select_Card,            Rule, Text::Args,   {Value0, Target}),
        R(AT::GetByRandomCard,             Card, Text::Args,   {Target, Value0}),
        R(AT::CardBuff,                    Rule, Text::Args,   {Number0}),
        R(AT::Move_Select_Seal_Card,       Card, Text::Args,   {Keyword, Value0}, "SealDummy")
            .With(Picks::Sealed),
        // Its own builder: the target's row taken by the amount's sign, the amount's magnitude.
        R(AT::Power,                       Rule, Text::Power,  {Target, PowerName0, Value1})
            .With(Names::GivenPower),
        R(AT::SetSeal,                     Card, Text::Args,   {TargetKeyword}).With(Seals::ItsCard),
        R(AT::KeepArmor,                   Rule, Text::Plain),
        R(AT::AttackByArmor,               Rule, Text::Args).WithNumber(),
        // Particles: "비용이 {1}.로" reads 0으로, 1로.
        R(AT::SetMana,                     Rule, Text::ArgsK,  {TargetKeyword, Value0}),
        R(AT::ProductArmor,                Rule, Text::Args,   {Value0}),
        R(AT::MoveToUsed,                  Rule, Text::None),
        R(AT::AttackFix,                   Rule, Text::Args,   {TargetOrEmpty, Value0})
            .With(Hits::Method).WithNumber(),
        R(AT::DoubleUse,                   Card, Text::Args,   {Two}),
        R(AT::AttackPure,                  Rule, Text::Args,   {TargetOrEmpty, Value0})
            .With(Hits::Method).WithNumber(),
        R(AT::SelfDestruct,                Rule, Text::Args,   {Value0}).WithNumber(),
        R(AT::Run,                         Rule, Text::Plain),
        R(AT::StealMoney,                  Rule, Text::Args,   {Value0}),
        R(AT::Charge,                      Rule, Text::Args,   {Value0}),
        R(AT::DeBuffClear,                 Rule, Text::Args,   {Value0}),
        R(AT::MinusMana,                   Rule, Text::Args,   {Value0}),
        R(AT::ProductDamageRate,           Rule, Text::Rate,   {AbsRate0}),
        R(AT::Disappear,                   Rule, Text::Plain),
        R(AT::ResetAction,                 Rule, Text::Plain),
        R(AT::DamageMax,                   Rule, Text::Args,   {Value0}),
        R(AT::DamageMin,                   Rule, Text::None),
        R(AT::RemovePower,                 Rule, Text::None).With(Names::Power),
        R(AT::PhaseChange,                 Rule, Text::None),
        R(AT::TurnEnd,                     Rule, Text::Plain),
        R(AT::AllBuffClear,                Rule, Text::None),
        R(AT::AllDeBuffClear,              Rule, Text::Args,   {TargetOrEmpty}),
        R(AT::Stun,                        Rule, Text::Plain),
        R(AT::AddDamage,                   Rule, Text::Signed),
        R(AT::DrawBan,                     Rule, Text::Plain),
        R(AT::GetArmorProductRate,         Rule, Text::Rate,   {AbsRate0}),
        R(AT::AttackBan,                   Rule, Text::None),
        R(AT::DrawCount,                   Rule, Text::Plain),
        R(AT::AddArmor,                    Rule, Text::None),
        R(AT::Resurrection,                Rule, Text::None),
        R(AT::ProductBuffLife,             Rule, Text::ArgsK,  {PowerName0, Value1}).With(Names::Power),
        R(AT::CardBan,                     Rule, Text::ArgsK,  {TargetKeyword}),
        R(AT::SetHP,                       Rule, Text::None).WithNumber(),
        R(AT::SetHPRate,                   Rule, Text::ArgsK,  {AbsRate0}).WithNumber(),
        R(AT::DefenseDeBuff,               Rule, Text::Plain),
        R(AT::Spawn,                       Rule, Text::Plain).With(Names::Enemy),
        R(AT::StealCard,                   Card, Text::Args,   {TargetKeyword}),
        R(AT::GetBackStealCard,            Card, Text::None),
        R(AT::GetMoney,                    Rule, Text::None),
        R(AT::TakeOffArmor,                Rule, Text::Plain),
        R(AT::TakeOnArmor,                 Rule, Text::None),
        R(AT::ImmunePower,                 Rule, Text::ArgsK,  {PowerName0}).With(Names::Power),
        R(AT::KeepMana,                    Rule, Text::Plain),
        R(AT::KeepHandCard,                Rule, Text::Plain),
        R(AT::DrawCardCount,               Rule, Text::None),
        R(AT::Invincibility,               Rule, Text::Plain),
        R(AT::AddManaMax,                  Rule, Text::Args,   {Value0}),
        R(AT::KeepArmorRate,               Rule, Text::Args,   {Rate0}),
        R(AT::MinusManaMax,                Rule, Text::Args,   {Magnitude0}),
        R(AT::Jako,                        Rule, Text::Plain),
    }};
}();
// clang-format on

constexpr bool InOrder() {
    for (size_t i = 0; i < Count; ++i) {
        if (static_cast<size_t>(Rows[i].type) != i) return false;
    }
    return true;
}
static_assert(InOrder(), "one row per action type, in the order of the enumeration");

// What a value past the last member reads as: a type with no text.
inline constexpr Row Unknown{};

// The row of a type.
constexpr const Row& Of(KelmDefine::ActionType type) {
    const auto i = static_cast<size_t>(type);
    return i < Count ? Rows[i] : Unknown;
}

} // namespace ActionTypes
