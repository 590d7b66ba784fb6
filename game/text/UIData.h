#pragma once
// The fixed palette of sixteen named colours and the inline colour markup of label texts.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

class UIData {
public:
    enum class LabelColor : int32_t {
        Normal,
        Button_Blue,
        Button_Green,
        Button_Red,
        Button_Brown,
        Button_Purple,
        Blue,
        Red,
        Yellow,
        Orange,
        Brown,
        Accent,
        Green,
        ActionDescDefault,
        ActionDescImpact,
        UI_Title,
    };
    // Scenes pick colours by name, so the names read both ways like the game's other enumerations.
    friend constexpr std::span<const std::string_view> MemberNames(LabelColor) { return LabelColorNames; }

    // Entry i is the colour of LabelColor i; fixed at compile time, so it is ready before any
    // other static code can ask for it.
    static constexpr std::array<engine::Color, 16> LabelColorList = [] {
        constexpr uint32_t hex[16] = {0xFFFFFF, 0xDFFFFF, 0xFFFCA7, 0xFFC4AF, 0xF3DE9F, 0xECBDFF,
                                      0x407CD7, 0xFD1515, 0xFFE64B, 0xFE6B29, 0x71533E, 0xBC8252,
                                      0x43F52A, 0xECECE5, 0x888BEC, 0xDDC6AB};
        std::array<engine::Color, 16> list{};
        for (size_t i = 0; i < 16; ++i) {
            list[i] = engine::Color(static_cast<float>((hex[i] >> 16) & 0xFF) / 255.0f,
                                    static_cast<float>((hex[i] >> 8) & 0xFF) / 255.0f,
                                    static_cast<float>(hex[i] & 0xFF) / 255.0f, 1.0f);
        }
        return list;
    }();

    // The palette colour; a value outside 0 to 15 throws std::out_of_range.
    static engine::Color SetColor(LabelColor labelColor);
    // "[RRGGBB]" + str + "[-]" in the palette colour.
    static std::string SetStrColor(std::string_view str, LabelColor labelColor);
    // The same text written over `out`, in the room it has.
    static void SetStrColor(std::string& out, std::string_view str, LabelColor labelColor);

private:
    static constexpr std::string_view LabelColorNames[] = {
        "Normal",
        "Button_Blue",
        "Button_Green",
        "Button_Red",
        "Button_Brown",
        "Button_Purple",
        "Blue",
        "Red",
        "Yellow",
        "Orange",
        "Brown",
        "Accent",
        "Green",
        "ActionDescDefault",
        "ActionDescImpact",
        "UI_Title",
    };
};
