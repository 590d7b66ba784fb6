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
        {"{0}.로 간다", "화염", "화염으로 간다"},
        {"{0}.이시여", "신", "신이시여"},
        {"{0}.가", "Sword", "Sword이"},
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

// Each pair after a final ㄹ, a cluster, numbers, a coloured word and the empty word. Only the 으로
// pairs take their after-a-vowel form after ㄹ; numbers go by how they are read (2 이, 10 십,
// 1 일); Latin letters keep the after-a-consonant form.
TEST(Eulrlega, ParticlesAfterRieulAndNumbers) {
    struct Case {
        const char* word;
        const char* expected;
    };
    struct PairCases {
        const char* format;
        std::vector<Case> cases;
    } table[] = {
        {"{0}.이시여", {{"하늘", "하늘이시여"}, {"9", "9시여"}, {"", "시여"}}},
        {"{0}.로부터",
         {{"하늘", "하늘로부터"},
          {"흙", "흙으로부터"},
          {"1", "1로부터"},
          {"3", "3으로부터"},
          {"[FFE64B]활[-]", "[FFE64B]활[-]로부터"},
          {"", "로부터"}}},
        {"{0}.이나마", {{"칼", "칼이나마"}, {"2", "2나마"}, {"", "나마"}}},
        {"{0}.야말로", {{"칼", "칼이야말로"}, {"6", "6이야말로"}, {"", "야말로"}}},
        {"{0}.이든지", {{"칼", "칼이든지"}, {"4", "4든지"}, {"", "든지"}}},
        {"{0}.여", {{"칼", "칼이여"}, {"5", "5여"}, {"", "여"}}},
        {"{0}.이랑", {{"칼", "칼이랑"}, {"100", "100이랑"}, {"", "랑"}}},
        {"{0}.라", {{"칼", "칼이라"}, {"0", "0이라"}, {"", "라"}}},
        {"{0}.이란", {{"칼", "칼이란"}, {"2", "2란"}, {"", "란"}}},
        {"{0}.를",
         {{"칼", "칼을"},
          {"2", "2를"},
          {"3", "3을"},
          {"10", "10을"},
          {"100", "100을"},
          {"1000", "1000을"},
          {"10000", "10000을"},
          {"1,000", "1,000을"},
          {"2.0", "2.0을"},
          {"[888BEC]3[-]", "[888BEC]3[-]을"},
          {"[888BEC]2[-]", "[888BEC]2[-]를"},
          {"Lv9", "Lv9를"},
          {"Sword", "Sword을"},
          {"", "를"}}},
        {"{0}.가", {{"칼", "칼이"}, {"7", "7이"}, {"4", "4가"}, {"", "가"}}},
        {"{0}.은",
         {{"칼", "칼은"}, {"15", "15는"}, {"20", "20은"}, {"[FFE64B]활[-]", "[FFE64B]활[-]은"}, {"", "는"}}},
        {"{0}.와", {{"칼", "칼과"}, {"8", "8과"}, {"9", "9와"}, {"", "와"}}},
        {"{0}.으로",
         {{"칼", "칼로"},
          {"서울", "서울로"},
          {"흙", "흙으로"},
          {"여덟", "여덟으로"},
          {"바위", "바위로"},
          {"화염", "화염으로"},
          {"1", "1로"},
          {"7", "7로"},
          {"8", "8로"},
          {"3", "3으로"},
          {"10", "10으로"},
          {"1.5", "1.5로"},
          {"[FFE64B]활[-]", "[FFE64B]활[-]로"},
          {"x", "x으로"},
          {"", "로"}}},
        {"{0}.야", {{"칼", "칼아"}, {"2", "2야"}, {"", "야"}}},
    };
    for (const auto& pair : table)
        for (const auto& c : pair.cases)
            EXPECT_EQ(K(pair.format, {S(c.word)}), c.expected) << pair.format << " " << c.word;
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
    EXPECT_TRUE(Eulrlega::HasProp("칼"));
    EXPECT_TRUE(Eulrlega::HasProp("3"));
    EXPECT_FALSE(Eulrlega::HasProp("9"));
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

TEST(TextFormat, PluralWordsFollowTheirCount) {
    // A count as the card texts pass it: coloured, plain, a number, or a word for "any".
    struct Case {
        FormatArg count;
        const char* word;
    } cases[] = {
        {S("[888BEC]1[-]"), "card"},
        {S("[888BEC]2[-]"), "cards"},
        {S("[888BEC]0[-]"), "cards"},
        {int64_t{1}, "card"},
        {int64_t{-1}, "card"},
        {int64_t{11}, "cards"},
        {1.0, "card"},
        {1.5, "cards"},
        {S("X"), "cards"},
        {S("+1"), "card"},
        {S("1a"), "cards"},
        {FormatArg{}, "cards"},
    };
    for (const auto& c : cases) {
        std::vector<FormatArg> args = {c.count};
        EXPECT_EQ(TextFormat::Format("{0:card|cards}", args), c.word) << TextFormat::Format("{0}", args);
    }
    // Either word may be empty, and the particle formatter fills the same forms.
    std::vector<FormatArg> two = {S(" Attack card"), S("[888BEC]2[-]")};
    EXPECT_EQ(K("Add {1} random{0}{1:|s}.", two), "Add [888BEC]2[-] random Attack cards.");
    std::vector<FormatArg> one = {S(" Attack card"), int64_t{1}};
    EXPECT_EQ(K("Add {1} random{0}{1:|s}.", one), "Add 1 random Attack card.");
}
