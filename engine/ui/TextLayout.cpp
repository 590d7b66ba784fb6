#include "engine/ui/TextLayout.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/render/Font.h"

namespace engine {
namespace text {

namespace {

ULineBreak BreakClass(char32_t cp) {
    return static_cast<ULineBreak>(u_getIntPropertyValue(static_cast<UChar32>(cp), UCHAR_LINE_BREAK));
}

} // namespace

bool IsClosingMark(char32_t cp) {
    switch (BreakClass(cp)) {
    case U_LB_CLOSE_PUNCTUATION:            // 」 ） 〗 ｣ 、 ､ 。 ｡
    case U_LB_CLOSE_PARENTHESIS:            // ) ]
    case U_LB_EXCLAMATION:                  // ! ? ！ ？
    case U_LB_INFIX_NUMERIC:                // . , : ;
    case U_LB_NONSTARTER:                   // ・ 々 ゝ 〻 ゛ ‼ ⁉ ヽ
    case U_LB_CONDITIONAL_JAPANESE_STARTER: // small kana ぁ ッ ㇰ ｧ, ー ｰ
    case U_LB_INSEPARABLE:                  // … ‥
    case U_LB_POSTFIX_NUMERIC:              // % ％
        return true;
    case U_LB_BREAK_AFTER: // hyphens ‐ –, but not the spaces of the class
        return u_charType(static_cast<UChar32>(cp)) != U_SPACE_SEPARATOR && cp != U'\t';
    case U_LB_QUOTATION: // ’ ” »
        return u_charType(static_cast<UChar32>(cp)) == U_FINAL_PUNCTUATION;
    default:
        return false;
    }
}

bool IsOpeningMark(char32_t cp) {
    switch (BreakClass(cp)) {
    case U_LB_OPEN_PUNCTUATION: // 「 （ 〖 〝 ｟ ｢ ( [
        return true;
    case U_LB_QUOTATION: // ‘ “ «
        return u_charType(static_cast<UChar32>(cp)) == U_INITIAL_PUNCTUATION;
    default:
        return false;
    }
}

} // namespace text

namespace {

struct Glyph {
    char32_t cp;
    uint32_t byteStart, byteEnd;
    uint16_t color; // index into the colour table: each colour tag's span has its own
    bool canBreak;  // a break before this glyph is allowed and wanted
    bool mayBreak;  // allowed, only for a run wider than the line (a word, a Japanese phrase)
    float advance;
};

bool IsSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == U'\u3000';
}

// A paragraph's last line of this many characters or fewer reads as left over.
constexpr size_t kShortLastLine = 3;

// Letters and digits of words that break only at spaces (Latin, Korean), and the marks that
// join such words ("and/or").
bool IsWordPart(ULineBreak c) {
    switch (c) {
    case U_LB_ALPHABETIC:
    case U_LB_AMBIGUOUS:
    case U_LB_HEBREW_LETTER:
    case U_LB_NUMERIC:
    case U_LB_H2:
    case U_LB_H3:
    case U_LB_JL:
    case U_LB_JV:
    case U_LB_JT:
        return true;
    default:
        return false;
    }
}

// Kana and kanji, with the marks that belong to them (々, ー, small kana): the letters of
// Japanese text, which breaks by phrase.
bool IsJapaneseLetter(char32_t cp) {
    if (cp < 0x3005 || (cp >= 0xAC00 && cp <= 0xD7AF)) return false; // Latin, Hangul syllables
    return (cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x31F0 && cp <= 0x31FF) ||
           (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF66 && cp <= 0xFF9F) || (cp >= 0x3005 && cp <= 0x3007);
}

// The line break iterators, made once per thread (making one loads its rules, which costs far
// more than a layout): the strict Japanese rules for every text, and the same rules by phrase
// for text with Japanese letters (made at its first such text: it loads a dictionary). Then the
// buffers a layout reuses: the glyphs, the colour spans and the UTF-16 copy of the text that the
// iterators read.
struct Scratch {
    std::unique_ptr<icu::BreakIterator> iterator;
    std::unique_ptr<icu::BreakIterator> phrases;
    bool phrasesTried = false;
    UText utext = UTEXT_INITIALIZER;
    std::vector<UChar> units;
    std::vector<Glyph> glyphs;
    std::vector<Color> colors;     // per span; span 0 is the base colour
    std::vector<uint16_t> parents; // per span: the span it was opened in
    std::vector<uint8_t> leaves;   // per span: no span was opened inside it
    std::vector<uint8_t> atPhrase; // per glyph: a phrase starts here
    std::vector<uint8_t> mixed;    // per glyph: its paragraph shows more than one span
    std::vector<uint16_t> colorStack;

    Scratch() {
        UErrorCode status = U_ZERO_ERROR;
        iterator.reset(icu::BreakIterator::createLineInstance(icu::Locale("ja@lb=strict"), status));
        if (U_FAILURE(status)) {
            Log::Error(std::string("Text layout: no line break rules (") + u_errorName(status) +
                       "), lines break at spaces only");
            iterator.reset();
        }
    }
    ~Scratch() {
        iterator.reset();
        phrases.reset();
        utext_close(&utext);
    }
    icu::BreakIterator* Phrases() {
        if (!phrasesTried) {
            phrasesTried = true;
            UErrorCode status = U_ZERO_ERROR;
            phrases.reset(
                icu::BreakIterator::createLineInstance(icu::Locale("ja@lb=strict;lw=phrase"), status));
            if (U_FAILURE(status)) {
                Log::Error(std::string("Text layout: no Japanese phrase rules (") + u_errorName(status) +
                           "), Japanese breaks between characters");
                phrases.reset();
            }
        }
        return phrases.get();
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    static Scratch& ForThisThread() {
        thread_local Scratch scratch;
        return scratch;
    }
};

// Walks an iterator over the text in `scratch.utext`, calling mark(glyph) for each glyph a break
// may come before.
template <class Mark> void EachBreak(icu::BreakIterator& it, const std::vector<Glyph>& g, Mark mark) {
    size_t glyph = 0;
    int32_t unit = 0; // UTF-16 offset of `glyph`
    for (int32_t at = it.next(); at != icu::BreakIterator::DONE; at = it.next()) {
        while (glyph < g.size() && unit < at)
            unit += U16_LENGTH(g[glyph++].cp);
        if (glyph >= g.size()) break;
        if (unit == at) mark(glyph);
    }
}

// A span of a colour other than the one around it, holding no other span and only part of its
// paragraph: a coloured keyword, name or number inside a sentence.
bool IsKeywordSpan(const Scratch& s, uint16_t span) {
    return span != 0 && s.leaves[span] && s.colors[span] != s.colors[s.parents[span]];
}

// Marks where lines may break. The opportunities are the iterator's; inside Latin and Korean
// words (between two letters, syllables or digits, or after a joining mark such as "/") they are
// kept only for words wider than the line, so those scripts break at spaces, hyphens and
// punctuation ("회복합니다 | (최대 20%)"); next to Japanese letters they are kept only between
// phrases ("ダメージを | 与える。"), and between characters for a phrase wider than the line. A
// break between two characters of a coloured keyword is kept only for a keyword wider than the
// line; a break at a space inside one (a name of two words) stays.
void MarkBreaks(Scratch& scratch) {
    std::vector<Glyph>& g = scratch.glyphs;
    if (g.empty()) return;
    if (!scratch.iterator) {
        for (size_t i = 1; i < g.size(); ++i)
            g[i].canBreak = g[i].mayBreak = IsSpace(g[i - 1].cp) && !IsSpace(g[i].cp);
        return;
    }
    std::vector<UChar>& u = scratch.units;
    u.clear();
    bool japanese = false;
    for (const Glyph& gl : g) {
        japanese = japanese || IsJapaneseLetter(gl.cp);
        if (gl.cp <= 0xFFFF) {
            u.push_back(static_cast<UChar>(gl.cp));
        } else {
            u.push_back(U16_LEAD(gl.cp));
            u.push_back(U16_TRAIL(gl.cp));
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    utext_openUChars(&scratch.utext, u.data(), static_cast<int64_t>(u.size()), &status);
    scratch.iterator->setText(&scratch.utext, status);
    if (U_FAILURE(status)) return; // no breaks but line feeds and forced ones
    EachBreak(*scratch.iterator, g, [&g](size_t i) { g[i].mayBreak = true; });
    std::vector<uint8_t>& atPhrase = scratch.atPhrase;
    icu::BreakIterator* phrases = japanese ? scratch.Phrases() : nullptr;
    if (phrases) {
        atPhrase.assign(g.size(), 0);
        phrases->setText(&scratch.utext, status);
        if (U_FAILURE(status)) return;
        EachBreak(*phrases, g, [&atPhrase](size_t i) { atPhrase[i] = 1; });
    }
    // Per glyph: its paragraph shows more than one span, so its keywords stand apart from it.
    std::vector<uint8_t>& mixed = scratch.mixed;
    mixed.assign(g.size(), 0);
    for (size_t from = 0; scratch.colors.size() > 1 && from < g.size();) {
        size_t to = from;
        int first = -1;
        bool many = false;
        for (; to < g.size() && g[to].cp != U'\n'; ++to) {
            if (IsSpace(g[to].cp)) continue;
            if (first < 0) first = g[to].color;
            many = many || g[to].color != first;
        }
        std::fill(mixed.begin() + static_cast<std::ptrdiff_t>(from),
                  mixed.begin() + static_cast<std::ptrdiff_t>(to), many ? 1 : 0);
        from = to + 1;
    }
    ULineBreak prev = text::BreakClass(g[0].cp);
    for (size_t i = 1; i < g.size(); ++i) {
        ULineBreak cur = text::BreakClass(g[i].cp);
        bool insideWord = IsWordPart(cur) && (IsWordPart(prev) || prev == U_LB_BREAK_SYMBOLS);
        auto between = [&] { return !IsSpace(g[i - 1].cp) && !IsSpace(g[i].cp); };
        bool insidePhrase = phrases && !atPhrase[i] &&
                            (IsJapaneseLetter(g[i - 1].cp) || IsJapaneseLetter(g[i].cp)) && between();
        bool insideKeyword =
            g[i - 1].color == g[i].color && mixed[i] && IsKeywordSpan(scratch, g[i].color) && between();
        g[i].canBreak = g[i].mayBreak && !insideWord && !insidePhrase && !insideKeyword;
        prev = cur;
    }
}

// "[RRGGBB]" at i: its colour and length; "[-]": pop.
enum class Tag { None, Push, Pop };
Tag ReadTag(std::string_view s, size_t i, Color& color, size_t& length) {
    if (s[i] != '[') return Tag::None;
    if (s.substr(i, 3) == "[-]") {
        length = 3;
        return Tag::Pop;
    }
    if (i + 8 <= s.size() && s[i + 7] == ']') {
        if (auto c = Color::FromHex(s.substr(i + 1, 6))) {
            color = *c;
            length = 8;
            return Tag::Push;
        }
    }
    return Tag::None;
}

void ParseGlyphs(std::string_view text, const TextLayoutOptions& o, Scratch& scratch) {
    std::vector<Glyph>& glyphs = scratch.glyphs;
    std::vector<Color>& colors = scratch.colors;
    std::vector<uint16_t>& stack = scratch.colorStack;
    glyphs.clear();
    colors.assign(1, o.baseColor);
    scratch.parents.assign(1, 0);
    scratch.leaves.assign(1, 0);
    stack.assign(1, 0);
    size_t i = 0;
    while (i < text.size()) {
        Color c;
        size_t len = 0;
        Tag tag = ReadTag(text, i, c, len);
        if (tag == Tag::Push) {
            colors.push_back(Color(c.r, c.g, c.b, o.baseColor.a));
            scratch.parents.push_back(stack.back());
            scratch.leaves[stack.back()] = 0;
            scratch.leaves.push_back(1);
            stack.push_back(static_cast<uint16_t>(colors.size() - 1));
            i += len;
            continue;
        }
        if (tag == Tag::Pop) {
            if (stack.size() > 1) stack.pop_back();
            i += len;
            continue;
        }
        size_t start = i;
        char32_t cp = utf8::Decode(text, i);
        if (cp == U'\r') continue;
        float adv = (cp == U'\n' || !o.font) ? 0.0f : o.font->Advance(cp, o.fontSize);
        glyphs.push_back(
            {cp, static_cast<uint32_t>(start), static_cast<uint32_t>(i), stack.back(), false, false, adv});
    }
}

// Where to break a line that has no break opportunity before `i`, the first glyph past the width:
// moved back so that the new line does not start with a closing mark and this one does not end
// with an opening one. When no such place is left on the line, the closing marks from `i` hang
// past the width, and an opening mark stays with what follows it.
size_t ForcedBreak(const std::vector<Glyph>& g, size_t lineStart, size_t i) {
    auto bad = [&](size_t b) { return text::IsClosingMark(g[b].cp) || text::IsOpeningMark(g[b - 1].cp); };
    size_t b = i;
    while (b > lineStart + 1 && bad(b))
        --b;
    if (!bad(b)) return b;
    b = i;
    while (b < g.size() && g[b].cp != U'\n' && bad(b))
        ++b;
    return b;
}

// Room in a spare list for all `made` (grown as a list grows by itself).
template <class T> void KeepRoom(std::vector<T>& spares, size_t made) {
    if (spares.capacity() < made) spares.reserve(std::max(made, 2 * spares.capacity()));
}

// A line past the last one, from the spares when there are some; a new one with the room every
// line has, and room among the spares for every line made.
TextLine& AddLine(TextLayout& out) {
    if (out.spareLines.empty()) {
        if (out.evenRoom) KeepRoom(out.spareLines, ++out.linesMade);
        TextLine& line = out.lines.emplace_back();
        line.runs.reserve(out.lineRoom);
        return line;
    }
    out.lines.push_back(std::move(out.spareLines.back()));
    out.spareLines.pop_back();
    return out.lines.back();
}

// The same for a run of `line`.
TextRun& AddRun(TextLayout& out, TextLine& line) {
    if (out.spareRuns.empty()) {
        if (out.evenRoom) KeepRoom(out.spareRuns, ++out.runsMade);
        TextRun& run = line.runs.emplace_back();
        run.text.reserve(out.runRoom);
        return run;
    }
    line.runs.push_back(std::move(out.spareRuns.back()));
    out.spareRuns.pop_back();
    return line.runs.back();
}

// Every line and run kept (in use or spare) given the room the layout's longest needs.
void GrowRoom(TextLayout& out, size_t lineRoom, size_t runRoom) {
    const bool runs = runRoom > out.runRoom;
    out.lineRoom = std::max(out.lineRoom, lineRoom);
    out.runRoom = std::max(out.runRoom, runRoom);
    auto reserveRuns = [&out](std::vector<TextRun>& list) {
        for (TextRun& run : list)
            run.text.reserve(out.runRoom);
    };
    for (auto* lines : {&out.lines, &out.spareLines}) {
        for (TextLine& line : *lines) {
            line.runs.reserve(out.lineRoom);
            if (runs) reserveRuns(line.runs);
        }
    }
    if (runs) reserveRuns(out.spareRuns);
}

// Lines past `used` go to the spares; with even room their runs go to the spare runs (any line
// may take them).
void KeepLines(TextLayout& out, size_t used) {
    while (out.lines.size() > used) {
        std::vector<TextRun>& runs = out.lines.back().runs;
        while (out.evenRoom && !runs.empty()) {
            out.spareRuns.push_back(std::move(runs.back()));
            runs.pop_back();
        }
        out.spareLines.push_back(std::move(out.lines.back()));
        out.lines.pop_back();
    }
}

// Lines and runs of the layout's last text are filled again where they are (with even room they
// are taken back from the spares, in order), so that laying out a label's new text (an HP count,
// a damage number) reuses their buffers; `used` counts the lines filled so far, and the caller
// keeps any left over as spares.
void EmitLine(std::string_view text, const std::vector<Glyph>& g, const std::vector<Color>& colors,
              size_t begin, size_t end, TextLayout& out, size_t& used) {
    while (end > begin && IsSpace(g[end - 1].cp))
        --end;
    TextLine& line = used < out.lines.size() ? out.lines[used] : AddLine(out);
    ++used;
    size_t runs = 0;
    float pen = 0;
    for (size_t k = begin; k < end; ++k) {
        const Glyph& gl = g[k];
        if (runs == 0 || line.runs[runs - 1].color != colors[gl.color]) {
            TextRun& run = runs < line.runs.size() ? line.runs[runs] : AddRun(out, line);
            ++runs;
            run.text.clear();
            run.color = colors[gl.color];
            run.x = pen;
            run.width = 0;
        }
        TextRun& run = line.runs[runs - 1];
        run.text.append(text.substr(gl.byteStart, gl.byteEnd - gl.byteStart));
        run.width += gl.advance;
        pen += gl.advance;
    }
    while (line.runs.size() > runs) {
        out.spareRuns.push_back(std::move(line.runs.back()));
        line.runs.pop_back();
    }
    line.width = pen;
}

} // namespace

void LayoutText(std::string_view text, const TextLayoutOptions& o, TextLayout& out) {
    out.size = {};
    out.lineHeight = o.font ? o.font->LineHeight(o.fontSize) : o.fontSize;
    // With even room every line and run of the last text goes to the spares first, so that any
    // line of this one may take any of them (the same text takes them back in the same places).
    if (out.evenRoom || text.empty()) KeepLines(out, 0);
    if (text.empty()) return;
    size_t used = 0;

    Scratch& scratch = Scratch::ForThisThread();
    ParseGlyphs(text, o, scratch);
    // Break opportunities matter only when some line can be wider than the width.
    float total = 0;
    for (const Glyph& gl : scratch.glyphs)
        total += gl.advance;
    if (o.maxWidth > 0 && total > o.maxWidth + 0.001f) MarkBreaks(scratch);
    const std::vector<Glyph>& g = scratch.glyphs;
    const std::vector<Color>& colors = scratch.colors;

    size_t lineStart = 0;
    size_t lastBreak = 0;  // 0: none on this line yet
    size_t lastInWord = 0; // the same inside a word, for words wider than the line
    size_t lastAtMark = 0; // the same right after a joining mark ("예/ | 아니요"), preferred in a word
    size_t wrappedFrom = g.size(); // start of the line before this one when a width break ended it
    float pen = 0;
    size_t i = 0;
    // The last line of a paragraph, from lineStart to end: when it holds three characters or fewer
    // and the line before it was broken for the width, that line breaks earlier, at the nearest
    // wanted break that leaves the last line more than three, if what follows still fits one line
    // and the line before keeps more than three ("…を2付与" | "する。" becomes "…を" |
    // "2付与する。").
    auto endParagraph = [&](size_t end) {
        EmitLine(text, g, colors, lineStart, end, out, used);
        if (wrappedFrom >= lineStart) return;
        size_t moved = 0;
        for (size_t k = lineStart; k < end; ++k)
            moved += IsSpace(g[k].cp) ? 0 : 1;
        if (moved > kShortLastLine) return;
        float tail = 0;
        for (size_t k = lineStart; k < end; ++k)
            tail += g[k].advance;
        for (size_t k = lineStart; k-- > wrappedFrom + 1;) {
            tail += g[k].advance;
            moved += IsSpace(g[k].cp) ? 0 : 1;
            if (tail - (IsSpace(g[k].cp) ? g[k].advance : 0) > o.maxWidth + 0.001f) return;
            if (!g[k].canBreak || IsSpace(g[k].cp) || moved <= kShortLastLine) continue;
            size_t kept = 0;
            for (size_t h = wrappedFrom; h < k; ++h)
                kept += IsSpace(g[h].cp) ? 0 : 1;
            if (kept <= kShortLastLine) return;
            used -= 2;
            EmitLine(text, g, colors, wrappedFrom, k, out, used);
            EmitLine(text, g, colors, k, end, out, used);
            return;
        }
    };
    while (i <= g.size()) {
        if (i == g.size()) {
            endParagraph(i);
            break;
        }
        if (g[i].cp == U'\n') {
            endParagraph(i);
            lineStart = ++i;
            lastBreak = lastInWord = lastAtMark = 0;
            wrappedFrom = g.size();
            pen = 0;
            continue;
        }
        if (i > lineStart && g[i].canBreak) lastBreak = i;
        if (i > lineStart && g[i].mayBreak) {
            lastInWord = i;
            if (text::BreakClass(g[i - 1].cp) == U_LB_BREAK_SYMBOLS) lastAtMark = i;
        }
        pen += g[i].advance;
        if (o.maxWidth > 0 && i > lineStart && !IsSpace(g[i].cp) && pen > o.maxWidth + 0.001f) {
            size_t b = lastBreak > lineStart    ? lastBreak
                       : lastAtMark > lineStart ? lastAtMark
                       : lastInWord > lineStart ? lastInWord
                                                : ForcedBreak(g, lineStart, i);
            if (b >= g.size()) {
                EmitLine(text, g, colors, lineStart, g.size(), out, used);
                break;
            }
            EmitLine(text, g, colors, lineStart, b, out, used);
            wrappedFrom = lineStart;
            while (b < g.size() && IsSpace(g[b].cp))
                ++b;
            // Marks hung past the width up to a line feed: that feed ends the line just made
            // (and, last in the text, leaves the empty line that any final feed leaves).
            bool fed = b < g.size() && g[b].cp == U'\n';
            if (fed) ++b;
            if (fed) wrappedFrom = g.size();
            lineStart = i = b;
            lastBreak = lastInWord = lastAtMark = 0;
            pen = 0;
            if (i == g.size() && !fed) break;
            continue;
        }
        ++i;
    }

    KeepLines(out, used);
    if (out.evenRoom) {
        size_t lineRoom = 0, runRoom = 0;
        for (const TextLine& l : out.lines) {
            lineRoom = std::max(lineRoom, l.runs.size());
            for (const TextRun& run : l.runs)
                runRoom = std::max(runRoom, run.text.size());
        }
        if (lineRoom > out.lineRoom || runRoom > out.runRoom) GrowRoom(out, lineRoom, runRoom);
    }
    float widest = 0;
    for (const TextLine& l : out.lines)
        widest = std::max(widest, l.width);
    out.size = {widest, out.lineHeight * static_cast<float>(out.lines.size())};
}

std::string StripMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        Color c;
        size_t len = 0;
        if (ReadTag(text, i, c, len) != Tag::None) {
            i += len;
            continue;
        }
        out += text[i++];
    }
    return out;
}

} // namespace engine
