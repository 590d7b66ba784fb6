#pragma once
// The engine's log: three levels, one line per message. Messages go to stderr and to
// any sinks a test or the app installs (a file, a capture for assertions).
#include <charconv>
#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Log, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // A message joined from pieces, texts and whole numbers, in a buffer the log keeps: lines
    // logged on every hit of a battle cost no allocation.
    //   Log::Info("count:", list.size(), ", value:", list.back());  (Warning likewise)
    template <class... Pieces>
    requires(sizeof...(Pieces) > 1) static void Info(const Pieces&... pieces) {
        Line line;
        (line.Append(pieces), ...);
        Write(LogLevel::Log, line.View());
    }
    template <class... Pieces>
    requires(sizeof...(Pieces) > 1) static void Warning(const Pieces&... pieces) {
        Line line;
        (line.Append(pieces), ...);
        Write(LogLevel::Warning, line.View());
    }

private:
    // One of the log's reused buffers, held while a message is joined and written; a sink that
    // logs meanwhile gets the next one.
    class Line {
    public:
        Line();
        ~Line();
        Line(const Line&) = delete;
        Line& operator=(const Line&) = delete;
        void Append(std::string_view text);
        template <std::integral N>
        requires(!std::same_as<N, bool> && !std::same_as<N, char>) void Append(N n) {
            char digits[24];
            auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
            Append(std::string_view(digits, static_cast<size_t>(end - digits)));
        }
        std::string_view View() const { return *text_; }

    private:
        std::string* text_;
    };

public:
    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Turns the stderr copy off or on (tests that expect errors keep their output quiet).
    static void SetEcho(bool echo);
};

// Collects log lines while it lives; handy in tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Entry {
        LogLevel level;
        std::string text;
    };
    const std::vector<Entry>& Entries() const { return entries_; }
    bool Contains(std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
    int id_;
};

} // namespace engine
