// The log: lines joined from pieces, and sinks that log while they are being written to.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Log.h"

using namespace engine;

namespace {

TEST(LogTest, JoinsTextsAndNumbersIntoOneLine) {
    Log::SetEcho(false);
    LogCapture capture;
    std::size_t count = 3;
    Log::Info("<color=red> count:", count, ", value:", -12, "</color>");
    Log::Info("", 0, std::string(" of "), 1234567890123LL);
    Log::Info("plain line");
    Log::SetEcho(true);
    ASSERT_EQ(capture.Entries().size(), 3u);
    EXPECT_EQ(capture.Entries()[0].text, "<color=red> count:3, value:-12</color>");
    EXPECT_EQ(capture.Entries()[1].text, "0 of 1234567890123");
    EXPECT_EQ(capture.Entries()[2].text, "plain line");
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Log);
}

// A sink that logs a joined line of its own while a joined line is written must not change the
// line the other sinks still have to see.
TEST(LogTest, ASinkThatLogsLeavesTheLineBeingWrittenAlone) {
    Log::SetEcho(false);
    std::vector<std::string> seen;
    bool inside = false;
    int echo = Log::AddSink([&](LogLevel, std::string_view text) {
        if (inside) return;
        inside = true;
        Log::Info("echo of ", static_cast<int>(text.size()), " characters");
        inside = false;
    });
    int keep = Log::AddSink([&](LogLevel, std::string_view text) { seen.emplace_back(text); });
    Log::Info("hit ", 7, " for ", 40);
    Log::RemoveSink(echo);
    Log::RemoveSink(keep);
    Log::SetEcho(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"echo of 12 characters", "hit 7 for 40"}));
}

} // namespace
