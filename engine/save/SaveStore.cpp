#include "engine/save/SaveStore.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'K', 'E', 'L', 'M', 'S', 'A', 'V', 'E'};
// 2: every record is led by its own version. Files of 1 are still read (SaveReader's legacy form).
constexpr uint32_t kVersion = 2;
constexpr uint32_t kLegacyVersion = 1;
constexpr size_t kHeaderSize = 8 + 4 + 8 + 8;
// No save of this game comes near this; anything bigger is not ours.
constexpr uint64_t kMaxPayload = 64ull << 20;

std::function<void(SaveStore::WriteMoment)>& WriteHook() {
    static std::function<void(SaveStore::WriteMoment)> hook;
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

// The file whose lock says which process uses the folder.
constexpr const char* kLockFile = "kelm.lock";
constexpr std::string_view kTemporarySuffix = ".sav.tmp";

// A path that does not lead to a file says there is none; any other failure says it cannot be
// told.
bool Absent(int error) {
    return error == ENOENT || error == ENOTDIR;
}

SaveStore::Problem ProblemFor(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return SaveStore::Problem::NoSpace;
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOTDIR:
    case EISDIR:
    case ELOOP:
    case ENAMETOOLONG:
        return SaveStore::Problem::NotWritable;
    default:
        return SaveStore::Problem::Other;
    }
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
    std::filesystem::path path = PathOf(name);
    WaitFor(name);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        const int error = errno;
        if (Absent(error)) {
            ReadWentWell(name);
        } else {
            ReadFailed(name, path, std::strerror(error));
        }
        return false;
    }
    return S_ISREG(info.st_mode);
}

bool SaveStore::Delete(std::string_view name) {
    std::filesystem::path path = PathOf(name);
    WaitFor(name);
    if (Unreadable(name)) {
        Log::Warning("save \"" + std::string(name) + "\" is not deleted: it could not be read (" +
                     path.string() + ")");
        return false;
    }
    std::error_code ec;
    return std::filesystem::remove(path, ec);
}

void SaveStore::SetWriteHook(std::function<void(WriteMoment)> hook) {
    WriteHook() = std::move(hook);
}

namespace {

struct WriteResult {
    std::string name;
    std::filesystem::path path;
    bool ok = true;
    bool interrupted = false;
    std::string reason;
    SaveStore::Problem problem = SaveStore::Problem::None;
};

// Runs the tests' hook at a moment of a write. True when it stood for a crash there; the result
// then says the write was interrupted.
bool CrashedAt(SaveStore::WriteMoment moment, WriteResult& result) {
    if (!WriteHook()) return false;
    try {
        WriteHook()(moment);
    } catch (const std::exception& e) {
        result.ok = false;
        result.interrupted = true;
        result.reason = e.what();
        result.problem = SaveStore::Problem::Other;
        return true;
    }
    return false;
}

// Writes one file whole: a temporary file, flushed, then renamed over the old one. The temporary
// file is locked from before it is emptied until after the rename, so a second process saving the
// same name (or clearing stale temporary files) never touches one that is being written. Runs on
// the writer thread (or the game's, for Save), so it only reports; the caller logs.
WriteResult WriteFile(const std::string& name, const std::filesystem::path& path,
                      const std::string& payload) {
    WriteResult result;
    result.name = name;
    result.path = path;
    const std::filesystem::path folder = result.path.parent_path();
    std::filesystem::path temp = result.path;
    temp += ".tmp";
    int fd = -1;
    bool holdsTemporary = false;
    auto fail = [&](std::string why, int error) {
        result.ok = false;
        result.reason = std::move(why);
        result.problem = ProblemFor(error);
        if (holdsTemporary) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
        }
        if (fd >= 0) ::close(fd);
        return result;
    };
    auto stop = [&] {
        if (fd >= 0) ::close(fd);
        return result;
    };

    using Moment = SaveStore::WriteMoment;
    if (CrashedAt(Moment::Started, result)) return result;

    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail("cannot make the folder " + folder.string() + ": " + ec.message(), ec.value());

    std::string file(kMagic, sizeof kMagic);
    PutU32(file, kVersion);
    PutU64(file, payload.size());
    PutU64(file, Checksum(payload));
    file += payload;

    // Opened without truncating: what is there may be another process's save on its way.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return fail(temp.string() + ": " + std::strerror(errno), errno);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK)
            return fail(temp.string() + ": another copy of the game is writing this save", 0);
        return fail(temp.string() + ": " + std::strerror(error), error);
    }
    holdsTemporary = true;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 && ::ftruncate(fd, 0) != 0)
        return fail(temp.string() + ": " + std::strerror(errno), errno);
    if (CrashedAt(Moment::TemporaryOpened, result)) return stop();
    if (!WriteAll(fd, file)) return fail(temp.string() + ": " + std::strerror(errno), errno);
    if (CrashedAt(Moment::TemporaryWritten, result)) return stop();
    if (::fsync(fd) != 0) return fail(temp.string() + ": " + std::strerror(errno), errno);
    if (CrashedAt(Moment::TemporaryFlushed, result)) return stop();

    if (::rename(temp.c_str(), result.path.c_str()) != 0)
        return fail(result.path.string() + ": " + std::strerror(errno), errno);
    holdsTemporary = false;
    ::close(fd);
    fd = -1;
    if (CrashedAt(Moment::Renamed, result)) return result;
    SyncFolder(folder);
    return result;
}

struct Job {
    std::string name;
    std::filesystem::path path; // taken on the game's thread: the folder comes from the environment
    std::string payload;
};

// The writer thread and what it shares with the game's thread. Kept on the heap and never freed
// while the thread may run; a forked child gets a fresh one (the thread does not follow a fork).
struct Writer {
    std::mutex mutex;
    std::condition_variable work;
    std::condition_variable done;
    std::deque<Job> queue;
    std::string writing; // the name being written, empty when idle
    std::vector<WriteResult> results;
    std::atomic<bool> hasResults{false};
    bool stopping = false;
    std::thread* thread = nullptr;

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            work.wait(lock, [&] { return stopping || !queue.empty(); });
            if (queue.empty()) return; // stopping, with nothing left to write
            Job job = std::move(queue.front());
            queue.pop_front();
            writing = job.name;
            lock.unlock();
            WriteResult result = WriteFile(job.name, job.path, job.payload);
            lock.lock();
            writing.clear();
            results.push_back(std::move(result));
            hasResults.store(true, std::memory_order_release);
            done.notify_all();
        }
    }
    bool Busy(std::string_view name) const {
        if (name.empty()) return !queue.empty() || !writing.empty();
        if (writing == name) return true;
        for (const Job& job : queue)
            if (job.name == name) return true;
        return false;
    }
};

Writer*& TheWriter();
// In a forked child: the writer it was forked with, kept (never used again).
Writer* parentsWriter = nullptr;

// A fork waits for the writes on their way, so parent and child never write one file at once.
void BeforeFork() {
    Writer* writer = TheWriter();
    std::unique_lock lock(writer->mutex);
    writer->done.wait(lock, [&] { return !writer->Busy({}); });
    lock.release(); // held across the fork; each side lets it go
}
void AfterForkInParent() {
    TheWriter()->mutex.unlock();
}
void AfterForkInChild() {
    // Only the forking thread goes on in the child: the parent's writes are the parent's. The
    // parent's writer stays where it was (its mutex is held and its thread is not here).
    parentsWriter = TheWriter();
    TheWriter() = new Writer();
}

Writer*& TheWriter() {
    static Writer* writer = [] {
        ::pthread_atfork(BeforeFork, AfterForkInParent, AfterForkInChild);
        return new Writer();
    }();
    return writer;
}

// At exit, a save still on its way is finished before the process ends. Registered when the
// first writer thread starts, so it runs before the statics made earlier go.
void FinishAtExit() {
    Writer* writer = TheWriter();
    std::thread* thread = nullptr;
    {
        std::lock_guard lock(writer->mutex);
        writer->stopping = true;
        thread = writer->thread;
        writer->thread = nullptr;
    }
    writer->work.notify_all();
    if (thread && thread->joinable()) thread->join();
    delete thread;
}

// Game thread only.
std::function<void(std::string_view)>& FailureListener() {
    static std::function<void(std::string_view)> listener;
    return listener;
}
std::unordered_map<std::string, bool>& Failing() {
    static std::unordered_map<std::string, bool> failing;
    return failing;
}
std::unordered_map<std::string, SaveStore::Problem>& Problems() {
    static std::unordered_map<std::string, SaveStore::Problem> problems;
    return problems;
}
// The files that are there but could not be read, by path: never written over or deleted.
std::unordered_set<std::string>& UnreadableFiles() {
    static std::unordered_set<std::string> names;
    return names;
}

// Logs and tells a failure of a name, the first after one that went well.
void Tell(const std::string& name, SaveStore::Problem problem, const std::string& line) {
    Problems()[name] = problem;
    bool& failing = Failing()[name];
    if (failing) return;
    failing = true;
    Log::Error(line);
    if (auto& listener = FailureListener()) listener(name);
}

void Report(const WriteResult& result) {
    if (result.ok) {
        Failing()[result.name] = false;
        Problems()[result.name] = SaveStore::Problem::None;
        return;
    }
    Tell(result.name, result.problem,
         "save \"" + result.name + "\" " + (result.interrupted ? "interrupted" : "failed") + " (" +
             result.path.string() + "): " + result.reason);
}

// A save of a name whose file could not be read: refused, so that it is never written over.
WriteResult Refused(std::string_view name, const std::filesystem::path& path) {
    WriteResult result;
    result.name = std::string(name);
    result.path = path;
    result.ok = false;
    result.reason = "the file there could not be read, and is not written over";
    result.problem = SaveStore::Problem::NotReadable;
    return result;
}

// Game thread: reports what the writer thread finished.
void Deliver() {
    Writer* writer = TheWriter();
    std::vector<WriteResult> finished;
    {
        std::lock_guard lock(writer->mutex);
        finished.swap(writer->results);
        writer->hasResults.store(false, std::memory_order_relaxed);
    }
    for (const WriteResult& result : finished)
        Report(result);
}

void InstallDelivery() {
    static const bool installed = Runtime::InstallSystem("SaveStore", [] {
        Runtime::AddHook(FramePhase::EndOfFrame, [] {
            if (TheWriter()->hasResults.load(std::memory_order_acquire)) Deliver();
        });
    });
    (void)installed;
}

} // namespace

void SaveStore::WaitFor(std::string_view name) {
    Writer* writer = TheWriter();
    {
        std::unique_lock lock(writer->mutex);
        writer->done.wait(lock, [&] { return !writer->Busy(name); });
    }
    if (writer->hasResults.load(std::memory_order_acquire)) Deliver();
}

void SaveStore::Flush() {
    WaitFor({});
}

void SaveStore::SetFailureListener(std::function<void(std::string_view name)> listener) {
    FailureListener() = std::move(listener);
}

SaveStore::Problem SaveStore::ProblemOf(std::string_view name) {
    auto it = Problems().find(std::string(name));
    return it == Problems().end() ? Problem::None : it->second;
}

bool SaveStore::Unreadable(std::string_view name) {
    return UnreadableFiles().count(PathOf(name).string()) > 0;
}

void SaveStore::ReadFailed(std::string_view name, const std::filesystem::path& path,
                           const std::string& reason) {
    const std::string key(name);
    if (!UnreadableFiles().insert(path.string()).second) return; // told already
    Failing()[key] = false;                                      // told even after saves of it that failed
    Tell(key, Problem::NotReadable,
         "save \"" + key + "\" cannot be read (" + path.string() + "): " + reason +
             "; it is kept as it is and not written over");
}

void SaveStore::ReadWentWell(std::string_view name) {
    // The usual case, with nothing to forget: no path is put together for it.
    if (UnreadableFiles().empty()) return;
    const std::string key(name);
    if (UnreadableFiles().erase(PathOf(name).string()) == 0) return;
    Failing()[key] = false;
    Problems()[key] = Problem::None;
}

bool SaveStore::WritePayload(std::string_view name, const std::string& payload) {
    std::filesystem::path path = PathOf(name);
    WaitFor(name); // an older save of the name still on its way lands first
    WriteResult result = Unreadable(name) ? Refused(name, path) : WriteFile(std::string(name), path, payload);
    Report(result);
    return result.ok;
}

void SaveStore::WriteInBackground(std::string_view name, std::string payload) {
    std::filesystem::path path = PathOf(name);
    if (Unreadable(name)) {
        Report(Refused(name, path));
        return;
    }
    // The report of the save comes at the end of a later frame (one in the middle of a battle,
    // say): the name's entries are made now, with the rest of the request, so that it only looks
    // them up.
    Failing().try_emplace(std::string(name), false);
    Problems().try_emplace(std::string(name), Problem::None);
    InstallDelivery();
    Writer* writer = TheWriter();
    {
        std::lock_guard lock(writer->mutex);
        bool replaced = false;
        for (Job& job : writer->queue) {
            if (job.name == name) {
                job.path = std::move(path);
                job.payload = std::move(payload);
                replaced = true;
                break;
            }
        }
        if (!replaced) writer->queue.push_back({std::string(name), std::move(path), std::move(payload)});
        if (!writer->thread) {
            static const bool finishing = std::atexit(FinishAtExit) == 0;
            (void)finishing;
            writer->thread = new std::thread([writer] { writer->Run(); });
        }
    }
    writer->work.notify_one();
}

SaveStore::FolderLock SaveStore::LockFolder(std::string* reason) {
    // Kept open for the life of the process: the lock goes when the process does, however it ends.
    static int held = -1;
    static std::filesystem::path heldFolder;
    const std::filesystem::path folder = Folder();
    if (held >= 0 && heldFolder == folder) return FolderLock::Held;
    auto unlocked = [&](const std::string& why) {
        if (reason) *reason = why;
        return FolderLock::Unlocked;
    };
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / kLockFile;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC); // a folder that is read-only now
    if (fd < 0) return unlocked(file.string() + ": " + std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK) return unlocked(file.string() + ": " + std::strerror(error));
        if (reason) *reason = "another process holds " + file.string();
        return FolderLock::Taken;
    }
    if (held >= 0) ::close(held);
    held = fd;
    heldFolder = folder;
    return FolderLock::Held;
}

int SaveStore::RemoveStaleTemporaries() {
    Flush();
    std::error_code ec;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) {
        std::string file = entry.path().filename().string();
        if (file.size() <= kTemporarySuffix.size() ||
            file.compare(file.size() - kTemporarySuffix.size(), kTemporarySuffix.size(), kTemporarySuffix) !=
                0)
            continue;
        // A save on its way in another process holds its temporary file: that one is left to it.
        // Removed while held here, so no save starts on it meanwhile.
        int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        std::error_code removeError;
        if (std::filesystem::remove(entry.path(), removeError)) files.push_back(std::move(file));
        if (fd >= 0) ::close(fd);
    }
    // Named in order: a folder lists its files in an order of the file system's own.
    std::sort(files.begin(), files.end());
    std::string names;
    for (const std::string& file : files)
        names += (names.empty() ? "" : ", ") + file;
    const int removed = static_cast<int>(files.size());
    if (removed > 0)
        Log::Warning("removed " + std::to_string(removed) + " unfinished save file" +
                     (removed > 1 ? "s" : "") + " left by an interrupted save: " + names);
    return removed;
}

SaveStore::ReadResult SaveStore::ReadPayload(std::string_view name, std::string& payload, bool& legacy) {
    std::filesystem::path path = PathOf(name);
    WaitFor(name);
    auto unreadable = [&](int error) {
        if (Absent(error)) {
            ReadWentWell(name);
            return ReadResult::Missing;
        }
        ReadFailed(name, path, std::strerror(error));
        return ReadResult::Unreadable;
    };
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return unreadable(errno);
    if (!S_ISREG(info.st_mode)) return ReadResult::Missing;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return unreadable(errno);
    std::string file;
    int error = 0;
    if (::fstat(fd, &info) != 0) {
        error = errno;
    } else if (static_cast<uint64_t>(info.st_size) <= kHeaderSize + kMaxPayload) {
        file.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        while (done < file.size()) {
            ssize_t n = ::read(fd, file.data() + done, file.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                error = n < 0 ? errno : EIO; // shorter than it said: changed while read
                break;
            }
            done += static_cast<size_t>(n);
        }
    }
    ::close(fd);
    if (error != 0) return unreadable(error);
    ReadWentWell(name);
    if (static_cast<uint64_t>(info.st_size) > kHeaderSize + kMaxPayload) {
        SetAside(name, "it is larger than any save");
        return ReadResult::Damaged;
    }
    if (file.size() < kHeaderSize) {
        SetAside(name, "it is shorter than its header");
        return ReadResult::Damaged;
    }
    if (std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) {
        SetAside(name, "it is not a save file");
        return ReadResult::Damaged;
    }
    uint64_t version = GetLE(file, 8, 4);
    legacy = version == kLegacyVersion;
    if (version != kVersion && !legacy) {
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
    WaitFor(name);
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
