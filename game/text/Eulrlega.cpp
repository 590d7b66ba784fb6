#include "game/text/Eulrlega.h"

#include "engine/core/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "game/data/ReplaceAll.h"

namespace {

constexpr int kMaxPasses = 10000;
// The index of the single final ㄹ among the 28 final consonant slots of a Hangul syllable
// (clusters such as ㄺ and ㄼ have their own indexes).
constexpr uint32_t kFinalRieul = 8;

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The word without the label colour tags "[RRGGBB]" and "[-]": a coloured name ends in "[-]",
// and its particle must follow the name, not the tag.
std::string StripColorTags(std::string_view word) {
    std::string out;
    out.reserve(word.size());
    for (size_t i = 0; i < word.size();) {
        if (word[i] == '[') {
            if (word.substr(i, 3) == "[-]") {
                i += 3;
                continue;
            }
            if (i + 7 < word.size() && word[i + 7] == ']') {
                bool hex = true;
                for (size_t k = 1; k <= 6; ++k)
                    hex = hex && IsHex(word[i + k]);
                if (hex) {
                    i += 8;
                    continue;
                }
            }
        }
        out += word[i++];
    }
    return out;
}

// c + s, built by appending (g++ 12 warns falsely about `"." + std::string(s)` when optimising).
std::string Prefixed(char c, std::string_view s) {
    std::string out;
    out.reserve(s.size() + 1);
    out += c;
    out += s;
    return out;
}

// How a number written in digits is read aloud ends: the last digit's reading (영 일 이 삼 사 오 육
// 칠 팔 구), or for trailing zeros the place word (십, 백, 천, 만, 억, 조, 경); after a decimal point
// only the last digit is read. `s` ends in a digit; group commas ("1,000") are skipped.
Eulrlega::Ending NumberEnding(std::string_view s) {
    using E = Eulrlega::Ending;
    static constexpr E kDigit[10] = {E::Consonant, E::Rieul,     E::Vowel, E::Consonant, E::Vowel,
                                     E::Vowel,     E::Consonant, E::Rieul, E::Rieul,     E::Vowel};
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    size_t start = s.size();
    while (start > 0 && (isDigit(s[start - 1]) || s[start - 1] == ','))
        --start;
    std::string digits;
    for (char c : s.substr(start))
        if (c != ',') digits += c;
    bool decimals = start >= 2 && s[start - 1] == '.' && isDigit(s[start - 2]);
    size_t lastNonZero = digits.find_last_not_of('0');
    if (decimals || lastNonZero == std::string::npos || lastNonZero + 1 == digits.size())
        return kDigit[digits.back() - '0'];
    size_t zeros = digits.size() - 1 - lastNonZero;
    // 십 백 천, 만 up to 10^7, 억 up to 10^11, 조 up to 10^15, 경 beyond: only 조 ends in a vowel.
    return zeros >= 12 && zeros < 16 ? E::Vowel : E::Consonant;
}

} // namespace

Eulrlega::Ending Eulrlega::LastSound(std::string_view word) {
    std::string plain = StripColorTags(word);
    // An empty word has no final consonant.
    if (plain.empty()) return Ending::Vowel;
    char back = plain.back();
    if (back >= '0' && back <= '9') return NumberEnding(plain);
    char32_t c = engine::utf8::DecodeLast(plain);
    if (c < 0xAC00) return Ending::Consonant;
    uint32_t final = (c - 0xAC00) % 28;
    if (final == 0) return Ending::Vowel;
    return final == kFinalRieul ? Ending::Rieul : Ending::Consonant;
}

bool Eulrlega::HasProp(std::string_view word) {
    return LastSound(word) != Ending::Vowel;
}

std::string Eulrlega::ProcessFormat(std::string_view str, std::string_view target, const Pair& eulrl,
                                    std::span<const FormatArg> values) {
    std::string marker = Prefixed('.', target);
    size_t i = str.find(marker);
    if (i == std::string_view::npos || i <= 1) return std::string(str);

    // Leftwards to the placeholder's "{", keeping the leftmost "}" met on the way.
    size_t a = std::string_view::npos, b = std::string_view::npos;
    for (size_t k = i + 1; k-- > 0;) {
        if (str[k] == '}')
            b = k;
        else if (str[k] == '{') {
            a = k;
            break;
        }
    }
    if (a == std::string_view::npos || b == std::string_view::npos) return std::string(str);

    std::string_view number = str.substr(a + 1, b - a - 1);
    int n = 0;
    auto r = std::from_chars(number.data(), number.data() + number.size(), n);
    if (number.empty() || r.ec != std::errc() || r.ptr != number.data() + number.size()) n = 0;
    if (n < 0 || n >= static_cast<int>(values.size())) return std::string(str);
    const auto* word = std::get_if<std::string>(&values[n]);
    if (!word) return std::string(str);

    // After a final ㄹ the 으로 particles drop their 으 (칼로, 하늘로부터), as after a vowel.
    Ending ending = LastSound(*word);
    bool rieulTakesVowelForm = eulrl.consonant.starts_with("으로");
    bool consonant = ending == Ending::Consonant || (ending == Ending::Rieul && !rieulTakesVowelForm);
    std::string_view form = consonant ? eulrl.consonant : eulrl.vowel;
    std::string out(str);
    out[i] = '*';
    out.replace(i + 1, target.size(), form);
    return out;
}

std::string Eulrlega::FormatK(std::string_view str, std::span<const FormatArg> values) {
    std::string s(str);
    for (const Pair& pair : Formats) {
        std::string consonantMarker = Prefixed('.', pair.consonant);
        std::string vowelMarker = Prefixed('.', pair.vowel);
        auto marked = [&] {
            return s.find(consonantMarker) != std::string::npos || s.find(vowelMarker) != std::string::npos;
        };
        if (!marked()) continue;
        for (int pass = 0; pass < kMaxPasses && marked(); ++pass) {
            std::string next = ProcessFormat(s, pair.consonant, pair, values);
            next = ProcessFormat(next, pair.vowel, pair, values);
            // Nothing fixed: the remaining markers can't be, so stop at once.
            if (next == s) break;
            s = std::move(next);
        }
        ReplaceAll(s, Prefixed('*', pair.consonant), pair.consonant);
        ReplaceAll(s, Prefixed('*', pair.vowel), pair.vowel);
    }
    return TextFormat::Format(s, values);
}
