#include "engine/save/SaveStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'K', 'E', 'L', 'M', 'S', 'A', 'V', 'E'};
constexpr uint32_t kVersion = 1;
constexpr size_t kHeaderSize = 8 + 4 + 8 + 8;
// No save of this game comes near this; anything bigger is not ours.
constexpr uint64_t kMaxPayload = 64ull << 20;

std::function<void()>& BeforeRename() {
    static std::function<void()> hook;
    return hook;
}

uint64_t Checksum(const std::string& data) {
    uint64_t h = 1469598103934665603ull; // FNV-1a
    for (unsigned char c : data) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
uint64_t GetLE(const std::string& in, size_t at, size_t bytes) {
    uint64_t v = 0;
    for (size_t i = 0; i < bytes; ++i)
        v |= static_cast<uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

void CheckName(std::string_view name) {
    bool ok = !name.empty() && name.size() <= 64;
    for (char c : name) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-';
        ok = ok && allowed;
    }
    if (!ok) throw std::invalid_argument("save name \"" + std::string(name) + "\" is not a plain name");
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::filesystem::path SaveStore::Folder() {
    if (const char* dir = std::getenv("KELM_SAVE_DIR"); dir && *dir) return dir;
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / "kelm";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "kelm";
    }
    return std::filesystem::path("kelm-saves");
}

std::filesystem::path SaveStore::PathOf(std::string_view name) {
    CheckName(name);
    return Folder() / (std::string(name) + ".sav");
}

bool SaveStore::Exists(std::string_view name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(PathOf(name), ec);
}

bool SaveStore::Delete(std::string_view name) {
    std::error_code ec;
    return std::filesystem::remove(PathOf(name), ec);
}

void SaveStore::SetBeforeRenameHook(std::function<void()> hook) {
    BeforeRename() = std::move(hook);
}

bool SaveStore::WritePayload(std::string_view name, const std::string& payload) {
    std::filesystem::path path = PathOf(name);
    std::filesystem::path folder = path.parent_path();
    std::filesystem::path temp = path;
    temp += ".tmp";
    auto fail = [&](const std::string& why) {
        Log::Error("save \"" + std::string(name) + "\" failed: " + why);
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    };

    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail("cannot make " + folder.string() + ": " + ec.message());

    std::string file(kMagic, sizeof kMagic);
    PutU32(file, kVersion);
    PutU64(file, payload.size());
    PutU64(file, Checksum(payload));
    file += payload;

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail(temp.string() + ": " + std::strerror(errno));
    bool written = WriteAll(fd, file) && ::fsync(fd) == 0;
    int err = errno;
    ::close(fd);
    if (!written) return fail(temp.string() + ": " + std::strerror(err));

    try {
        if (BeforeRename()) BeforeRename()();
    } catch (const std::exception& e) {
        Log::Error("save \"" + std::string(name) + "\" interrupted: " + e.what());
        return false; // as after a crash: the temporary file stays, the old save is whole
    }

    if (::rename(temp.c_str(), path.c_str()) != 0) return fail(path.string() + ": " + std::strerror(errno));
    SyncFolder(folder);
    return true;
}

SaveStore::ReadResult SaveStore::ReadPayload(std::string_view name, std::string& payload) {
    std::filesystem::path path = PathOf(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return ReadResult::Missing;
    uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        Log::Error("save \"" + std::string(name) + "\" cannot be read: " + ec.message());
        return ReadResult::Missing;
    }
    if (size < kHeaderSize) {
        SetAside(name, "it is shorter than its header");
        return ReadResult::Damaged;
    }
    if (size > kHeaderSize + kMaxPayload) {
        SetAside(name, "it is larger than any save");
        return ReadResult::Damaged;
    }
    std::ifstream in(path, std::ios::binary);
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() != size) {
        Log::Error("save \"" + std::string(name) + "\" cannot be read");
        return ReadResult::Missing;
    }
    if (std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) {
        SetAside(name, "it is not a save file");
        return ReadResult::Damaged;
    }
    uint64_t version = GetLE(file, 8, 4);
    if (version != kVersion) {
        SetAside(name,
                 "its format version " + std::to_string(version) + " is not " + std::to_string(kVersion));
        return ReadResult::Damaged;
    }
    uint64_t length = GetLE(file, 12, 8);
    uint64_t checksum = GetLE(file, 20, 8);
    if (length != file.size() - kHeaderSize) {
        SetAside(name, "its length does not match its header");
        return ReadResult::Damaged;
    }
    payload.assign(file, kHeaderSize, std::string::npos);
    if (Checksum(payload) != checksum) {
        SetAside(name, "its checksum does not match");
        return ReadResult::Damaged;
    }
    return ReadResult::Ok;
}

std::filesystem::path SaveStore::SetAside(std::string_view name, const std::string& reason,
                                          std::string_view kind) {
    std::filesystem::path path = PathOf(name);
    // Built by appending: g++ 12 at -O3 raises a false -Wrestrict on `"." + std::string(...)`.
    std::string suffix = ".";
    suffix.append(kind);
    std::filesystem::path aside = path;
    aside += suffix;
    std::error_code ec;
    for (int i = 2; i < 100 && std::filesystem::exists(aside, ec); ++i) {
        aside = path;
        aside += suffix;
        aside += ".";
        aside += std::to_string(i);
    }
    std::filesystem::rename(path, aside, ec);
    const std::string what =
        "save \"" + std::string(name) + "\" is " + std::string(kind) + " (" + reason + ")";
    if (ec) {
        Log::Error(what + " and could not be moved aside: " + ec.message() + "; loading defaults");
        return {};
    }
    Log::Error(what + "; kept as " + aside.filename().string() + ", loading defaults");
    return aside;
}

} // namespace engine
