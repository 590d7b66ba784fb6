#include "engine/render/TtfFont.h"

#include <SDL_ttf.h>

#include "engine/render/FontLibrary.h"

namespace engine {
namespace {

// Large enough that whole-pixel advances at this size are exact to well under a pixel at UI sizes.
constexpr int kReferenceSize = 256;
constexpr size_t kMaxOpenSizes = 12;

void EnsureTtf() {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        throw FontError(std::string("SDL_ttf could not start: ") + TTF_GetError());
    }
}

TTF_Font* OpenFace(const std::string& file, int size, int index) {
    TTF_Font* f = TTF_OpenFontIndex(file.c_str(), size, index);
    if (!f) return nullptr;
    // Kerning and hinting would make a drawn line differ from the measured one.
    TTF_SetFontKerning(f, 0);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT_SUBPIXEL);
    return f;
}

const TtfFont* TryFace(std::string_view family) {
    try {
        return &FontLibrary::Face(family);
    } catch (const FontError&) {
        return nullptr;
    }
}

} // namespace

TtfFont::TtfFont(std::string name, std::string file, int faceIndex)
    : name_(std::move(name)), file_(std::move(file)), faceIndex_(faceIndex) {
    EnsureTtf();
    reference_ = OpenFace(file_, kReferenceSize, faceIndex_);
    if (!reference_) {
        throw FontError("font \"" + name_ + "\" could not be opened from " + file_ + " (face " +
                        std::to_string(faceIndex_) + "): " + TTF_GetError());
    }
    lineHeightEm_ = static_cast<float>(TTF_FontLineSkip(reference_)) / kReferenceSize;
    ascentEm_ = static_cast<float>(TTF_FontAscent(reference_)) / kReferenceSize;
}

TtfFont::~TtfFont() {
    for (auto& [size, face] : sized_)
        TTF_CloseFont(face);
    if (reference_) TTF_CloseFont(reference_);
}

float TtfFont::Advance(char32_t cp, float size) const {
    if (cp == U'\n' || cp == U'\r') return 0;
    // A glyph this face lacks is drawn from a fallback face, so it is measured there too; otherwise a
    // Hangul syllable inside a Latin label would be spaced by the Latin face's missing-glyph box.
    if (!HasGlyph(cp)) {
        if (const TtfFont* other = FallbackFor(cp); other && other != this)
            return other->OwnAdvance(cp, size);
    }
    return OwnAdvance(cp, size);
}

float TtfFont::OwnAdvance(char32_t cp, float size) const {
    auto it = advanceEm_.find(cp);
    if (it == advanceEm_.end()) {
        int advance = 0;
        if (TTF_GlyphMetrics32(reference_, static_cast<Uint32>(cp), nullptr, nullptr, nullptr, nullptr,
                               &advance) != 0) {
            advance = kReferenceSize / 2;
        }
        it = advanceEm_.emplace(cp, static_cast<float>(advance) / kReferenceSize).first;
    }
    return it->second * size;
}

const TtfFont* TtfFont::FallbackFor(char32_t cp) {
    static const TtfFont* latin = TryFace(FontLibrary::LatinFamily);
    static const TtfFont* wide = TryFace(FontLibrary::KoreanFamily);
    return FixedFont::IsWide(cp) ? (wide ? wide : latin) : (latin ? latin : wide);
}

bool TtfFont::HasGlyph(char32_t cp) const {
    return TTF_GlyphIsProvided32(reference_, static_cast<Uint32>(cp)) != 0;
}

_TTF_Font* TtfFont::FaceAt(int pixelSize) const {
    if (pixelSize < 1) pixelSize = 1;
    auto it = sized_.find(pixelSize);
    if (it != sized_.end()) return it->second;
    // Resizing a window walks through many sizes; keep only a handful of faces open. Drawn glyphs
    // live on as textures, so closing a face costs nothing but a reopen.
    if (sized_.size() >= kMaxOpenSizes) {
        for (auto& [size, face] : sized_)
            TTF_CloseFont(face);
        sized_.clear();
    }
    TTF_Font* f = OpenFace(file_, pixelSize, faceIndex_);
    if (f) sized_.emplace(pixelSize, f);
    return f;
}

} // namespace engine
