#pragma once
// Composite formatting of numbered placeholders, as card texts use it: {n}, {n,width},
// {n:format} and {n,width:format}; "{{" and "}}" are literal braces. A format text with a bar,
// {n:card|cards}, writes the word on the left when argument n is one and the word on the right for
// any other count (an argument may be a coloured number such as "[888BEC]2[-]"). Numbers are written in the
// invariant culture (a dot for decimals, commas between thousands). It never throws: a stray
// brace, a malformed placeholder or one whose argument is missing stays in the text as written.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// One argument: none, a text, an integer or a floating-point number.
using FormatArg = std::variant<std::monostate, std::string, int64_t, double>;

class TextFormat {
public:
    static std::string Format(std::string_view format, std::span<const FormatArg> args);
    // One argument written with a format text ("N0", "F1", "D3", "P0", or none).
    static std::string FormatValue(const FormatArg& arg, std::string_view formatText);
};
