/*
 * Turns float colours into six hex digits and back by way of whole bytes, and mixes two colours
 * channel by channel.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int ToByte(float v) {
    // Clamping comes first so that a channel of 1.2 gives 255 and stays within two hex digits; 0.5
    // gives 127.5, which rounds up to 128.
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (hex.size() != 6) return std::nullopt;
    int bytes[3];
    for (int i = 0; i < 3; ++i) {
        int hi = HexDigit(hex[i * 2]);
        int lo = HexDigit(hex[i * 2 + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // The first digit is the high half: "F8" gives 15 * 16 + 8 = 248.
        bytes[i] = hi * 16 + lo;
    }
    return Color(bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, 1.0f);
}

std::string Color::ToHex() const {
    static const char* digits = "0123456789ABCDEF";
    std::string out(6, '0');
    int bytes[3] = {ToByte(r), ToByte(g), ToByte(b)};
    for (int i = 0; i < 3; ++i) {
        out[i * 2] = digits[bytes[i] >> 4];
        out[i * 2 + 1] = digits[bytes[i] & 15];
    }
    return out;
}

Color Color::Lerp(const Color& x, const Color& y, float t) {
    // t is not clamped, so values outside 0..1 run past x or y.
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

} // namespace engine
