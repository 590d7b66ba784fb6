/*
 * Turns a resource path into a file under the root and reads it whole with POSIX calls. A read
 * goes through OpenText, which checks the path and opens the file, then ReadOpen, which takes over
 * the descriptor and closes it. The root is the one given to SetRoot, or else a default chosen on
 * first need and kept until ResetRoot. The root is one for the whole process, while the current
 * HeldFolder and the path buffer belong to each thread.
 */
#include "engine/core/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>

namespace engine {
namespace {

std::optional<std::filesystem::path>& OverrideRoot() {
    static std::optional<std::filesystem::path> root;
    return root;
}

// The folders tried for the default root, in order, with what became of each.
std::string& SearchNote() {
    static std::string note;
    return note;
}

std::filesystem::path DefaultRoot() {
    std::string& note = SearchNote();
    std::error_code ec;
    // A variable set to nothing counts as not set. The folder is not tested here; if it is absent,
    // Missing says so later.
    if (const char* env = std::getenv("KELM_RESOURCE_DIR"); env && *env) {
        note = "KELM_RESOURCE_DIR=" + std::string(env);
        return env;
    }
    note = "KELM_RESOURCE_DIR (not set)";
#ifdef KELM_SOURCE_DIR
    std::filesystem::path source = std::filesystem::path(KELM_SOURCE_DIR) / "resources";
    if (std::filesystem::is_directory(source, ec)) {
        note += ", " + source.string();
        return source;
    }
    note += ", " + source.string() + " (absent)";
#endif
    // Only the note gets the absolute form. The root returned is relative, so it follows the
    // working directory.
    std::filesystem::path local = std::filesystem::current_path(ec) / "resources";
    note += ", " + local.string();
    return std::filesystem::path("resources");
}

std::filesystem::path& Fallback() {
    static std::filesystem::path fallback;
    return fallback;
}

} // namespace

// The reference is to the stored path itself, so a caller that needs the root beyond a SetRoot or
// ResetRoot must copy it.
const std::filesystem::path& Resources::Root() {
    if (OverrideRoot()) return *OverrideRoot();
    // An empty path stands for "not chosen yet".
    if (Fallback().empty()) Fallback() = DefaultRoot();
    return Fallback();
}

void Resources::SetRoot(std::filesystem::path root) {
    OverrideRoot() = std::move(root);
}
void Resources::ResetRoot() {
    OverrideRoot().reset();
    Fallback().clear(); // chosen again, from the environment as it is then
}

void Resources::CheckPath(std::string_view path) {
    auto refuse = [&](const char* why) {
        throw ResourceError("resource path \"" + std::string(path) + "\" refused: " + why);
    };
    if (path.empty()) refuse("empty path");
    if (path.find('\\') != std::string_view::npos) refuse("backslash");
    if (path.front() == '/') refuse("absolute path");
    if (path.find('\0') != std::string_view::npos) refuse("NUL byte");
    // Catches drive prefixes such as "C:" on every platform, and with them any path whose second
    // character is a colon.
    if (path.size() > 1 && path[1] == ':') refuse("absolute path");
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        // Whole parts are compared, so "a..b" passes while "a/../b" is refused.
        if (path.substr(start, end - start) == "..") refuse("\"..\" leaves the resource folder");
        start = end + 1;
    }
}

std::optional<std::string> Resources::Resolve(std::string_view path) {
    if (path.find("..") == std::string_view::npos) return std::string(path);
    std::vector<std::string_view> parts;
    std::string_view rest = path;
    while (true) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (part == "..") {
            // "a/b/../c" drops b and gives "a/c". In "a/../../b" the first ".." empties the list
            // and the second ends up here.
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    std::string resolved;
    for (std::string_view part : parts) {
        if (!resolved.empty()) resolved += '/';
        resolved += part;
    }
    // Can be empty: "a/.." gives "", which CheckPath would refuse.
    return resolved;
}

std::filesystem::path Resources::FullPath(std::string_view path) {
    // Has to come before the join, because joining an absolute path with / discards the root and
    // keeps that path alone.
    CheckPath(path);
    return Root() / std::filesystem::path(std::string(path));
}

namespace {

thread_local Resources::HeldFolder* heldFolder = nullptr;
// Root() / path of the file read last, put together as a plain string in a buffer kept for the
// next read: a path object, or a new string, costs more than the read of a small table.
thread_local std::string readPath;

} // namespace

// Holders on a thread form a stack linked through outer_, so they must be destroyed on the thread
// that made them, in reverse order. The path is checked before heldFolder is set: when a
// constructor throws, its destructor does not run, and nothing would put the outer holder back.
Resources::HeldFolder::HeldFolder(std::string_view folder) : outer_(heldFolder) {
    CheckPath(folder);
    heldFolder = this;
    // A copy, which OpenText compares with the current root on each read to notice a change.
    root_ = Root().native();
    folder_.assign(folder);
    if (folder_.back() != '/') folder_ += '/';
    fd_ = ::open(FullPath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

Resources::HeldFolder::~HeldFolder() {
    if (fd_ >= 0) ::close(fd_);
    heldFolder = outer_;
}

int Resources::OpenText(std::string_view path, size_t& size) {
    CheckPath(path);
    std::string& fullPath = readPath;
    fullPath.assign(Root().native());
    if (!fullPath.empty() && fullPath.back() != '/') fullPath += '/';
    fullPath += path;
    int fd = -1;
    const HeldFolder* held = heldFolder;
    // Only a file directly in the folder goes through the descriptor. With "data/" held,
    // "data/a.txt" is opened as "a.txt" (10 - 5 = 5 characters), while "data/sub/a.txt" has a
    // further slash and is opened by its whole path.
    if (held && held->fd_ >= 0 && path.starts_with(held->folder_) &&
        path.find('/', held->folder_.size()) == std::string_view::npos && held->root_ == Root().native()) {
        // The file's name ends the whole path, so it ends in a NUL there.
        const size_t nameLength = path.size() - held->folder_.size();
        fd = ::openat(held->fd_, fullPath.c_str() + fullPath.size() - nameLength, O_RDONLY | O_CLOEXEC);
    } else {
        fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    }
    // Any failure to open, a lack of permission included, looks like an absent file to the
    // callers.
    if (fd < 0) return -1;
    struct stat st {};
    // A folder can be opened read-only without error, so the type has to be tested on the
    // descriptor.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    size = static_cast<size_t>(st.st_size);
    return fd;
}

size_t Resources::ReadOpen(int fd, std::string_view path, size_t size, char* into, std::string& more) {
    // Room for one byte more than the size: a read that gives less than asked has met the end,
    // and a file that grew since its size was taken is read on to its end (into `more`).
    const size_t room = size + 1;
    size_t got = 0;
    char chunk[4096];
    while (true) {
        // Once `into` holds its size + 1 bytes, further reads go through the chunk, so `into` is
        // never overrun.
        bool full = got >= room;
        char* to = full ? chunk : into + got;
        size_t asked = full ? sizeof chunk : room - got;
        ssize_t n = ::read(fd, to, asked);
        // A signal arrived before any byte was read, so the same read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, since close may change errno. readPath still holds the path OpenText
            // built on this thread.
            int error = errno;
            ::close(fd);
            throw ResourceError("resource \"" + std::string(path) + "\" could not be read (" + readPath +
                                "): " + std::strerror(error));
        }
        if (n == 0) break;
        if (full) more.append(chunk, static_cast<size_t>(n));
        got += static_cast<size_t>(n);
        // For a file of 10 bytes the first read asks for 11 and gets 10, which shows the end
        // without a second call. A short read before the stated size proves nothing, so the loop
        // goes on until a read gives 0.
        if (static_cast<size_t>(n) < asked && got >= size) break;
    }
    ::close(fd);
    return got;
}

bool Resources::TryReadText(std::string_view path, std::string& out) {
    size_t size = 0;
    const int fd = OpenText(path, size);
    if (fd < 0) return false;
    out.resize(size + 1);
    thread_local std::string more;
    more.clear();
    const size_t got = ReadOpen(fd, path, size, out.data(), more);
    // got also counts the bytes in `more`. If a file of 10 bytes grew to 15, got is 15: 11 are
    // kept here and 4 are appended. If it shrank, got is the smaller and cuts off the unused tail.
    out.resize(std::min(got, size + 1));
    out += more;
    return true;
}

bool Resources::TryReadText(std::string_view path, TextBuffer& out) {
    size_t size = 0;
    const int fd = OpenText(path, size);
    if (fd < 0) return false;
    // Not cleared first: the read writes every byte that is kept.
    if (out.room < size + 1) {
        out.size = 0;
        out.bytes = std::make_unique_for_overwrite<char[]>(size + 1);
        out.room = size + 1;
    }
    thread_local std::string more;
    more.clear();
    const size_t got = ReadOpen(fd, path, size, out.bytes.get(), more);
    // `more` gets bytes only after all size + 1 places are filled, so got is size + 1 +
    // more.size() and the two copies fill `whole` exactly.
    if (!more.empty()) {
        std::unique_ptr<char[]> whole = std::make_unique_for_overwrite<char[]>(got);
        std::copy(out.bytes.get(), out.bytes.get() + size + 1, whole.get());
        std::copy(more.begin(), more.end(), whole.get() + size + 1);
        out.bytes = std::move(whole);
        out.room = got;
    }
    out.size = got;
    return true;
}

std::string Resources::ReadText(std::string_view path) {
    std::string out;
    if (!TryReadText(path, out)) throw ResourceError(Missing(path));
    return out;
}

std::string Resources::Missing(std::string_view path) {
    // Called before SearchNote is read, because choosing the default root is what writes the note.
    const std::filesystem::path& root = Root();
    std::error_code ec;
    std::string searched = OverrideRoot() ? root.string() + " (set by the program)" : SearchNote();
    std::string text = "missing resource \"" + std::string(path) + "\" (looked in " +
                       (root / std::string(path)).string() + "; resource folders searched: " + searched;
    if (!std::filesystem::is_directory(root, ec)) text += "; " + root.string() + " does not exist";
    return text + "; set KELM_RESOURCE_DIR to the folder that holds the game's resources)";
}

bool Resources::Exists(std::string_view path) {
    std::error_code ec;
    // A folder counts as existing too, although TryReadText gives false for one.
    return std::filesystem::exists(FullPath(path), ec);
}

std::vector<std::string> Resources::List(std::string_view folder) {
    std::vector<std::string> names;
    // An empty name means the root itself; FullPath would refuse it.
    std::filesystem::path full = folder.empty() ? Root() : FullPath(folder);
    std::error_code ec;
    if (!std::filesystem::is_directory(full, ec)) return names;
    for (auto& entry : std::filesystem::directory_iterator(full, ec)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order, so sorting keeps the result the same from run to
    // run.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine
