#include "engine/save/SaveStore.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <unordered_map>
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
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool SaveStore::Delete(std::string_view name) {
    std::filesystem::path path = PathOf(name);
    WaitFor(name);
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
        return true;
    }
    return false;
}

// Writes one file whole: a temporary file, flushed, then renamed over the old one. Runs on the
// writer thread (or the game's, for Save), so it only reports; the caller logs.
WriteResult WriteFile(const std::string& name, const std::filesystem::path& path,
                      const std::string& payload) {
    WriteResult result;
    result.name = name;
    result.path = path;
    const std::filesystem::path folder = result.path.parent_path();
    std::filesystem::path temp = result.path;
    temp += ".tmp";
    auto fail = [&](std::string why) {
        result.ok = false;
        result.reason = std::move(why);
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return result;
    };

    using Moment = SaveStore::WriteMoment;
    if (CrashedAt(Moment::Started, result)) return result;

    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail("cannot make the folder " + folder.string() + ": " + ec.message());

    std::string file(kMagic, sizeof kMagic);
    PutU32(file, kVersion);
    PutU64(file, payload.size());
    PutU64(file, Checksum(payload));
    file += payload;

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail(temp.string() + ": " + std::strerror(errno));
    bool written = !CrashedAt(Moment::TemporaryOpened, result) && WriteAll(fd, file) &&
                   !CrashedAt(Moment::TemporaryWritten, result) && ::fsync(fd) == 0;
    int err = errno;
    ::close(fd);
    if (result.interrupted) return result;
    if (!written) return fail(temp.string() + ": " + std::strerror(err));
    if (CrashedAt(Moment::TemporaryFlushed, result)) return result;

    if (::rename(temp.c_str(), result.path.c_str()) != 0)
        return fail(result.path.string() + ": " + std::strerror(errno));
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

void Report(const WriteResult& result) {
    bool& failing = Failing()[result.name];
    if (result.ok) {
        failing = false;
        return;
    }
    if (failing) return;
    failing = true;
    Log::Error("save \"" + result.name + "\" " + (result.interrupted ? "interrupted" : "failed") + " (" +
               result.path.string() + "): " + result.reason);
    if (auto& listener = FailureListener()) listener(result.name);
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

bool SaveStore::WritePayload(std::string_view name, const std::string& payload) {
    std::filesystem::path path = PathOf(name);
    WaitFor(name); // an older save of the name still on its way lands first
    WriteResult result = WriteFile(std::string(name), path, payload);
    Report(result);
    return result.ok;
}

void SaveStore::WriteInBackground(std::string_view name, std::string payload) {
    std::filesystem::path path = PathOf(name);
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

int SaveStore::RemoveStaleTemporaries() {
    Flush();
    std::error_code ec;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) {
        std::string file = entry.path().filename().string();
        constexpr std::string_view suffix = ".sav.tmp";
        if (file.size() <= suffix.size() ||
            file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        std::error_code removeError;
        if (std::filesystem::remove(entry.path(), removeError)) files.push_back(std::move(file));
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
