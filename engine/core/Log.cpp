/*
 * Sends each message to stderr and then to the installed sinks, with Write as the one point they
 * all pass through. Line lends out reusable buffers for joined messages, stacked so that a sink
 * may log while another message is being written. LogCapture is itself a sink that stores what it
 * receives until it is destroyed. The sink list, buffers and echo flag are shared without locks.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <utility>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}

// The buffers of Log::Line, one per message being joined at once (a deque keeps them in place).
// Never freed, so a line may still be logged while the program's statics go.
std::deque<std::string>& LineBuffers() {
    static auto* buffers = new std::deque<std::string>();
    return *buffers;
}
// Also the index of the next free buffer, so lines must end in the reverse order of their
// creation.
size_t linesInUse = 0;

int nextId = 1;
bool echo = true;

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Log:
        return "";
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    }
    return "";
}

} // namespace

Log::Line::Line() {
    auto& buffers = LineBuffers();
    if (linesInUse == buffers.size()) buffers.emplace_back();
    text_ = &buffers[linesInUse++];
    text_->clear();
}

Log::Line::~Line() {
    --linesInUse;
}

void Log::Line::Append(std::string_view text) {
    text_->append(text);
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Log, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    if (echo) {
        // The precision bounds the print, since a string_view need not end in a zero byte.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
    // Copy so that a sink may add or remove sinks while being called.
    auto sinks = Sinks();
    // A sink removed by an earlier sink during this loop still gets the current message from the
    // copy.
    for (auto& s : sinks)
        s.sink(level, message);
}

// Ids count up and are not reused, so removing an old id cannot hit a newer sink.
int Log::AddSink(Sink sink) {
    int id = nextId++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = Sinks();
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](const SinkEntry& s) { return s.id == id; }),
                sinks.end());
}

void Log::SetEcho(bool on) {
    echo = on;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, which is why a capture cannot be copied and must
    // unregister in its destructor.
    id_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        entries_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
}

// Case-sensitive search within single entries; text spread over two messages does not match.
bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.text.find(fragment) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.level == level; }));
}

} // namespace engine
