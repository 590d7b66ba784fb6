#pragma once
// A real font face read with SDL_ttf. Metrics come from one reference size and scale linearly,
// so layout measures the same at every size; drawing sets the face to the exact pixel size. The
// file is opened once: one face is switched between sizes (a face of a CJK font takes megabytes).
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Font.h"

struct _TTF_Font;

namespace engine {

class TtfFont : public Font {
public:
    // Throws FontError when the file cannot be opened as a face.
    TtfFont(std::string name, std::string file, int faceIndex);
    ~TtfFont() override;
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    const std::string& Name() const override { return name_; }
    float Advance(char32_t codepoint, float size) const override;
    float LineHeight(float size) const override { return lineHeightEm_ * size; }
    // Distance from the top of a line box to the baseline.
    float Ascent(float size) const { return ascentEm_ * size; }
    bool HasGlyph(char32_t codepoint) const;
    // The face a glyph missing from a face is drawn from: the CJK face for wide characters, the
    // Latin face for the rest; nullptr when neither is installed.
    static const TtfFont* FallbackFor(char32_t codepoint);

    const std::string& File() const { return file_; }
    int FaceIndex() const { return faceIndex_; }

    // The face set to a whole pixel size, for drawing; it keeps that size until the next call
    // that needs another (metrics, drawing at another size). Never nullptr.
    _TTF_Font* FaceAt(int pixelSize) const;
    // The height of a drawn line at a whole pixel size (the face's own, in whole pixels).
    int PixelLineHeight(int pixelSize) const;

private:
    float OwnAdvance(char32_t codepoint, float size) const;

    std::string name_;
    std::string file_;
    int faceIndex_;
    _TTF_Font* face_ = nullptr;
    mutable int faceSize_ = 0;
    float lineHeightEm_ = 1.25f;
    float ascentEm_ = 1.0f;
    mutable std::unordered_map<char32_t, float> advanceEm_;
    mutable std::map<int, int> pixelLineHeight_;
};

} // namespace engine
