// Text layout: colour markup, line feeds, and line breaking for Latin, Korean and Japanese.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Utf8.h"
#include "engine/render/Font.h"
#include "engine/ui/TextLayout.h"

using namespace engine;

namespace {

// Fixed metrics: Latin 10 px, CJK 20 px at size 20, lines 25 px.
const FixedFont kFont;

TextLayout Layout(const std::string& text, float maxWidth = 0) {
    TextLayoutOptions o;
    o.font = &kFont;
    o.fontSize = 20;
    o.maxWidth = maxWidth;
    TextLayout out;
    LayoutText(text, o, out);
    return out;
}

std::vector<std::string> Lines(const TextLayout& l) {
    std::vector<std::string> out;
    for (const TextLine& line : l.lines) {
        std::string s;
        for (const TextRun& r : line.runs)
            s += r.text;
        out.push_back(s);
    }
    return out;
}

std::u32string Decode(const std::string& s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size())
        out += utf8::Decode(s, i);
    return out;
}

} // namespace

TEST(TextLayout, MarkupColoursNestAndPop) {
    TextLayout l = Layout("a[FF0000]b[00FF00]c[-]d[-]e[-]f");
    ASSERT_EQ(l.lines.size(), 1u);
    const auto& runs = l.lines[0].runs;
    ASSERT_EQ(runs.size(), 5u);
    const Color red{1, 0, 0}, green{0, 1, 0};
    std::vector<std::pair<std::string, Color>> expected{
        {"a", Color::White()}, {"b", red}, {"c", green}, {"d", red}, {"ef", Color::White()}};
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, expected[i].first) << i;
        EXPECT_EQ(runs[i].color, expected[i].second) << i;
    }
    // A stray "[-]" at the outer level keeps the base colour; the runs sit side by side.
    EXPECT_FLOAT_EQ(runs[4].x, 40);
    EXPECT_FLOAT_EQ(l.size.x, 60);
}

TEST(TextLayout, BracketsThatAreNotTagsAreText) {
    EXPECT_EQ(Lines(Layout("[12]x[GGGGGG][abcdef")), std::vector<std::string>{"[12]x[GGGGGG][abcdef"});
    EXPECT_EQ(StripMarkup("[FD1515]5[-] and [b]"), "5 and [b]");
}

TEST(TextLayout, LineFeedsAndMeasuredSize) {
    TextLayout l = Layout("ab\n\nabcd\n");
    EXPECT_EQ(Lines(l), (std::vector<std::string>{"ab", "", "abcd", ""}));
    EXPECT_FLOAT_EQ(l.size.x, 40);
    EXPECT_FLOAT_EQ(l.size.y, 4 * 25);
    // A final feed leaves an empty line, also after a mark hung past the width.
    EXPECT_EQ(Lines(Layout("あ。\n", 20)), (std::vector<std::string>{"あ。", ""}));
    EXPECT_EQ(Layout("").lines.size(), 0u);
    EXPECT_FLOAT_EQ(Layout("").size.y, 0);
}

struct WrapCase {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> lines;
};

// Shown in test listings instead of the raw bytes of the case.
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}

class TextWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrap, BreaksAsExpected) {
    const WrapCase& c = GetParam();
    TextLayout l = Layout(c.text, c.width);
    EXPECT_EQ(Lines(l), c.lines);
    for (size_t i = 1; i < l.lines.size(); ++i) {
        std::u32string s = Decode(l.lines[i].runs.empty() ? "" : l.lines[i].runs[0].text);
        ASSERT_FALSE(s.empty());
        EXPECT_FALSE(text::IsClosingMark(s[0])) << "line " << i << " starts with a closing mark";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrap,
    ::testing::Values(
        // Latin: at spaces, the spaces dropped at the break; a word wider than the line breaks.
        WrapCase{"LatinSpaces", "the quick brown fox", 100, {"the quick", "brown fox"}},
        WrapCase{"LatinLongWord", "a abcdefghijkl", 50, {"a", "abcde", "fghij", "kl"}},
        WrapCase{"LatinPunctuationStays", "one two, three.", 70, {"one", "two,", "three."}},
        // Korean: at spaces; a word wider than the line breaks between syllables.
        WrapCase{"KoreanSpaces", "카드를 한 장 뽑는다", 90, {"카드를 한", "장 뽑는다"}},
        WrapCase{"KoreanLongWord", "가나다라마바사아", 60, {"가나다", "라마바", "사아"}},
        // Japanese: between any characters, but never a closing mark at a line start: the
        // character before it moves down with it.
        WrapCase{"JapaneseAnywhere", "カードを引く", 60, {"カード", "を引く"}},
        WrapCase{"JapaneseClosingMark", "あいう。えお", 60, {"あい", "う。え", "お"}},
        WrapCase{"JapaneseBracket", "「あい」です", 60, {"「あ", "い」で", "す"}},
        WrapCase{"JapaneseMarksInARow", "あいう！？", 60, {"あい", "う！？"}},
        // Nothing but marks: a mark hangs past the width rather than starting a line.
        WrapCase{"OnlyMarks", "あ。。", 20, {"あ。。"}},
        // A hanging mark right before a line feed: the feed ends that line, no empty one between.
        WrapCase{"MarkHangsBeforeALineFeed", "あ。\nい", 20, {"あ。", "い"}},
        // Markup does not take up width.
        WrapCase{"MarkupIgnored", "[FF0000]abc[-] def", 30, {"abc", "def"}}),
    [](const ::testing::TestParamInfo<WrapCase>& i) { return std::string(i.param.name); });
