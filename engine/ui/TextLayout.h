#pragma once
// The one text layout of the engine: colour markup, line feeds, line breaking and measuring.
// Both back ends draw what it returns (the window with the real faces, headless with fixed
// metrics), so a label measures the same wherever it is drawn for the same font metrics.
//
// Markup: "[RRGGBB]" starts a colour, "[-]" returns to the colour before it; tags nest. Any other
// text in brackets is shown as written.
// Breaking: Latin and Korean at spaces; a word longer than the width is broken between letters
// (Korean between syllables); Japanese (kana, kanji, full-width marks) between any two characters.
// No line starts with a closing mark ("。", "、", "」", "）", "！", "？", ...) nor ends with an
// opening one ("「", "（", ...).
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Font;

struct TextRun {
    std::string text; // UTF-8, one colour
    Color color;
    float x = 0; // from the start of its line, in pixels
    float width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0; // without trailing spaces
};

struct TextLayoutOptions {
    const Font* font = nullptr;
    float fontSize = 20;
    float maxWidth = 0; // 0: no wrapping, only line feeds break
    Color baseColor = Color::White();
};

struct TextLayout {
    std::vector<TextLine> lines;
    Vec2 size; // widest line x (line count x line height)
    float lineHeight = 0;
};

void LayoutText(std::string_view text, const TextLayoutOptions& options, TextLayout& out);

// The text without markup tags (what a player reads).
std::string StripMarkup(std::string_view text);

namespace text {
bool IsClosingMark(char32_t cp);
bool IsOpeningMark(char32_t cp);
// Characters between which a line may break without a space (Japanese and CJK marks).
bool BreaksAnywhere(char32_t cp);
} // namespace text

} // namespace engine
