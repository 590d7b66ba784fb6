/*
 * Expands numbered placeholders such as "{0}", "{1,5}" or "{0:N2}" in a text with the arguments
 * supplied. Format walks the text once from left to right, copying literal characters and handing
 * each well-formed placeholder to FormatValue, or to PluralWord when its format part holds a "|".
 * The helpers above them turn numbers into digits or read a count back out of a text. A
 * placeholder that can't be resolved stays in the output as written, so a bad text shows up on
 * screen instead of stopping the caller.
 */
#include "game/text/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/Utf8.h"

namespace {

// Digits of a standard format text ("N2" -> 2); `fallback` when there are none, -1 when malformed.
int Precision(std::string_view formatText, int fallback) {
    if (formatText.size() == 1) return fallback;
    int value = 0;
    for (size_t i = 1; i < formatText.size(); ++i) {
        // Testing value before the multiplication caps the result at 999: "N999" passes, while the
        // fourth digit of "N1000" finds value at 100 and gives -1.
        if (formatText[i] < '0' || formatText[i] > '9' || value > 99) return -1;
        value = value * 10 + (formatText[i] - '0');
    }
    return value;
}

std::string GroupThousands(std::string digits) {
    // digits: optional '-', integer part, optional '.' and fraction.
    size_t start = digits[0] == '-' ? 1 : 0;
    size_t dot = digits.find('.');
    size_t end = dot == std::string::npos ? digits.size() : dot;
    // Commas go in from the right, so positions still to be visited don't shift. "-1234567.50" has
    // end 8 and start 1: commas land at 5 and then 2, giving "-1,234,567.50". The strict
    // comparison keeps "123" from gaining a leading comma.
    for (size_t i = end; i > start + 3;) {
        i -= 3;
        digits.insert(i, 1, ',');
    }
    return digits;
}

std::string Fixed(double value, int decimals) {
    // Up to 309 integer digits and 999 decimals: size the text from what printf says it needs.
    int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    std::string s(static_cast<size_t>(length > 0 ? length : 0), '\0');
    // The extra byte is printf's terminator, which falls on the string's own closing null.
    std::snprintf(s.data(), s.size() + 1, "%.*f", decimals, value);
    // "-0" and "-0.00" read as zero.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string Shortest(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Without a precision, to_chars writes the fewest characters that read back as the same
    // double: 0.1 gives "0.1", 1e20 gives "1e+20".
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The number an argument stands for: an integer, a whole floating-point number, or a text that
// reads as an integer once the label colour tags ("[RRGGBB]", "[-]") around it are dropped.
std::optional<int64_t> CountOf(const FormatArg& arg) {
    if (const auto* i = std::get_if<int64_t>(&arg)) return *i;
    if (const auto* d = std::get_if<double>(&arg)) {
        // Below 1e15 a double holds whole numbers exactly and the cast fits int64_t. 2.0 counts as
        // 2; 2.5 is no count.
        if (std::isfinite(*d) && *d == std::floor(*d) && std::fabs(*d) < 1e15)
            return static_cast<int64_t>(*d);
        return std::nullopt;
    }
    const auto* text = std::get_if<std::string>(&arg);
    if (!text) return std::nullopt;
    std::string plain;
    for (size_t i = 0; i < text->size();) {
        std::string_view rest = std::string_view(*text).substr(i);
        if (rest.starts_with("[-]")) {
            i += 3;
            continue;
        }
        // A colour tag is exactly eight characters, so "[FF0000]1[-]" leaves "1". Other bracketed
        // text stays in and makes the parse below fail.
        if (rest.size() >= 8 && rest[0] == '[' && rest[7] == ']' &&
            std::all_of(rest.begin() + 1, rest.begin() + 7, IsHex)) {
            i += 8;
            continue;
        }
        plain += (*text)[i++];
    }
    int64_t value = 0;
    // from_chars rejects a leading plus, so it is skipped here; a lone "+" then leaves nothing to
    // parse and gives no count.
    const char* begin = plain.data() + (plain.starts_with('+') ? 1 : 0);
    auto r = std::from_chars(begin, plain.data() + plain.size(), value);
    if (begin == plain.data() + plain.size() || r.ec != std::errc() || r.ptr != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

// "{n:one|other}": the singular word when argument n is one (or minus one), the plural word for
// any other number and for an argument that is not a number ("X").
std::string PluralWord(const FormatArg& arg, std::string_view choice) {
    // The caller has already found a "|". Only the first one splits, so later bars belong to the
    // plural word.
    size_t bar = choice.find('|');
    std::optional<int64_t> n = CountOf(arg);
    bool one = n && (*n == 1 || *n == -1);
    return std::string(one ? choice.substr(0, bar) : choice.substr(bar + 1));
}

} // namespace

std::string TextFormat::FormatValue(const FormatArg& arg, std::string_view formatText) {
    if (std::holds_alternative<std::monostate>(arg)) return {};
    if (const auto* text = std::get_if<std::string>(&arg)) return *text;

    bool integral = std::holds_alternative<int64_t>(arg);
    int64_t i = integral ? std::get<int64_t>(arg) : 0;
    double d = integral ? static_cast<double>(i) : std::get<double>(arg);
    // Clearing bit 0x20 upper-cases a letter, so "n2" and "N2" act alike.
    char kind = formatText.empty() ? 'G' : static_cast<char>(formatText[0] & ~0x20);
    // Infinities and NaN leave before the digit formats, which expect real digits to group and
    // pad.
    if (!integral && !std::isfinite(d)) return Shortest(d);

    switch (kind) {
    case 'N': {
        int p = Precision(formatText, 2);
        if (p >= 0) return GroupThousands(Fixed(d, p));
        break;
    }
    case 'F': {
        int p = Precision(formatText, 2);
        if (p >= 0) return Fixed(d, p);
        break;
    }
    case 'P': {
        int p = Precision(formatText, 2);
        if (p >= 0) return GroupThousands(Fixed(d * 100.0, p)) + " %";
        break;
    }
    case 'D': {
        int p = Precision(formatText, 0);
        if (integral && p >= 0) {
            // Adding one before negating keeps the smallest int64_t from overflowing: for -5,
            // -(-4) + 1 gives 5.
            std::string digits = std::to_string(i < 0 ? -(i + 1) + uint64_t(1) : uint64_t(i));
            // Zeros pad the digits only and the sign comes afterwards, so -5 with "D3" reads
            // "-005".
            if (static_cast<int>(digits.size()) < p) digits.insert(0, p - digits.size(), '0');
            return (i < 0 ? "-" : "") + digits;
        }
        break;
    }
    default:
        break;
    }
    // Unknown kinds, malformed precisions and "D" on a floating-point number all end up here in
    // plain form.
    return integral ? std::to_string(i) : Shortest(d);
}

std::string TextFormat::Format(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '}') {
            // "}}" is one literal brace; a lone one is kept as it is.
            out += '}';
            i += (i + 1 < format.size() && format[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        std::string_view body = format.substr(i + 1, close - i - 1);
        std::string_view formatText;
        // The colon is split off before the comma is looked for, so a comma inside the format part
        // or a plural word isn't taken for a width.
        if (size_t colon = body.find(':'); colon != std::string_view::npos) {
            formatText = body.substr(colon + 1);
            body = body.substr(0, colon);
        }
        int width = 0;
        bool widthOk = true;
        if (size_t comma = body.find(','); comma != std::string_view::npos) {
            std::string_view w = body.substr(comma + 1);
            while (!w.empty() && w.front() == ' ')
                w.remove_prefix(1);
            while (!w.empty() && w.back() == ' ')
                w.remove_suffix(1);
            auto r = std::from_chars(w.data(), w.data() + w.size(), width);
            // The whole width must parse and lie within -999 to 999, which bounds the padding one
            // placeholder can add.
            widthOk = !w.empty() && r.ec == std::errc() && r.ptr == w.data() + w.size() && width > -1000 &&
                      width < 1000;
            body = body.substr(0, comma);
        }
        while (!body.empty() && body.back() == ' ')
            body.remove_suffix(1);
        size_t index = 0;
        // The unsigned index rejects "-1", and a leading space fails too: "{ 0}" stays as text,
        // while "{0 }" works.
        auto r = std::from_chars(body.data(), body.data() + body.size(), index);
        bool indexOk = !body.empty() && r.ec == std::errc() && r.ptr == body.data() + body.size();
        if (!indexOk || !widthOk || index >= args.size()) {
            out.append(format.substr(i, close - i + 1));
            i = close + 1;
            continue;
        }
        std::string value = formatText.find('|') != std::string_view::npos
                                ? PluralWord(args[index], formatText)
                                : FormatValue(args[index], formatText);
        // Padding goes by the UTF-8 count, not the byte size, since a Korean syllable takes three
        // bytes.
        size_t length = engine::utf8::Count(value);
        size_t pad = static_cast<size_t>(std::abs(width));
        if (length < pad) {
            // A positive width aligns right and a negative one left: 42 becomes "   42" with 5 and
            // "42   " with -5. Longer values are never cut.
            if (width > 0)
                value.insert(0, pad - length, ' ');
            else
                value.append(pad - length, ' ');
        }
        // The value goes straight to the output and isn't scanned again, so braces inside an
        // argument stay literal.
        out += value;
        i = close + 1;
    }
    return out;
}
