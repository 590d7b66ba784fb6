#include "engine/render/Font.h"

namespace engine {

bool FixedFont::IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || // Hangul Jamo
           (cp >= 0x2E80 && cp <= 0xA4CF) || // CJK radicals .. Yi, kana, CJK ideographs
           (cp >= 0xAC00 && cp <= 0xD7A3) || // Hangul syllables
           (cp >= 0xF900 && cp <= 0xFAFF) || // CJK compatibility ideographs
           (cp >= 0xFE30 && cp <= 0xFE4F) || // CJK compatibility forms
           (cp >= 0xFF00 && cp <= 0xFF60) || // full-width forms
           (cp >= 0xFFE0 && cp <= 0xFFE6);
}

float FixedFont::Advance(char32_t cp, float size) const {
    if (cp == U'\n') return 0;
    return IsWide(cp) ? size : size * 0.5f;
}

} // namespace engine
