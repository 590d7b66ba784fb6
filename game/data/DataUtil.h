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
    constexpr std::string_view ws = " \t\r\n\v\f";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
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
        std::string_view t = DataUtilDetail::Trim(s);
        if (t.empty()) return T{};
        if ((t[0] >= '0' && t[0] <= '9') || t[0] == '+' || t[0] == '-') {
            int32_t number = 0;
            if (DataUtilDetail::ParseInt32(t, number)) return static_cast<T>(number);
        }
        auto names = MemberNames(T{});
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == t) return static_cast<T>(i);
        }
        return T{};
    }

    // Whether s names a member: its exact name, or a number that a member has (white space at
    // either end allowed). Parse gives member 0, or a value with no member, for every other text.
    static bool NamesMember(std::string_view s) {
        std::string_view t = DataUtilDetail::Trim(s);
        if (t.empty()) return false;
        if ((t[0] >= '0' && t[0] <= '9') || t[0] == '+' || t[0] == '-') {
            int32_t number = 0;
            if (DataUtilDetail::ParseInt32(t, number)) return KelmDefine::IsMember(static_cast<T>(number));
        }
        for (auto name : MemberNames(T{}))
            if (name == t) return true;
        return false;
    }

    static int Count() { return static_cast<int>(MemberNames(T{}).size()); }
};
