// The palette and the inline colour markup.
#include <gtest/gtest.h>

#include "game/data/DataUtil.h"
#include "game/text/UIData.h"

// Markup is "[RRGGBB]", the text, then "[-]"; an empty text keeps both tags.
TEST(UIData, PaletteAndMarkup) {
    EXPECT_EQ(UIData::SetStrColor("5", UIData::LabelColor::Red), "[FD1515]5[-]");
    EXPECT_EQ(UIData::SetStrColor("", UIData::LabelColor::Yellow), "[FFE64B][-]");
    EXPECT_EQ(UIData::SetStrColor("x", UIData::LabelColor::ActionDescImpact), "[888BEC]x[-]");
    EXPECT_EQ(UIData::SetColor(UIData::LabelColor::Normal), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(UIData::SetColor(UIData::LabelColor::UI_Title).ToHex(), "DDC6AB");
    EXPECT_EQ(UIData::LabelColorList.size(), 16u);
    // Sixteen colours take indexes 0 to 15, so 16 is the first value past the end and has to
    // throw.
    EXPECT_THROW(UIData::SetColor(static_cast<UIData::LabelColor>(16)), std::out_of_range);
    EXPECT_EQ(DataUtil<UIData::LabelColor>::Parse("Orange"), UIData::LabelColor::Orange);
    // Has to equal the size of LabelColorList, so each label has a colour.
    EXPECT_EQ(DataUtil<UIData::LabelColor>::Count(), 16);
}
