// The headless driver's clock: fixed steps, spans of game time that a frozen game cannot stretch
// forever, and waits for a condition that give up after their timeout.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class DriverTest : public kelm::test::EngineTest {};

} // namespace

TEST_F(DriverTest, RunForStepsGameTimeAndCountsRealTimeWhileFrozen) {
    driver.RunFor(0.5);
    EXPECT_EQ(Time::FrameCount(), 30);
    EXPECT_NEAR(Time::Now(), 0.5, 1e-6);
    Time::SetScale(0);
    driver.RunFor(0.5);
    EXPECT_EQ(Time::FrameCount(), 60);
    EXPECT_NEAR(Time::Now(), 0.5, 1e-6); // game time stood still
    Time::SetScale(2);
    driver.RunFor(0.5);
    EXPECT_EQ(Time::FrameCount(), 75);
}

TEST_F(DriverTest, RunUntilStopsWhenTheConditionHoldsOrGivesUpAtTheTimeout) {
    EXPECT_TRUE(driver.RunUntil([] { return true; }, 0));
    EXPECT_EQ(Time::FrameCount(), 0); // tested before stepping
    EXPECT_TRUE(driver.RunUntil([] { return Time::FrameCount() >= 10; }, 1));
    EXPECT_EQ(Time::FrameCount(), 10);
    EXPECT_FALSE(driver.RunUntil([] { return false; }, 0.5));
    EXPECT_EQ(Time::FrameCount(), 40);
    // The timeout is real (stepped) time: a frozen game still ends the wait.
    Time::SetScale(0);
    EXPECT_FALSE(driver.RunUntil([] { return false; }, 0.5));
    EXPECT_EQ(Time::FrameCount(), 70);
}
