#pragma once
// The one text layout of the engine: colour markup, line feeds, line breaking and measuring.
// Both back ends draw what it returns (the window with the real faces, headless with fixed
// metrics), so a label measures the same wherever it is drawn for the same font metrics.
//
// Markup: "[RRGGBB]" starts a colour, "[-]" returns to the colour before it; tags nest. Any other
// text in brackets is shown as written.
// Breaking: the opportunities of the Unicode line breaking rules with the strict Japanese ones
// (ICU), so no line starts with a closing mark or small kana nor ends with an opening mark. Latin
// and Korean break at spaces (U+3000 counts as one), after hyphens and at punctuation
// ("회복합니다 | (최대 20%)"); Japanese breaks between phrases (ICU's phrase rules:
// "ダメージを | 与える。"). A word or phrase wider than the line is broken between syllables,
// letters or characters (after a joining mark such as "/" when one is on the line). A coloured
// keyword inside a sentence is never split between two of its characters unless it is wider
// than the line. The layout fits each line to the width with the last opportunity that fits;
// when a line has none, closing marks hang past the width rather than start a line. A
// paragraph's last line of three characters or fewer takes the nearest word or phrase from the
// line before when it still fits and that line keeps more than three.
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
    // Lines and runs a shorter text left over, kept with their buffers for the next longer one:
    // a label that shows texts in turn stops allocating once it has laid out the longest.
    std::vector<TextLine> spareLines;
    std::vector<TextRun> spareRuns;
    // Lines and runs are otherwise refilled where they are, so a text shown after others may
    // find its longer run where a shorter one lay. With even room, every line and run kept has the
    // room of the most any text laid out here has needed (bytes in a run, runs on a line, lines
    // and runs made): texts laid out before come back in any order without allocating, for the
    // cost of that room in every run (a pooled pop-up showing one term, then another).
    bool evenRoom = false;
    size_t runRoom = 0, lineRoom = 0, linesMade = 0, runsMade = 0;
};

void LayoutText(std::string_view text, const TextLayoutOptions& options, TextLayout& out);

// The text without markup tags (what a player reads).
std::string StripMarkup(std::string_view text);

namespace text {
// Marks that may not start a line ("。", "」", "）", "ッ", "ー", "…", "%", "‐", ...) and that may not
// end one ("「", "（", "〖", "“", ...), by their Unicode line break class.
bool IsClosingMark(char32_t cp);
bool IsOpeningMark(char32_t cp);
} // namespace text

} // namespace engine
