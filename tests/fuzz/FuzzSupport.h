#pragma once
// Shared pieces of the fuzz targets: a checked invariant that stops the run with a message, a
// scratch folder for the files a target writes, and a quiet log.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

// An invariant of the code under test; a broken one is a finding, like a crash.
#define FUZZ_CHECK(condition, message)                                                                       \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "invariant broken: %s (%s:%d): %s\n", #condition, __FILE__, __LINE__,       \
                         std::string(message).c_str());                                                      \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)

namespace fuzz {

// A folder of its own for this process, made once and removed at exit.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        char pattern[] = "/tmp/kelm-fuzz-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        std::filesystem::path p = pattern;
        static struct Cleanup {
            std::filesystem::path p;
            ~Cleanup() {
                std::error_code ec;
                std::filesystem::remove_all(p, ec);
            }
        } cleanup{p};
        return p;
    }();
    return dir;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The log stays quiet: every input that is refused says so, and that is expected.
inline void QuietLog() {
    engine::Log::SetEcho(false);
}

// Whether s is well-formed UTF-8: decoding and encoding it again gives the same bytes.
inline bool IsUtf8(std::string_view s) {
    std::string again;
    for (size_t i = 0; i < s.size();)
        engine::utf8::Append(again, engine::utf8::Decode(s, i));
    return again == s;
}

} // namespace fuzz
