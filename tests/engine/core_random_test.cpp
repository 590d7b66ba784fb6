// The global generator's range rules.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

using namespace engine;

TEST(RandomTest, IntegerRangesExcludeTheTopFloatRangesIncludeBothEnds) {
    Random::Seed(7);
    // The set collects the distinct integers drawn. With 2000 draws over -2 to 2 it is practically
    // certain that every value turns up, so a size of 5 shows that -2 and 2 are both reached.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = Random::Range(0.25f, 0.5f);
        ASSERT_GE(f, 0.25f);
        ASSERT_LE(f, 0.5f);
    }
    EXPECT_EQ(seen.size(), 5u);
    // An empty integer range gives its lower bound.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 5), 4);
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);

    Random::Seed(99);
    int a = Random::Range(0, 1000000);
    Random::Seed(99);
    EXPECT_EQ(Random::Range(0, 1000000), a) << "a seed repeats its sequence";
}
