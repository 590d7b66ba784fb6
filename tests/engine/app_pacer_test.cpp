// A window's frames keep 60 a second when the loop's sleeps run over (a busy machine, a sleep in
// whole milliseconds), and after a stall they go on at that pace without hurrying to catch up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/app/FramePacer.h"

using engine::FramePacer;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Plays `frames` frames of `work` seconds each, every sleep cut to whole milliseconds and running
// `late` over (the frame `stallAt` works 100 ms); the start of each frame.
std::vector<double> Play(int frames, double work, double late, int stallAt = -1) {
    FramePacer pacer(kFrame);
    std::vector<double> starts;
    double t = 0;
    for (int i = 0; i < frames; ++i) {
        starts.push_back(t);
        const double end = t + (i == stallAt ? 0.1 : work);
        const double rest = pacer.Rest(t, end);
        t = end + (rest > 0 ? std::floor(rest * 1000) / 1000 + late : 0);
    }
    return starts;
}

} // namespace

TEST(FramePacing, SleepsThatRunOverCostNoFrames) {
    for (double late : {0.0, 0.0005, 0.002, 0.006}) {
        SCOPED_TRACE(late);
        const std::vector<double> starts = Play(601, 0.003, late);
        EXPECT_NEAR(starts.back() - starts.front(), 10.0, kFrame) << "600 frames in 10 s";
    }
}

TEST(FramePacing, AfterAStallFramesGoOnAtTheirPace) {
    const std::vector<double> starts = Play(200, 0.003, 0.0005, 100);
    double shortest = 1;
    for (size_t i = 102; i < starts.size(); ++i)
        shortest = std::min(shortest, starts[i] - starts[i - 1]);
    EXPECT_GT(shortest, kFrame - 0.0015) << "no hurry to make up the stall";
    EXPECT_NEAR(starts.back() - starts[101], 98 * kFrame, kFrame);
}
