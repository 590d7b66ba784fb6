#pragma once
// Every occurrence of from in s replaced by to, left to right; a replacement is never searched
// again, so a to that contains from cannot loop.
#include <string>
#include <string_view>

inline void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
        s.replace(at, from.size(), to);
    }
}
