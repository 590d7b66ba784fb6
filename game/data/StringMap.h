#pragma once
// Hash map keyed by text that can be probed with a string_view without building a string.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

struct StringKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

template <class V> using StringMap = std::unordered_map<std::string, V, StringKeyHash, std::equal_to<>>;
