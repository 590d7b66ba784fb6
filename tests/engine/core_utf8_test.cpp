// UTF-8 decoding and encoding: valid sequences of each length and the malformed ones that must read
// as U+FFFD one byte at a time.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Utf8.h"

using namespace engine;

namespace {

std::u32string DecodeAll(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();)
        out += utf8::Decode(s, i);
    return out;
}

} // namespace

TEST(Utf8, Decode) {
    const char32_t R = utf8::kReplacement;
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    } cases[] = {
        {"ascii", "a~", U"a~"},
        {"two bytes", "\xC3\xA9", U"\u00E9"},
        {"three bytes", "검「", U"검「"},
        {"four bytes", "\xF0\x9F\x82\xA1", U"\U0001F0A1"},
        {"stray continuation",
         "\x80"
         "a",
         {R, U'a'}},
        {"cut at the end", "a\xEA\xB2", {U'a', R, R}},
        {"cut by a lead byte", "\xEA\xB2가", {R, R, U'가'}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"invalid lead", "\xFF\xFE", {R, R}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeAll(c.bytes), c.expected) << c.name;
}

TEST(Utf8, DecodeLastAndCount) {
    EXPECT_EQ(utf8::DecodeLast("도끼"), U'끼');
    EXPECT_EQ(utf8::DecodeLast("a"), U'a');
    EXPECT_EQ(utf8::DecodeLast("\xF0\x9F\x82\xA1"), U'\U0001F0A1');
    EXPECT_EQ(utf8::DecodeLast("검\xEA\xB2"), utf8::kReplacement); // cut last syllable
    EXPECT_EQ(utf8::DecodeLast("검\x80"), utf8::kReplacement);     // stray continuation
    EXPECT_EQ(utf8::DecodeLast(""), utf8::kReplacement);
    EXPECT_EQ(utf8::Count("a검「\xF0\x9F\x82\xA1"), 4u);
    EXPECT_EQ(utf8::Count("\xEA\xB2"), 2u);
}

TEST(Utf8, AppendRoundTrips) {
    for (char32_t cp : {0x0u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xAC00u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
        std::string s;
        utf8::Append(s, cp);
        size_t i = 0;
        EXPECT_EQ(utf8::Decode(s, i), cp) << std::hex << static_cast<uint32_t>(cp);
        EXPECT_EQ(i, s.size());
    }
    std::string s;
    utf8::Append(s, 0xD800);
    utf8::Append(s, 0x110000);
    EXPECT_EQ(DecodeAll(s), (std::u32string{utf8::kReplacement, utf8::kReplacement}));
}

// The start-up check of table texts gives the first byte that Decode reads as a malformed U+FFFD
// (a U+FFFD written out is well formed), on the cases above and on random mixes of ASCII runs of
// every length, runs of three-byte characters, and the bytes that start and continue longer
// sequences.
TEST(Utf8, FirstMalformedAgreesWithDecode) {
    auto reference = [](std::string_view s) {
        for (size_t i = 0; i < s.size();) {
            size_t at = i;
            if (utf8::Decode(s, i) == utf8::kReplacement && s.substr(at, 3) != "\xEF\xBF\xBD") return at;
        }
        return std::string_view::npos;
    };
    for (const char* s : {"", "plain", "검「\xF0\x9F\x82\xA1", "\xEF\xBF\xBD", "a\xEA\xB2", "\xC0\xAF",
                          "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF", "0123456789abcdef\x80"})
        EXPECT_EQ(utf8::FirstMalformed(s), reference(s)) << s;
    // The whole-text check looks at the two bytes before each; a lead cut at the very end and
    // faults in the first and the last, overlapping block of a longer text.
    const std::string korean = "검하。 검하。 검하。 검하。 ";
    for (const std::string& s : {korean, korean + "\xEA", korean + "\xEA\xB2", "\x80" + korean,
                                 "\xED\xA0\x80" + korean, korean + "\xE0\x80\xAF", korean + "\xC2\xA9"})
        EXPECT_EQ(utf8::IsWellFormed(s), reference(s) == std::string_view::npos) << s;
    const unsigned char pieces[] = {'a',  ' ',  0x80, 0xBF, 0xC2, 0xDF, 0xE0, 0xA0, 0xED, 0x9F,
                                    0xEA, 0xB2, 0xF0, 0x90, 0xF4, 0x8F, 0xF5, 0xFF, 0xC0};
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
    for (int round = 0; round < 20000; ++round) {
        std::string s;
        for (int k = 0, n = static_cast<int>(next() % 12); k < n; ++k) {
            if (unsigned pick = next() % 4; pick == 0) {
                s.append(next() % 40, 'x'); // ASCII runs across the sixteen-byte blocks
            } else if (pick == 1) {
                // Runs of three-byte characters, spaced now and then, with the two leads whose
                // second byte is bounded (E0 from A0, ED below A0) and both their neighbours.
                static const char* const chars[] = {
                    "검", "하", "。", "\xE0\xA0\x80", "\xED\x9F\xBF", "\xE0\x9F\xBF", "\xED\xA0\x80", " "};
                for (int c = 0, m = static_cast<int>(next() % 12); c < m; ++c)
                    s += chars[next() % 8 < 5 ? next() % 3 : next() % 8];
            } else {
                s += static_cast<char>(pieces[next() % sizeof pieces]);
            }
        }
        ASSERT_EQ(utf8::FirstMalformed(s), reference(s)) << round;
        ASSERT_EQ(utf8::IsWellFormed(s), reference(s) == std::string_view::npos) << round;
    }
}
