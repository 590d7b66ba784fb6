/*
 * Looks up palette colours by enumerator and wraps label texts in inline colour markup; the
 * string-returning form reserves room and leaves the writing to the one that fills a caller's
 * buffer.
 */
#include "game/text/UIData.h"

#include <stdexcept>

engine::Color UIData::SetColor(LabelColor labelColor) {
    auto i = static_cast<int32_t>(labelColor);
    if (i < 0 || i >= static_cast<int32_t>(LabelColorList.size())) {
        throw std::out_of_range("UIData::SetColor: no palette colour " + std::to_string(i));
    }
    return LabelColorList[static_cast<size_t>(i)];
}

std::string UIData::SetStrColor(std::string_view str, LabelColor labelColor) {
    std::string out;
    // Eleven more characters than the text: "[RRGGBB]" takes 8 and "[-]" takes 3, so a 5-character
    // text needs 16.
    out.reserve(str.size() + 11);
    SetStrColor(out, str, labelColor);
    return out;
}

void UIData::SetStrColor(std::string& out, std::string_view str, LabelColor labelColor) {
    // str must not view out's own characters, which are gone before str is read.
    out.clear();
    out += '[';
    out += SetColor(labelColor).ToHex();
    out += ']';
    out += str;
    out += "[-]";
}
