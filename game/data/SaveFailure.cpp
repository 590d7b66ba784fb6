#include "game/data/SaveFailure.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <system_error>

namespace {

// Less room than this cannot hold a save beside the one it replaces.
constexpr uint64_t kRoomForASave = 1 << 20;

// The folder itself when it exists, else the nearest folder above it that does (where the store
// would make it); empty when nothing on the way exists.
std::filesystem::path Existing(std::filesystem::path path) {
    std::error_code ec;
    if (path.is_relative()) path = std::filesystem::absolute(path, ec);
    while (!path.empty() && !std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        if (path == path.parent_path()) return {};
        path = path.parent_path();
    }
    return path;
}

} // namespace

SaveFailure SaveFailureAt(const std::filesystem::path& folder, std::optional<uint64_t> freeBytes) {
    const std::filesystem::path at = Existing(folder);
    if (at.empty()) return SaveFailure::Unknown;
    std::error_code ec;
    if (!std::filesystem::is_directory(at, ec) || ::access(at.c_str(), W_OK | X_OK) != 0)
        return SaveFailure::FolderNotWritable;
    if (freeBytes && *freeBytes < kRoomForASave) return SaveFailure::NoSpace;
    return SaveFailure::Unknown;
}

SaveFailure SaveFailureAt(const std::filesystem::path& folder) {
    std::optional<uint64_t> freeBytes;
    const std::filesystem::path at = Existing(folder);
    struct statvfs fs {};
    if (!at.empty() && ::statvfs(at.c_str(), &fs) == 0)
        freeBytes = static_cast<uint64_t>(fs.f_bavail) * static_cast<uint64_t>(fs.f_frsize);
    return SaveFailureAt(folder, freeBytes);
}
