/*
 * Turns each member list into a scoped enumeration plus an array of its names, so values can be
 * checked and printed without a hand-written table. One list macro feeds KELM_DEFINE_ENUM, which
 * expands it once for the values and once for the text. IsMember and ToString then reach the right
 * array through the MemberNames overload of the value's type. A member's place in its list is
 * therefore its number and its index into the names, and moving or inserting one renumbers those
 * after it.
 */
#pragma once
// Every kind the game tells apart. Tables name members by their names, saves store their numbers,
// and some names double as text (string-table headers, token types, tile names), so each
// enumeration carries its member names in declaration order.
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace KelmDefine {

// Declares `enum class Name : int32_t` with members 0, 1, 2, ... and the list of their names,
// found by MemberNames(Name{}) through argument-dependent lookup.
#define KELM_ENUM_MEMBER(m) m,
// The # operator quotes the member exactly as spelled, so underscores and letter case become part
// of the text: Green_Life gives "Green_Life".
#define KELM_ENUM_NAME(m) #m,
// LIST is the name of a list macro, called with a helper macro as its X. KELM_FACTION, for
// example, yields the values Player 0, Enemy 1, None 2 and the array "Player", "Enemy", "None", so
// the two cannot drift apart. The comma after the last member is allowed in both braces.
// MemberNames leaves its parameter unnamed because only the type matters, for choosing the
// overload. The span it returns points at an array with static storage, so callers may keep it.
// Each line but the last needs its closing backslash.
#define KELM_DEFINE_ENUM(Name, LIST)                                                                         \
    enum class Name : int32_t { LIST(KELM_ENUM_MEMBER) };                                                    \
    inline constexpr std::string_view Name##_Names[] = {LIST(KELM_ENUM_NAME)};                               \
    constexpr std::span<const std::string_view> MemberNames(Name) {                                          \
        return Name##_Names;                                                                                 \
    }

// The member lists are kept as written: clang-format does not settle on one layout for them.
// clang-format off
#define KELM_CARDTYPE(X) X(All) X(Attack) X(Skill) X(Power) X(Stat) X(Abnormal)
// The spelling is Unlimited here but UnLimited in KELM_BUFFLIFETYPE; as text these are two
// different names.
#define KELM_MANATYPE(X) X(Fix) X(MinusRealDamageCount) X(Unlimited) X(NeedNot)
#define KELM_JOB(X) X(Red) X(Blue) X(Yellow) X(Green) X(White) X(Black)
// Player is 0, so a value-initialised Faction is Player and not None, which is 2.
#define KELM_FACTION(X) X(Player) X(Enemy) X(None)
#define KELM_CARDSOUND(X) X(GetCard) X(Hand) X(Move)

// There is no None in this list, and a value-initialised ActionType is Attack. Some names recur in
// other lists with other numbers: GetArmor is 5 here and 1 in ConditionType, CardEnchant is 14
// here and 22 in TileEventType. Scoped enumerations let the names coexist, but a number means
// nothing without its type.
#define KELM_ACTIONTYPE(X)                                                                                   \
    X(Attack)                                                                                                \
    X(Buff)                                                                                                  \
    X(Copy_Self_Card) X(Copy_Select_AttackPowerCard) X(Move_Select_Used_Card) X(GetArmor) X(GetArmorByPower) \
        X(GetByDeckCard) X(AddCard) X(GetMana) X(SealCard) X(LostAllMana) X(MaxHP) X(Heal) X(CardEnchant)    \
            X(UseCard) X(Move_Select_Card) X(Copy_Select_Card) X(GetByRandomCard) X(CardBuff)                \
                X(Move_Select_Seal_Card) X(Power) X(SetSeal) X(KeepArmor) X(AttackByArmor) X(SetMana)        \
                    X(ProductArmor) X(MoveToUsed) X(AttackFix) X(DoubleUse) X(AttackPure) X(SelfDestruct)    \
                        X(Run) X(StealMoney) X(Charge) X(DeBuffClear) X(MinusMana) X(ProductDamageRate)      \
                            X(Disappear) X(ResetAction) X(DamageMax) X(DamageMin) X(RemovePower)             \
                                X(PhaseChange) X(TurnEnd) X(AllBuffClear) X(AllDeBuffClear) X(Stun)          \
                                    X(AddDamage) X(DrawBan) X(GetArmorProductRate) X(AttackBan) X(DrawCount) \
                                        X(AddArmor) X(Resurrection) X(ProductBuffLife) X(CardBan) X(SetHP)   \
                                            X(SetHPRate) X(DefenseDeBuff) X(Spawn) X(StealCard)              \
                                                X(GetBackStealCard) X(GetMoney) X(TakeOffArmor)              \
                                                    X(TakeOnArmor) X(ImmunePower) X(KeepMana)                \
                                                        X(KeepHandCard) X(DrawCardCount) X(Invincibility)    \
                                                            X(AddManaMax) X(KeepArmorRate) X(MinusManaMax)   \
                                                                X(Jako)

// None is the ninth member, value 8, so a zeroed TargetType reads as SelectCharacter. Code that
// means "no target" has to set None explicitly.
#define KELM_TARGETTYPE(X)                                                                                   \
    X(SelectCharacter)                                                                                       \
    X(UsedDummy)                                                                                             \
    X(AllEnemy) X(DeckDummyTop) X(Self) X(Hand) X(RandomEnemy) X(DeckDummy) X(None) X(AllExceptAttackCard)   \
        X(ExceptAttackCard) X(SelectCard) X(GetCard) X(LastUse) X(AttackCard) X(RandomCard) X(AllCard)       \
            X(Player) X(RandomPlayer) X(SealDummy) X(ThisCard) X(HaveCard) X(OtherCharacter)                 \
                X(AllOtherCharacter) X(SkillCard) X(AttackCardAndSkillCard)

// None comes first here, so a zeroed ConditionType is None. TurnEnd is 9 and TurnStart 10, while
// BuffLifeType has TurnStart 0 and TurnEnd 1: convert between the two by name, not by number.
#define KELM_CONDITIONTYPE(X)                                                                                \
    X(None)                                                                                                  \
    X(GetArmor)                                                                                              \
    X(GetAttack) X(GetAttackPure) X(GetCardType) X(HaveBuffType) X(SealCard) X(TargetAction) X(TargetDead)   \
        X(TurnEnd) X(TurnStart) X(UseCard) X(UseCardAfter) X(HandCardType) X(Dead) X(OpponentUseCard)        \
            X(EnemyCount) X(EnemyCountUnder) X(EnemyCountOver) X(GetRealDamage) X(TurnCount) X(GetDeBuff)    \
                X(GivePower) X(GiveRealDamage) X(GiveAttack) X(NeedHealAny) X(HPRate) X(PhaseTurn)           \
                    X(LifeEnd) X(RemovePower) X(BuffLife) X(BuffLifeOver) X(BuffLifeUnder) X(FirstUseCard)   \
                        X(OpponentUseCardAfter) X(GetRealDamageCount) X(UseEnemyCard) X(BattleEnd)           \
                            X(RemoveCard) X(HandCardCount) X(FirstTurn)

// As in TargetType, None is 8 and not 0; a zeroed MethodType is Armor.
#define KELM_METHODTYPE(X)                                                                                   \
    X(Armor)                                                                                                 \
    X(Strength)                                                                                              \
    X(HaveAttackCardCount) X(ThisUseCount) X(ThisCardUseMana) X(ThisCardSealedCardCount)                     \
        X(ThisCardRealDamage) X(UseAttackCardCount) X(None) X(BuffLife) X(TurnUseCardCount) X(GetRealDamage) \
            X(PhaseChangeCount) X(AddRandom) X(PlayerPowerCount) X(StealCardIndex) X(HandCardCount)

// Buff and DeBuff have the same numbers, 0 and 1, in ActionIcon, but 2 is Stat here and BuffDeBuff
// there, so a cast between them fails at the third member.
#define KELM_POWERTYPE(X) X(Buff) X(DeBuff) X(Stat)
#define KELM_BUFFLIFETYPE(X)                                                                                 \
    X(TurnStart)                                                                                             \
    X(TurnEnd)                                                                                               \
    X(ActiveCount) X(UnLimited) X(GetRealDamage) X(GetRealDamageCount) X(OpponentUseCard) X(Once)            \
        X(UseCardAttack) X(OpponentUseCardAfter) X(UseCardSkill) X(UseCardAfter)
#define KELM_UIBUFFLIFETYPE(X) X(None) X(White) X(Green_Life) X(Green_Action) X(YellowGreen)

// The order differs from the enemy tiles of TileEventType, which run Zombie, Demon, Mummy,
// Skeleton. A tile's kind cannot be worked out from this number by arithmetic alone.
#define KELM_ENEMYTYPE(X) X(Mummy) X(Skeleton) X(Zombie) X(Demon)
#define KELM_ENEMYGRADE(X) X(Normal) X(Elite) X(Boss)
// Not interchangeable with EnemyGrade: Elite is 2 and Boss 3 here, against 1 and 2 there, because
// First and Other take the first two places.
#define KELM_ENEMYGROUPTYPE(X) X(First) X(Other) X(Elite) X(Boss)
// The member ConditionType shares its name with an enumeration; that compiles because a scoped
// member is reached only as EnemyPhaseDataType::ConditionType.
#define KELM_ENEMYPHASEDATATYPE(X)                                                                           \
    X(EnemyCard) X(UseOrder) X(FirstCard) X(StartAction) X(TurnUseCard) X(ConditionType) X(PriorityEnemyCard)
#define KELM_ACTIONICON(X)                                                                                   \
    X(Buff)                                                                                                  \
    X(DeBuff)                                                                                                \
    X(BuffDeBuff) X(Attack) X(AttackBuff) X(AttackDeBuff) X(AttackArmor) X(Armor) X(ArmorBuff)               \
        X(ArmorDeBuff) X(Run) X(Etc) X(Stun)

// Castle is 0 and is also the default of PlayerData::WorldTile. Enemy tiles fill 1 to 12 in
// threes, Normal, Elite, Boss: Enemy_Boss_Demon is 6 and Enemy_Normal_Mummy 7. The number is part
// of what WorldTile::Visit hands over.
#define KELM_TILEEVENTTYPE(X)                                                                                \
    X(Castle)                                                                                                \
    X(Enemy_Normal_Zombie)                                                                                   \
    X(Enemy_Elite_Zombie) X(Enemy_Boss_Zombie) X(Enemy_Normal_Demon) X(Enemy_Elite_Demon)                    \
        X(Enemy_Boss_Demon) X(Enemy_Normal_Mummy) X(Enemy_Elite_Mummy) X(Enemy_Boss_Mummy)                   \
            X(Enemy_Normal_Skeleton) X(Enemy_Elite_Skeleton) X(Enemy_Boss_Skeleton) X(GetAttackCard)         \
                X(GetSkillCard) X(GetMoney) X(CardShop) X(EquipShop) X(GetStr) X(GetDex) X(GetInt)           \
                    X(Recovery) X(CardEnchant)
// The first five members must stay in this order: PlayerData::Equip casts a worn position 0 to 4
// straight to EquipSlot, so position 3 becomes Hand_Right and 4 Hand_Left. None and the members
// after it, 5 to 8, are not positions; EquipData_Manager::GetSlotIndex gives the positions for an
// item's slot.
#define KELM_EQUIPSLOT(X)                                                                                    \
    X(Helmet) X(Body) X(Cape) X(Hand_Right) X(Hand_Left) X(None) X(OneHand) X(TwoHand) X(Weapon)
// Weapon is 1 here and 8 in EquipSlot.
#define KELM_EQUIPPART(X) X(Armor) X(Weapon)

// The 25 members run from ActionDesc 0 to Tutorial 24. Renaming one also changes the text that
// MemberNames and ToString give for it.
#define KELM_STRINGTYPE(X)                                                                                   \
    X(ActionDesc)                                                                                            \
    X(BuffDesc)                                                                                              \
    X(BuffName) X(CardDesc) X(CardName) X(ConditionDesc) X(Keyword) X(KeywordDesc) X(ManaCondition)          \
        X(Message) X(MethodActionDesc) X(PowerName) X(StatDesc) X(StatName) X(Target) X(UI) X(UIBuffDesc)    \
            X(TileName) X(TileDesc) X(PowerDesc) X(Dialog) X(EnemyCardName) X(EquipName) X(BuffLife)         \
                X(Tutorial)
// The names are in capitals, so ToString gives "ENGLISH", not "English"; a zeroed Language is
// KOREAN.
#define KELM_LANGUAGE(X) X(KOREAN) X(ENGLISH) X(JAPANESE)
#define KELM_GAMESTATE(X) X(World) X(Battle)

// clang-format on
KELM_DEFINE_ENUM(CardType, KELM_CARDTYPE)
KELM_DEFINE_ENUM(ManaType, KELM_MANATYPE)
KELM_DEFINE_ENUM(Job, KELM_JOB)
KELM_DEFINE_ENUM(Faction, KELM_FACTION)
KELM_DEFINE_ENUM(CardSound, KELM_CARDSOUND)
KELM_DEFINE_ENUM(ActionType, KELM_ACTIONTYPE)
KELM_DEFINE_ENUM(TargetType, KELM_TARGETTYPE)
KELM_DEFINE_ENUM(ConditionType, KELM_CONDITIONTYPE)
KELM_DEFINE_ENUM(MethodType, KELM_METHODTYPE)
KELM_DEFINE_ENUM(PowerType, KELM_POWERTYPE)
KELM_DEFINE_ENUM(BuffLifeType, KELM_BUFFLIFETYPE)
KELM_DEFINE_ENUM(UIBuffLifeType, KELM_UIBUFFLIFETYPE)
KELM_DEFINE_ENUM(EnemyType, KELM_ENEMYTYPE)
KELM_DEFINE_ENUM(EnemyGrade, KELM_ENEMYGRADE)
KELM_DEFINE_ENUM(EnemyGroupType, KELM_ENEMYGROUPTYPE)
KELM_DEFINE_ENUM(EnemyPhaseDataType, KELM_ENEMYPHASEDATATYPE)
KELM_DEFINE_ENUM(ActionIcon, KELM_ACTIONICON)
KELM_DEFINE_ENUM(TileEventType, KELM_TILEEVENTTYPE)
KELM_DEFINE_ENUM(EquipSlot, KELM_EQUIPSLOT)
KELM_DEFINE_ENUM(EquipPart, KELM_EQUIPPART)
KELM_DEFINE_ENUM(StringType, KELM_STRINGTYPE)
KELM_DEFINE_ENUM(Language, KELM_LANGUAGE)
KELM_DEFINE_ENUM(GameState, KELM_GAMESTATE)

// Any enumeration that lists its member names this way.
template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T t) {
    { MemberNames(t) } -> std::convertible_to<std::span<const std::string_view>>;
};

// True when the value is one of the members (a table cell "99" gives a value that is not).
template <NamedEnum T> constexpr bool IsMember(T value) {
    // Widened to a signed 64-bit number so that a negative value stays negative and can be refused
    // by the first test below.
    auto v = static_cast<int64_t>(value);
    // The size is cast as well, which keeps the comparison signed. With Faction's three names, 2
    // passes while 3 and -1 do not. T{} serves only to pick the MemberNames overload.
    return v >= 0 && v < static_cast<int64_t>(MemberNames(T{}).size());
}

// The member's name, or the number in decimal for a value that has no member.
template <NamedEnum T> std::string ToString(T value) {
    // Membership is tested first because indexing a span does no bounds check of its own; a value
    // of 99 would read past the array. The name is copied into a string the caller owns.
    if (IsMember(value)) return std::string(MemberNames(T{})[static_cast<size_t>(value)]);
    // A member name is an identifier and cannot start with a digit or a minus sign, so this result
    // is never mistaken for a name: a Faction of 7 gives "7".
    return std::to_string(static_cast<int64_t>(value));
}

} // namespace KelmDefine
