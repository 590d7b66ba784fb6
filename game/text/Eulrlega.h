#pragma once
// Korean particles that follow a placeholder: in "{0}.을" the dot marks the particle, which is
// turned into the form that fits the last syllable of argument 0 (을 after a final consonant,
// 를 after a vowel; 로 after a vowel or a final ㄹ) before the template is filled.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "game/text/TextFormat.h"

class Eulrlega {
public:
    struct Pair {
        std::string_view consonant; // after a final consonant
        std::string_view vowel;     // after a vowel
    };
    // Longer particles stand before the shorter ones that begin them.
    static constexpr std::array<Pair, 15> Formats = {{
        {"이시여", "시여"},
        {"으로부터", "로부터"},
        {"이나마", "나마"},
        {"이야말로", "야말로"},
        {"이든지", "든지"},
        {"이여", "여"},
        {"이랑", "랑"},
        {"이라", "라"},
        {"이란", "란"},
        {"을", "를"},
        {"이", "가"},
        {"은", "는"},
        {"과", "와"},
        {"으로", "로"},
        {"아", "야"},
    }};

    // How the word's last syllable ends when read aloud. A single final ㄹ is told apart because
    // the 으로 particles take their after-a-vowel form after it. Digits are judged by the
    // number's reading (2를, 10을, 1로); other characters before the Hangul syllables (Latin
    // letters, marks) count as a final consonant.
    enum class Ending { Vowel, Rieul, Consonant };
    static Ending LastSound(std::string_view word);

    static std::string FormatK(std::string_view str, std::span<const FormatArg> values);
    // Whether the word ends in a final consonant (ㄹ included).
    static bool HasProp(std::string_view word);
    // Fixes the first marker of one particle form; returns the text unchanged when it can't.
    static std::string ProcessFormat(std::string_view str, std::string_view target, const Pair& eulrl,
                                     std::span<const FormatArg> values);
};
