#pragma once
// Turns a table cell into an enumeration member and counts members. It never fails: a text that
// names nothing gives the member with value 0, as the tables expect.
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "game/data/KelmDefine.h"

namespace DataUtilDetail {

// Spaces, tabs and the line-end characters a table cell may carry at either end.
inline std::string_view Trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }; // \t \n \v \f \r
    if (s.empty() || (!space(s.front()) && !space(s.back()))) return s;       // the usual cell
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

// Whether the n bytes at a and b are the same, eight or four at a time (the last step overlapping
// the one before): a name is compared in one or two steps, where a byte loop's end is missed at a
// different place for each name.
inline bool SameBytes(const char* a, const char* b, size_t n) {
    const auto word = [](const char* p) {
        uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    const auto half = [](const char* p) {
        uint32_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    if (n >= 8) {
        for (size_t i = 0; n - i > 8; i += 8)
            if (word(a + i) != word(b + i)) return false;
        return word(a + n - 8) == word(b + n - 8);
    }
    if (n >= 4) return half(a) == half(b) && half(a + n - 4) == half(b + n - 4);
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// The member names of T in a hash table made by the compiler: a cell's name is found with one
// hash of its text and, mostly, one comparison.
template <KelmDefine::NamedEnum T> struct NameTable {
    static constexpr size_t kCount = MemberNames(T{}).size();
    static_assert(kCount < 255, "a slot holds a member's value + 1 in one byte");
    static constexpr size_t kSlots = std::bit_ceil(4 * kCount);
    // The length and three letters: member names differ in those, and the rest is compared.
    static constexpr uint32_t Hash(std::string_view s) {
        const auto at = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i])); };
        uint32_t h = static_cast<uint32_t>(s.size()) * 0x9E3779B1u ^ at(0) * 0x85EBCA77u ^
                     at(s.size() / 2) * 0xC2B2AE3Du ^ at(s.size() - 1) * 0x27D4EB2Fu;
        return h ^ (h >> 15);
    }
    static constexpr std::array<uint8_t, kSlots> kSlot = [] {
        std::array<uint8_t, kSlots> slots{};
        for (size_t i = 0; i < kCount; ++i) {
            size_t at = Hash(MemberNames(T{})[i]) & (kSlots - 1);
            while (slots[at] != 0)
                at = (at + 1) & (kSlots - 1);
            slots[at] = static_cast<uint8_t>(i + 1);
        }
        return slots;
    }();
    // The member named name, or -1.
    static int32_t Find(std::string_view name) {
        if (name.empty()) return -1;
        for (size_t at = Hash(name) & (kSlots - 1); kSlot[at] != 0; at = (at + 1) & (kSlots - 1)) {
            const int32_t member = kSlot[at] - 1;
            // Compared in line: the hash nearly always hit it.
            const std::string_view candidate = MemberNames(T{})[static_cast<size_t>(member)];
            if (candidate.size() == name.size() && SameBytes(candidate.data(), name.data(), name.size()))
                return member;
        }
        return -1;
    }
};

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
        const int32_t member = DataUtilDetail::NameTable<T>::Find(t);
        named = member >= 0;
        return named ? static_cast<T>(member) : T{};
    }

    static int Count() { return static_cast<int>(MemberNames(T{}).size()); }
};
