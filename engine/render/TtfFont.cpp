#include "engine/render/TtfFont.h"

#include <SDL_ttf.h>

#include "engine/render/FontLibrary.h"

namespace engine {
namespace {

// Large enough that whole-pixel advances at this size are exact to well under a pixel at UI sizes.
constexpr int kReferenceSize = 256;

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
    face_ = OpenFace(file_, kReferenceSize, faceIndex_);
    if (!face_) {
        throw FontError("font \"" + name_ + "\" could not be opened from " + file_ + " (face " +
                        std::to_string(faceIndex_) + "): " + TTF_GetError());
    }
    faceSize_ = kReferenceSize;
    lineHeightEm_ = static_cast<float>(TTF_FontLineSkip(face_)) / kReferenceSize;
    ascentEm_ = static_cast<float>(TTF_FontAscent(face_)) / kReferenceSize;
}

TtfFont::~TtfFont() {
    if (face_) TTF_CloseFont(face_);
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
        if (TTF_GlyphMetrics32(FaceAt(kReferenceSize), static_cast<Uint32>(cp), nullptr, nullptr, nullptr,
                               nullptr, &advance) != 0) {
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
    return TTF_GlyphIsProvided32(face_, static_cast<Uint32>(cp)) != 0;
}

_TTF_Font* TtfFont::FaceAt(int pixelSize) const {
    if (pixelSize < 1) pixelSize = 1;
    // Switching drops the face's own glyph cache; drawn glyphs live on as textures, and metrics
    // are cached per code point, so the switches are rare once a screen has been drawn.
    if (pixelSize != faceSize_ && TTF_SetFontSize(face_, pixelSize) == 0) faceSize_ = pixelSize;
    return face_;
}

int TtfFont::PixelLineHeight(int pixelSize) const {
    if (pixelSize < 1) pixelSize = 1;
    auto it = pixelLineHeight_.find(pixelSize);
    if (it == pixelLineHeight_.end())
        it = pixelLineHeight_.emplace(pixelSize, TTF_FontHeight(FaceAt(pixelSize))).first;
    return it->second;
}

} // namespace engine
