// Enumeration cells: DataUtil<T>::Parse never fails and member names read both ways.
#include <gtest/gtest.h>

#include "game/data/DataUtil.h"

using namespace KelmDefine;

// The cells pin the reading rules: blanks, tabs and line ends around a value are dropped, names
// match by exact case, and whole numbers may carry a sign. A number needs no member behind it, so
// "99" stays 99 although CardType has six members. Text that is neither a name nor a number reads
// as 0, and so does "99999999999", which does not fit 32 bits.
TEST(DataUtil, ParseCardTypeCases) {
    struct Case {
        const char* cell;
        int expected;
    } cases[] = {
        {"Attack", 1}, {" Attack\r", 1},    {"\tSkill \n", 2},  {"attack", 0}, {"3", 3},
        {"+3", 3},     {"99", 99},          {"-1", -1},         {"", 0},       {"   ", 0},
        {"3x", 0},     {"Attack Skill", 0}, {"99999999999", 0},
    };
    for (const auto& c : cases) {
        // Compared as int because some results, such as 99 and -1, are no member; the quotes make
        // the blanks in a failing cell visible.
        EXPECT_EQ(static_cast<int>(DataUtil<CardType>::Parse(c.cell)), c.expected) << '"' << c.cell << '"';
    }
}

TEST(DataUtil, ParseUsesNumbersAndNamesOfEachEnumeration) {
    // "0" is the member with value 0, never a special "none".
    EXPECT_EQ(DataUtil<MethodType>::Parse("0"), MethodType::Armor);
    // None sits at a different non-zero value in each of these enumerations, so a cell that fails
    // to parse gives member 0 (Armor for MethodType) and not None.
    EXPECT_EQ(DataUtil<MethodType>::Parse("None"), MethodType::None);
    EXPECT_EQ(static_cast<int>(MethodType::None), 8);
    EXPECT_EQ(static_cast<int>(TargetType::None), 8);
    EXPECT_EQ(static_cast<int>(EquipSlot::None), 5);
    EXPECT_EQ(static_cast<int>(Faction::None), 2);
    // The misspelled name matches no member and falls back to 0, which is EnemyCard.
    EXPECT_EQ(DataUtil<EnemyPhaseDataType>::Parse("EnemyCrad"), EnemyPhaseDataType::EnemyCard);
    EXPECT_EQ(DataUtil<ActionType>::Parse("Jako"), ActionType::Jako);
    EXPECT_EQ(static_cast<int>(ActionType::Jako), 74);
    EXPECT_EQ(DataUtil<TileEventType>::Parse("CardEnchant"), TileEventType::CardEnchant);
    EXPECT_EQ(DataUtil<StringType>::Parse("Tutorial"), StringType::Tutorial);
}

TEST(DataUtil, CountsMembers) {
    EXPECT_EQ(DataUtil<Language>::Count(), 3);
    EXPECT_EQ(DataUtil<CardType>::Count(), 6);
    // Values start at 0, so 75 members end at Jako, 74; adding a member changes the count here and
    // possibly the number above.
    EXPECT_EQ(DataUtil<ActionType>::Count(), 75);
    EXPECT_EQ(DataUtil<TargetType>::Count(), 26);
    EXPECT_EQ(DataUtil<ConditionType>::Count(), 41);
    EXPECT_EQ(DataUtil<MethodType>::Count(), 17);
    EXPECT_EQ(DataUtil<TileEventType>::Count(), 23);
    EXPECT_EQ(DataUtil<StringType>::Count(), 25);
    EXPECT_EQ(DataUtil<ActionIcon>::Count(), 13);
    EXPECT_EQ(DataUtil<BuffLifeType>::Count(), 12);
}

TEST(KelmDefine, NamesReadBothWaysAndValuesWithoutMemberAreNumbers) {
    EXPECT_EQ(ToString(StringType::CardDesc), "CardDesc");
    EXPECT_EQ(ToString(Language::JAPANESE), "JAPANESE");
    // A value without a member is written as its digits, which Parse turns back into the same
    // value.
    EXPECT_EQ(ToString(static_cast<CardType>(99)), "99");
    EXPECT_TRUE(IsMember(CardType::Abnormal));
    EXPECT_FALSE(IsMember(static_cast<CardType>(6)));
    EXPECT_FALSE(IsMember(static_cast<CardType>(-1)));
    // Covers values 0 to 40; each must survive being written and parsed again.
    for (int i = 0; i < DataUtil<ConditionType>::Count(); ++i) {
        auto c = static_cast<ConditionType>(i);
        EXPECT_EQ(DataUtil<ConditionType>::Parse(ToString(c)), c);
    }
}
