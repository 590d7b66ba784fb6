#include "engine/core/Utf8.h"

#include <cstdint>

namespace engine::utf8 {

namespace {

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

} // namespace

char32_t Decode(std::string_view s, size_t& i) {
    auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    size_t extra;
    char32_t cp, min;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    if (s.size() - i <= extra) {
        ++i;
        return kReplacement;
    }
    for (size_t k = 1; k <= extra; ++k) {
        auto b = static_cast<unsigned char>(s[i + k]);
        if (!IsContinuation(b)) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return cp;
}

char32_t DecodeLast(std::string_view s) {
    if (s.empty()) return kReplacement;
    // A code point is at most four bytes: start at the last byte that is not a continuation.
    size_t start = s.size() - 1;
    while (start > 0 && s.size() - start < 4 && IsContinuation(static_cast<unsigned char>(s[start])))
        --start;
    size_t i = start;
    char32_t cp = Decode(s, i);
    return i == s.size() ? cp : kReplacement;
}

void Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

size_t Count(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n)
        Decode(s, i);
    return n;
}

size_t FirstMalformed(std::string_view s) {
    // The same rules as Decode (no overlong form, no surrogate, nothing above U+10FFFF), written
    // out for speed: tables run every text through it at start-up. Texts are short and mixed, so
    // a plain loop with the three-byte characters of Korean and Japanese first does best.
    const auto* b = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    auto tail = [&](size_t at) { return (b[at] & 0xC0) == 0x80; };
    for (size_t i = 0; i < n;) {
        const unsigned char lead = b[i];
        if (lead < 0x80) {
            ++i;
        } else if ((lead & 0xF0) == 0xE0 && lead != 0xE0 && lead != 0xED && n - i >= 3 && tail(i + 1) &&
                   tail(i + 2)) {
            i += 3;
        } else if (lead < 0xC2) { // a stray continuation byte, or an overlong two-byte form
            return i;
        } else if (lead < 0xE0) {
            if (n - i < 2 || !tail(i + 1)) return i;
            i += 2;
        } else if (lead < 0xF0) {
            if (n - i < 3 || !tail(i + 1) || !tail(i + 2)) return i;
            if (lead == 0xE0 && b[i + 1] < 0xA0) return i;  // overlong
            if (lead == 0xED && b[i + 1] >= 0xA0) return i; // a surrogate
            i += 3;
        } else if (lead < 0xF5) {
            if (n - i < 4 || !tail(i + 1) || !tail(i + 2) || !tail(i + 3)) return i;
            if (lead == 0xF0 && b[i + 1] < 0x90) return i;  // overlong
            if (lead == 0xF4 && b[i + 1] >= 0x90) return i; // above U+10FFFF
            i += 4;
        } else {
            return i;
        }
    }
    return std::string_view::npos;
}

} // namespace engine::utf8
