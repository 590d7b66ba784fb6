#pragma once
// UTF-8 decoding and encoding, the one place in the project that reads or writes the bytes of a
// code point. Malformed input (a stray continuation byte, a cut or overlong sequence, a surrogate,
// anything above U+10FFFF) reads as U+FFFD and never stops the reader.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = U'\uFFFD';

// Decodes the code point at byte `i` and moves `i` past it; a malformed sequence moves it one byte
// on. `i` must be below `s.size()`.
char32_t Decode(std::string_view s, size_t& i);

// The code point that ends `s` (U+FFFD when `s` is empty or ends in a malformed sequence).
char32_t DecodeLast(std::string_view s);

// Appends the bytes of `cp`; a surrogate or a value above U+10FFFF is written as U+FFFD.
void Append(std::string& out, char32_t cp);

// The number of code points, each malformed byte counting as one.
size_t Count(std::string_view s);

// The position of the first byte that starts no well-formed code point, or npos when all of `s`
// is UTF-8 (a U+FFFD written out in its three bytes is well formed).
size_t FirstMalformed(std::string_view s);

// FirstMalformed(s) == npos, worked out sixteen bytes at a time without a branch for texts of
// ASCII and three-byte characters (a whole table file), and by FirstMalformed for the rest.
bool IsWellFormed(std::string_view s);

} // namespace engine::utf8
