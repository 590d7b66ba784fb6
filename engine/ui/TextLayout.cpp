#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/core/Utf8.h"
#include "engine/render/Font.h"

namespace engine {
namespace text {

bool IsClosingMark(char32_t cp) {
    switch (cp) {
    case U'。':
    case U'、':
    case U'」':
    case U'』':
    case U'）':
    case U'！':
    case U'？':
    case U'，':
    case U'．':
    case U'：':
    case U'；':
    case U'】':
    case U'〕':
    case U'〉':
    case U'》':
    case U'］':
    case U'｝':
    case U'・':
    case U'ー':
    case U'々':
    case U'〜':
    case U'ゝ':
    case U'ゞ':
    case U'ヽ':
    case U'ヾ':
    case U'…':
    case U'‥':
    case U'’':
    case U'”':
    case U'ぁ':
    case U'ぃ':
    case U'ぅ':
    case U'ぇ':
    case U'ぉ':
    case U'っ':
    case U'ゃ':
    case U'ゅ':
    case U'ょ':
    case U'ゎ':
    case U'ァ':
    case U'ィ':
    case U'ゥ':
    case U'ェ':
    case U'ォ':
    case U'ッ':
    case U'ャ':
    case U'ュ':
    case U'ョ':
    case U'ヮ':
    case U'ヵ':
    case U'ヶ':
    case U'.':
    case U',':
    case U'!':
    case U'?':
    case U';':
    case U':':
    case U')':
    case U']':
    case U'}':
    case U'%':
        return true;
    default:
        return false;
    }
}

bool IsOpeningMark(char32_t cp) {
    switch (cp) {
    case U'「':
    case U'『':
    case U'（':
    case U'【':
    case U'〔':
    case U'〈':
    case U'《':
    case U'［':
    case U'｛':
    case U'“':
    case U'‘':
    case U'(':
    case U'[':
    case U'{':
        return true;
    default:
        return false;
    }
}

bool BreaksAnywhere(char32_t cp) {
    return (cp >= 0x3000 && cp <= 0x30FF) || // CJK marks, hiragana, katakana
           (cp >= 0x31F0 && cp <= 0x31FF) || // katakana extensions
           (cp >= 0x3400 && cp <= 0x4DBF) || // CJK extension A
           (cp >= 0x4E00 && cp <= 0x9FFF) || // CJK ideographs
           (cp >= 0xF900 && cp <= 0xFAFF) || // compatibility ideographs
           (cp >= 0xFF00 && cp <= 0xFFEF);   // full-width and half-width forms
}

} // namespace text

namespace {

struct Glyph {
    char32_t cp;
    uint32_t byteStart, byteEnd;
    uint16_t color; // index into the colour table
    float advance;
};

bool IsSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t';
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

void ParseGlyphs(std::string_view text, const TextLayoutOptions& o, std::vector<Glyph>& glyphs,
                 std::vector<Color>& colors) {
    colors.assign(1, o.baseColor);
    std::vector<uint16_t> stack{0};
    size_t i = 0;
    while (i < text.size()) {
        Color c;
        size_t len = 0;
        Tag tag = ReadTag(text, i, c, len);
        if (tag == Tag::Push) {
            colors.push_back(Color(c.r, c.g, c.b, o.baseColor.a));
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
        glyphs.push_back({cp, static_cast<uint32_t>(start), static_cast<uint32_t>(i), stack.back(), adv});
    }
}

bool CanBreakBefore(const std::vector<Glyph>& g, size_t i) {
    char32_t prev = g[i - 1].cp, cur = g[i].cp;
    if (text::IsClosingMark(cur) || text::IsOpeningMark(prev) || IsSpace(cur)) return false;
    if (IsSpace(prev)) return true;
    return text::BreaksAnywhere(prev) || text::BreaksAnywhere(cur);
}

// Where to break when no break opportunity fits: before `i`, moved back so that the new line
// does not start with a closing mark and this one does not end with an opening mark. When no
// such place is left the mark stays on this line past the width.
size_t ForcedBreak(const std::vector<Glyph>& g, size_t lineStart, size_t i) {
    size_t b = i;
    while (b > lineStart + 1 && (text::IsClosingMark(g[b].cp) || text::IsOpeningMark(g[b - 1].cp)))
        --b;
    if (text::IsClosingMark(g[b].cp)) {
        b = i;
        while (b < g.size() && text::IsClosingMark(g[b].cp))
            ++b;
    }
    return b;
}

void EmitLine(std::string_view text, const std::vector<Glyph>& g, const std::vector<Color>& colors,
              size_t begin, size_t end, TextLayout& out) {
    while (end > begin && IsSpace(g[end - 1].cp))
        --end;
    TextLine& line = out.lines.emplace_back();
    float pen = 0;
    for (size_t k = begin; k < end; ++k) {
        const Glyph& gl = g[k];
        if (line.runs.empty() || line.runs.back().color != colors[gl.color]) {
            TextRun& run = line.runs.emplace_back();
            run.color = colors[gl.color];
            run.x = pen;
        }
        TextRun& run = line.runs.back();
        run.text.append(text.substr(gl.byteStart, gl.byteEnd - gl.byteStart));
        run.width += gl.advance;
        pen += gl.advance;
    }
    line.width = pen;
}

} // namespace

void LayoutText(std::string_view text, const TextLayoutOptions& o, TextLayout& out) {
    out.lines.clear();
    out.size = {};
    out.lineHeight = o.font ? o.font->LineHeight(o.fontSize) : o.fontSize;
    if (text.empty()) return;

    std::vector<Glyph> g;
    std::vector<Color> colors;
    g.reserve(text.size());
    ParseGlyphs(text, o, g, colors);

    size_t lineStart = 0;
    size_t lastBreak = 0; // 0: none on this line yet
    float pen = 0;
    size_t i = 0;
    while (i <= g.size()) {
        if (i == g.size()) {
            EmitLine(text, g, colors, lineStart, i, out);
            break;
        }
        if (g[i].cp == U'\n') {
            EmitLine(text, g, colors, lineStart, i, out);
            lineStart = ++i;
            lastBreak = 0;
            pen = 0;
            continue;
        }
        if (i > lineStart && CanBreakBefore(g, i)) lastBreak = i;
        pen += g[i].advance;
        if (o.maxWidth > 0 && i > lineStart && !IsSpace(g[i].cp) && pen > o.maxWidth + 0.001f) {
            size_t b = lastBreak > lineStart ? lastBreak : ForcedBreak(g, lineStart, i);
            if (b >= g.size()) {
                EmitLine(text, g, colors, lineStart, g.size(), out);
                break;
            }
            EmitLine(text, g, colors, lineStart, b, out);
            while (b < g.size() && IsSpace(g[b].cp))
                ++b;
            // Marks hung past the width up to a line feed: that feed ends the line just made
            // (and, last in the text, leaves the empty line that any final feed leaves).
            bool fed = b < g.size() && g[b].cp == U'\n';
            if (fed) ++b;
            lineStart = i = b;
            lastBreak = 0;
            pen = 0;
            if (i == g.size() && !fed) break;
            continue;
        }
        ++i;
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
