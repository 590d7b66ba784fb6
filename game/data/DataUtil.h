#pragma once
// Turns a table cell into an enumeration member and counts members. It never fails: a text that
// names nothing gives the member with value 0, as the tables expect.
#include <charconv>
#include <cstdint>
#include <string_view>

#include "game/data/KelmDefine.h"

namespace DataUtilDetail {

// Spaces, tabs and the line-end characters a table cell may carry at either end.
inline std::string_view Trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }; // \t \n \v \f \r
    size_t b = 0, e = s.size();
    while (b < e && space(s[b]))
        ++b;
    while (e > b && space(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// An optional sign and decimal digits, the whole text, within 32 bits.
inline bool ParseInt32(std::string_view s, int32_t& out) {
    if (s.empty()) return false;
    bool negative = false;
    size_t i = 0;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        i = 1;
    }
    if (i == s.size()) return false;
    int64_t value = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        if (value > int64_t(INT32_MAX) + 1) return false;
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return false;
    out = static_cast<int32_t>(value);
    return true;
}

} // namespace DataUtilDetail

template <KelmDefine::NamedEnum T> class DataUtil {
public:
    static T Parse(std::string_view s) {
        bool named = false;
        return Parse(s, named);
    }
    // The same, telling whether s names a member: its exact name, or a number that a member has
    // (white space at either end allowed). Every other text gives member 0, or a value with no
    // member, and named false.
    static T Parse(std::string_view s, bool& named) {
        named = false;
        std::string_view t = DataUtilDetail::Trim(s);
        if (t.empty()) return T{};
        if ((t[0] >= '0' && t[0] <= '9') || t[0] == '+' || t[0] == '-') {
            int32_t number = 0;
            if (DataUtilDetail::ParseInt32(t, number)) {
                named = KelmDefine::IsMember(static_cast<T>(number));
                return static_cast<T>(number);
            }
        }
        auto names = MemberNames(T{});
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == t) {
                named = true;
                return static_cast<T>(i);
            }
        }
        return T{};
    }

    static int Count() { return static_cast<int>(MemberNames(T{}).size()); }
};
