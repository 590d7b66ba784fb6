// Text layout: colour markup, line feeds, and line breaking for Latin, Korean and Japanese.
#include <gtest/gtest.h>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Utf8.h"
#include "engine/render/Font.h"
#include "engine/ui/TextLayout.h"
#include "tests/support/AllocationCount.h"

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

// A label lays its new text out into the layout of its old one, whose lines and runs are filled
// again in place: nothing of the old text may stay behind.
TEST(TextLayout, LayingOutAgainGivesWhatAFreshLayoutGives) {
    const std::vector<std::string> texts{
        "a[FF0000]b[00FF00]c[-]d[-]e\nsecond line with [FF0000]red[-] words\n\nfourth",
        "24/30",
        "[00FF00]one[-] two three four five six seven eight",
        "",
        "피해를 [FD1515]6[-] 줍니다.\n방어도 5",
        "x",
    };
    TextLayoutOptions o;
    o.font = &kFont;
    o.fontSize = 20;
    o.maxWidth = 120;
    TextLayout reused;
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(text);
            LayoutText(text, o, reused);
            TextLayout fresh;
            LayoutText(text, o, fresh);
            ASSERT_EQ(reused.lines.size(), fresh.lines.size());
            EXPECT_EQ(reused.size.x, fresh.size.x);
            EXPECT_EQ(reused.size.y, fresh.size.y);
            for (size_t i = 0; i < fresh.lines.size(); ++i) {
                const TextLine& a = reused.lines[i];
                const TextLine& b = fresh.lines[i];
                EXPECT_EQ(a.width, b.width) << "line " << i;
                ASSERT_EQ(a.runs.size(), b.runs.size()) << "line " << i;
                for (size_t k = 0; k < b.runs.size(); ++k) {
                    EXPECT_EQ(a.runs[k].text, b.runs[k].text) << "line " << i << " run " << k;
                    EXPECT_EQ(a.runs[k].color, b.runs[k].color) << "line " << i << " run " << k;
                    EXPECT_EQ(a.runs[k].x, b.runs[k].x) << "line " << i << " run " << k;
                    EXPECT_EQ(a.runs[k].width, b.runs[k].width) << "line " << i << " run " << k;
                }
            }
        }
    }
}

// A short text between two long ones (a pooled pop-up shown for one term, then another) leaves
// the long one's buffers in place: the long one is laid out again into the very same memory.
TEST(TextLayout, AShortTextKeepsTheBuffersOfALongerOne) {
    const std::string longText = "[FF0000]first coloured words here[-] and the plain rest of it\n"
                                 "a second line, long enough to be kept on the heap\n"
                                 "[00FF00]a third line in green all the way along[-]";
    TextLayoutOptions o;
    o.font = &kFont;
    o.fontSize = 20;
    TextLayout layout;
    auto buffers = [&layout] {
        std::vector<const char*> out;
        for (const TextLine& line : layout.lines)
            for (const TextRun& run : line.runs)
                out.push_back(run.text.data());
        std::sort(out.begin(), out.end());
        return out;
    };
    LayoutText(longText, o, layout);
    const std::vector<const char*> first = buffers();
    ASSERT_EQ(first.size(), 4u);
    for (const std::string& shorter : {std::string("x"), std::string()}) {
        SCOPED_TRACE(shorter);
        LayoutText(shorter, o, layout);
        // Blocks of the sizes the long text's runs had, held meanwhile: a buffer let go would be
        // taken by one of them, and the long text would land elsewhere.
        std::vector<std::string> blockers;
        for (int i = 0; i < 256; ++i)
            blockers.emplace_back(16 + i % 96, 'b');
        LayoutText(longText, o, layout);
        EXPECT_EQ(buffers(), first);
        EXPECT_EQ(Lines(layout), Lines(Layout(longText)));
    }
}

// Once a layout with even room has laid out each of some texts, laying them out again in any
// order takes no new room, although a run's buffer may serve another line or run each time (a
// pooled pop-up shows one term's text, then another's).
TEST(TextLayout, TextsLaidOutBeforeAllocateNothingInAnyOrder) {
    const std::string longRun = "twenty-four bytes of red";
    std::vector<std::string> texts{
        "a[FF0000]" + longRun + "[-]",
        "a\nb[FF0000]c[-]",
        "a\nb[FF0000]" + longRun + "[-]\n[00FF00]x[-]y[FF0000]z[-]",
        "x",
        "",
    };
    TextLayoutOptions o;
    o.font = &kFont;
    o.fontSize = 20;
    TextLayout layout;
    layout.evenRoom = true;
    for (const std::string& text : texts)
        LayoutText(text, o, layout);
    std::sort(texts.begin(), texts.end());
    do {
        for (const std::string& text : texts) {
            ASSERT_EQ(kelm::test::AllocationsOf([&] { LayoutText(text, o, layout); }), 0)
                << "after " << testing::PrintToString(texts) << " at " << text;
            EXPECT_EQ(Lines(layout), Lines(Layout(text)));
        }
    } while (std::next_permutation(texts.begin(), texts.end()));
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
        // Japanese: between phrases; a phrase wider than the line between characters, but never
        // a closing mark at a line start: the character before it moves down with it.
        WrapCase{"JapaneseByPhrase", "カードを1枚引く。", 100, {"カードを", "1枚引く。"}},
        WrapCase{"JapanesePhraseWiderThanTheLine", "よろしいですか？", 140, {"よろしいです", "か？"}},
        WrapCase{"JapaneseMarksInARow", "本当ですか！？", 100, {"本当です", "か！？"}},
        WrapCase{"JapaneseBracket", "「あい」です", 60, {"「あ", "い」", "です"}},
        // A coloured keyword in a sentence is never split between its characters (the phrase
        // rules alone would break 神聖な | 盾を); a line wholly in one colour breaks by phrase, and
        // a name of two words still wraps at its space.
        WrapCase{"JapaneseKeywordKeptWhole",
                 "敵に[FFE64B]神聖な盾[-]を与える。",
                 120,
                 {"敵に", "神聖な盾を", "与える。"}},
        WrapCase{
            "JapaneseColouredLineByPhrase", "[ECECE5]カードを1枚引く。[-]", 100, {"カードを", "1枚引く。"}},
        WrapCase{"LatinKeywordAtItsSpace", "gain [FFE64B]Divine Shield[-]", 110, {"gain Divine", "Shield"}},
        // A joining mark inside a word wider than the line: the break after the mark is preferred
        // to one between the syllables after it.
        WrapCase{"KoreanAtAMark", "예/아니요", 60, {"예/", "아니요"}},
        // A last line of three characters or fewer takes the nearest word or phrase from the line
        // before when that line keeps more than three; a word broken for its width stays as it is.
        WrapCase{"LatinShortLastLine", "aaaa bb c.", 80, {"aaaa", "bb c."}},
        WrapCase{"LatinThreeLetterLastLine", "aaaaaa bb cc.", 100, {"aaaaaa", "bb cc."}},
        WrapCase{
            "JapaneseShortLastLine", "敵全体に憤怒を2付与する。", 200, {"敵全体に憤怒を", "2付与する。"}},
        WrapCase{"JapaneseLastLineTakesAPhrase", "カードを1枚引く。", 120, {"カードを", "1枚引く。"}},
        WrapCase{"ShortLastLineWhenTheLineBeforeWouldBeShort", "aaa bbbb cc.", 90, {"aaa bbbb", "cc."}},
        // Nothing but marks: a mark hangs past the width rather than starting a line.
        WrapCase{"OnlyMarks", "あ。。", 20, {"あ。。"}},
        // A hanging mark right before a line feed: the feed ends that line, no empty one between.
        WrapCase{"MarkHangsBeforeALineFeed", "あ。\nい", 20, {"あ。", "い"}},
        // Markup does not take up width.
        WrapCase{"MarkupIgnored", "[FF0000]abc[-] def", 30, {"abc", "def"}},
        // An opening mark stays with what follows even when the small kana after it must hang.
        WrapCase{"OpeningMarkBeforeSmallKana", "「ちょっと待って」", 40, {"「ちょっ", "と", "待っ", "て」"}},
        WrapCase{"OpeningMarkColoured", "[FFE64B]「ちょ[-]っと", 40, {"「ちょっ", "と"}},
        // The ideographic space is a space: never at the start of a wrapped line.
        WrapCase{"IdeographicSpace", "あい\u3000うえ", 40, {"あい", "うえ"}},
        // Korean prefers a break at punctuation to splitting a word.
        WrapCase{"KoreanBreaksBeforeABracket", "회복합니다(최대 20%)", 130, {"회복합니다", "(최대 20%)"}},
        WrapCase{"KoreanDigitsStayInTheWord", "카드3장을 뽑는다", 90, {"카드3장을", "뽑는다"}},
        // Latin breaks after hyphens; a slash joins its words.
        WrapCase{"LatinHyphen", "well-known card", 60, {"well-", "known", "card"}},
        WrapCase{"LatinSlash", "hit and/or run", 60, {"hit", "and/or", "run"}}),
    [](const ::testing::TestParamInfo<WrapCase>& i) { return std::string(i.param.name); });

// Marks that may not start a line, and marks that may not end one, each between Japanese letters.
TEST(TextLayout, MarksKeptWithTheirNeighbours) {
    for (const char* mark :
         {"〗", "〙", "〛", "〞", "〟", "｠", "｡",  "｣", "､", "‼", "⁇",  "⁈", "⁉", "゛", "゜",
          "゠", "･",  "〻", "ゕ", "ゖ", "ㇰ", "ㇿ", "ｧ", "ｯ", "ｰ", "％", "‐", "–", "。", "」"}) {
        std::string m = mark;
        EXPECT_EQ(Lines(Layout("あい" + m + "う", 40)), (std::vector<std::string>{"あ", "い" + m, "う"}))
            << m;
    }
    for (const char* mark : {"〖", "〘", "〚", "〝", "｟", "｢", "「", "（"}) {
        std::string m = mark;
        EXPECT_EQ(Lines(Layout("あい" + m + "う", 60)), (std::vector<std::string>{"あい", m + "う"})) << m;
    }
}

namespace {

// Card and tooltip texts as the game shows them, markup included.
const char* const kSentences[] = {
    "적 전체에게 [888BEC]6[-]의 피해를 줍니다. 이번 턴에 [FFE64B]출혈[-]을 [888BEC]2[-] 부여합니다.",
    "체력을 [888BEC]5[-] 회복합니다(최대 20%). 카드를 [888BEC]1[-]장 뽑습니다.",
    "[FFE64B]「불꽃의 검」[-]을 손으로 가져옵니다. 이 카드는 사용 후 봉인됩니다!",
    "턴 종료 시 방어도를 잃지 않습니다 — 다음 턴까지 유지됩니다.",
    "Deal [888BEC]6[-] damage to all enemies. Apply [888BEC]2[-] [FFE64B]Bleed[-] this turn.",
    "Heal [888BEC]5[-] HP (up to 20%). Draw a card; if it is a well-known skill, it costs 0.",
    "Put a [FFE64B]\"Flame Sword\"[-] into your hand. This card is sealed after use!",
    "At the end of your turn, keep your armour — it lasts until the next turn.",
    "敵全体に[888BEC]6[-]ダメージを与える。このターン、[FFE64B]出血[-]を[888BEC]2[-]付与する。",
    "HPを[888BEC]5[-]回復する（最大20％）。カードを1枚引く。「ちょっと待って」と言った。",
    "[FFE64B]「炎の剣」[-]を手札に加える。このカードは使用後に封印される！",
    "ターン終了時、アーマーを失わない――次のターンまで持続する…。ぁぃぅぇぉっゃゅょ。",
};

// Where ICU's line break iterator (with the strict Japanese rules, by default) allows a break, as
// byte offsets into the UTF-8 text.
std::vector<size_t> IcuBreaks(const std::string& s, const char* locale = "ja@lb=strict") {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createLineInstance(icu::Locale(locale), status));
    EXPECT_TRUE(U_SUCCESS(status));
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(s);
    it->setText(u);
    std::vector<size_t> out;
    size_t byte = 0;
    int32_t unit = 0;
    for (int32_t at = it->first(); at != icu::BreakIterator::DONE; at = it->next()) {
        while (unit < at) {
            char32_t cp = utf8::Decode(s, byte);
            unit += cp > 0xFFFF ? 2 : 1;
        }
        out.push_back(byte);
    }
    return out;
}

float Width(std::string_view s) {
    float w = 0;
    for (size_t i = 0; i < s.size();)
        w += kFont.Advance(utf8::Decode(s, i), 20);
    return w;
}

// Whether the text has kana or kanji.
bool HasJapanese(const std::string& s) {
    for (char32_t cp : Decode(s)) {
        if ((cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x4E00 && cp <= 0x9FFF)) return true;
    }
    return false;
}

// A break at `start` is one of `breaks`, or else lies inside a piece between two of them that is
// wider than the line.
void ExpectAllowed(const std::vector<size_t>& breaks, const std::string& plain, size_t start, float width,
                   const char* what) {
    if (std::binary_search(breaks.begin(), breaks.end(), start)) return;
    auto next = std::upper_bound(breaks.begin(), breaks.end(), start);
    ASSERT_NE(next, breaks.end());
    size_t from = *(next - 1), to = *next;
    EXPECT_GT(Width(plain.substr(from, to - from)), width) << what;
}

} // namespace

// Over game sentences in the three languages and several widths: every line break is one ICU
// allows (in Japanese, between phrases), unless the text between ICU's opportunities around it is
// wider than the line (a word or phrase split); and no line is wider than the width but for
// closing marks hung at its end.
TEST(TextLayout, BreaksAreIcuOpportunitiesAndLinesFit) {
    for (const char* sentence : kSentences) {
        std::string plain = StripMarkup(sentence);
        std::vector<size_t> icu = IcuBreaks(plain);
        // Japanese breaks between phrases where the strict rules allow a break too.
        std::vector<size_t> phrases = icu;
        if (HasJapanese(plain)) {
            std::vector<size_t> byPhrase = IcuBreaks(plain, "ja@lb=strict;lw=phrase");
            phrases.clear();
            std::set_intersection(icu.begin(), icu.end(), byPhrase.begin(), byPhrase.end(),
                                  std::back_inserter(phrases));
        }
        for (float width : {60.0f, 100.0f, 150.0f, 230.0f, 400.0f}) {
            std::vector<std::string> lines = Lines(Layout(sentence, width));
            size_t at = 0;
            for (size_t k = 0; k < lines.size(); ++k) {
                const std::string& line = lines[k];
                SCOPED_TRACE(std::string(sentence) + " @" + std::to_string(int(width)) + " line " +
                             std::to_string(k));
                size_t start = plain.find(line, at);
                ASSERT_NE(start, std::string::npos);
                ASSERT_EQ(plain.find_first_not_of(' ', at), k == 0 ? 0 : start) << "text lost between lines";
                if (k > 0) {
                    ExpectAllowed(icu, plain, start, width, "a break ICU does not allow");
                    ExpectAllowed(phrases, plain, start, width, "a break inside a phrase");
                }
                // Without the closing marks at its end the line fits.
                std::u32string cps;
                for (size_t i = 0; i < line.size();)
                    cps += utf8::Decode(line, i);
                while (!cps.empty() && text::IsClosingMark(cps.back()))
                    cps.pop_back();
                float w = 0;
                for (char32_t cp : cps)
                    w += kFont.Advance(cp, 20);
                EXPECT_LE(w, width + 0.001f) << line;
                at = start + line.size();
            }
            EXPECT_EQ(plain.find_first_not_of(' ', at), std::string::npos) << "text lost at the end";
        }
    }
}
