/*
 * Draws every number from one process-wide Mersenne Twister that Seed restarts.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <random>

namespace engine {
namespace {

std::mt19937& Generator() {
    static std::mt19937 gen([] {
        auto t = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        return static_cast<uint32_t>(t ^ (t >> 32));
    }());
    return gen;
}

} // namespace

void Random::Seed(uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the distance from INT_MIN to INT_MAX overflows int. For Range(0,
    // 6), a draw of 2^31 gives (2^31 * 6) >> 32 = 3.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    uint64_t r = Generator()();
    return static_cast<int>(minInclusive + static_cast<int64_t>((r * span) >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
    // The top 24 bits, 0 to 16777215, fit a float exactly.
    return static_cast<float>(Generator()() >> 8) * (1.0f / 16777215.0f);
}

} // namespace engine
