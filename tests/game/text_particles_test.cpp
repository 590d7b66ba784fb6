// Korean particles after placeholders, and the composite formatter under them.
#include <gtest/gtest.h>

#include <vector>

#include "game/text/Eulrlega.h"
#include "game/text/TextFormat.h"

namespace {

std::string K(const std::string& format, std::vector<FormatArg> values) {
    return Eulrlega::FormatK(format, values);
}
FormatArg S(const char* s) {
    return std::string(s);
}

} // namespace

TEST(Eulrlega, ParticleForms) {
    struct Case {
        const char* format;
        const char* word;
        const char* expected;
    } cases[] = {
        {"{0}.을", "검", "검을"},
        {"{0}.을", "도끼", "도끼를"},
        {"{0}.를", "검", "검을"},
        {"{0}.으로", "화염", "화염으로"},
        {"{0}.으로", "바위", "바위로"},
        {"{0}.으로", "칼", "칼으로"},
        {"{0}.로 간다", "화염", "화염으로 간다"},
        {"{0}.이시여", "신", "신이시여"},
        {"{0}.가", "Sword", "Sword이"},
        {"{0}.는", "7", "7은"},
        {"{0}.와 {0}.을", "바위", "바위와 바위를"},
        {"{0}.으로부터", "집", "집으로부터"},
        {"{0}.으로부터", "나무", "나무로부터"},
        // A coloured name ends in "[-]": the particle follows the name's last letter.
        {"{0}.을", "[FFE64B]도끼[-]", "[FFE64B]도끼[-]를"},
        {"{0}.을", "[FFE64B]검[-]", "[FFE64B]검[-]을"},
        // An empty word counts as ending in a vowel.
        {"{0}.을", "", "를"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(K(c.format, {S(c.word)}), c.expected) << c.format << " " << c.word;
}

TEST(Eulrlega, ParticlesPickTheirOwnArgument) {
    EXPECT_EQ(K("{0}.이 {1}.을 베었다", {S("검"), S("나무")}), "검이 나무를 베었다");
    // Argument 1 is not a text: the marker stays and the number is filled in.
    EXPECT_EQ(K("{1}.은", {S("x"), int64_t{5}}), "5.은");
    // "1:N0" is not a number, so argument 0 decides.
    EXPECT_EQ(K("{1:N0}.은", {S("바위"), int64_t{1234}}), "1,234는");
    // No placeholder, a marker too early or no argument: unchanged, and no endless loop.
    EXPECT_EQ(K("앞.을 {0}", {S("검")}), "앞.을 검");
    EXPECT_EQ(K(".을", {S("검")}), ".을");
    EXPECT_EQ(K("{3}.을", {S("검")}), "{3}.을");
    EXPECT_EQ(K("{0 .을", {S("검")}), "{0 .을");
}

TEST(Eulrlega, HasProp) {
    EXPECT_TRUE(Eulrlega::HasProp("검"));
    EXPECT_FALSE(Eulrlega::HasProp("도끼"));
    EXPECT_TRUE(Eulrlega::HasProp("a"));
    EXPECT_TRUE(Eulrlega::HasProp("9"));
    EXPECT_FALSE(Eulrlega::HasProp(""));
    EXPECT_FALSE(Eulrlega::HasProp("[FF0000][-]"));
}

TEST(TextFormat, Placeholders) {
    std::vector<FormatArg> args = {S("a"), int64_t{1234567}, 2.5, FormatArg{}, int64_t{-42}};
    struct Case {
        const char* format;
        const char* expected;
    } cases[] = {
        {"{0}-{1}", "a-1234567"},
        {"{1:N0}", "1,234,567"},
        {"{1:N2}", "1,234,567.00"},
        {"{2}", "2.5"},
        {"{2:F1}", "2.5"},
        {"{4:D4}", "-0042"},
        {"{4:N0}", "-42"},
        {"{3}", ""},
        {"{{0}}", "{0}"},
        {"{0,3}|", "  a|"},
        {"{0,-3}|", "a  |"},
        {"{0:N0}", "a"},
        // Never throws: stray braces, bad placeholders and missing arguments stay as written.
        {"}", "}"},
        {"{", "{"},
        {"{9}", "{9}"},
        {"{x}", "{x}"},
        {"a{0", "a{0"},
        {"{-1}", "{-1}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextFormat::Format(c.format, args), c.expected) << c.format;
    // Long decimal parts are written whole, never cut at a buffer's end.
    EXPECT_EQ(TextFormat::Format("{1:N600}|", args), "1,234,567." + std::string(600, '0') + "|");
}
