#include "engine/core/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace engine {
namespace {

std::optional<std::filesystem::path>& OverrideRoot() {
    static std::optional<std::filesystem::path> root;
    return root;
}

std::filesystem::path DefaultRoot() {
    if (const char* env = std::getenv("KELM_RESOURCE_DIR"); env && *env) return env;
#ifdef KELM_SOURCE_DIR
    std::filesystem::path source = std::filesystem::path(KELM_SOURCE_DIR) / "resources";
    std::error_code ec;
    if (std::filesystem::is_directory(source, ec)) return source;
#endif
    return std::filesystem::path("resources");
}

} // namespace

const std::filesystem::path& Resources::Root() {
    static std::filesystem::path fallback;
    if (OverrideRoot()) return *OverrideRoot();
    if (fallback.empty()) fallback = DefaultRoot();
    return fallback;
}

void Resources::SetRoot(std::filesystem::path root) {
    OverrideRoot() = std::move(root);
}
void Resources::ResetRoot() {
    OverrideRoot().reset();
}

void Resources::CheckPath(std::string_view path) {
    auto refuse = [&](const char* why) {
        throw ResourceError("resource path \"" + std::string(path) + "\" refused: " + why);
    };
    if (path.empty()) refuse("empty path");
    if (path.find('\\') != std::string_view::npos) refuse("backslash");
    if (path.front() == '/') refuse("absolute path");
    if (path.find('\0') != std::string_view::npos) refuse("NUL byte");
    if (path.size() > 1 && path[1] == ':') refuse("absolute path");
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") refuse("\"..\" leaves the resource folder");
        start = end + 1;
    }
}

std::filesystem::path Resources::FullPath(std::string_view path) {
    CheckPath(path);
    return Root() / std::filesystem::path(std::string(path));
}

bool Resources::TryReadText(std::string_view path, std::string& out) {
    std::filesystem::path full = FullPath(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) return false;
    std::ifstream in(full, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::string Resources::ReadText(std::string_view path) {
    std::string out;
    if (!TryReadText(path, out)) {
        throw ResourceError("missing resource \"" + std::string(path) + "\" (looked in " +
                            (Root() / std::string(path)).string() + ")");
    }
    return out;
}

bool Resources::Exists(std::string_view path) {
    std::error_code ec;
    return std::filesystem::exists(FullPath(path), ec);
}

std::vector<std::string> Resources::List(std::string_view folder) {
    std::vector<std::string> names;
    std::filesystem::path full = folder.empty() ? Root() : FullPath(folder);
    std::error_code ec;
    if (!std::filesystem::is_directory(full, ec)) return names;
    for (auto& entry : std::filesystem::directory_iterator(full, ec)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine
