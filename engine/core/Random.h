#pragma once
// The one global generator. Unseeded, it takes a seed from the clock on first use; tests seed it.
#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(uint32_t seed);
    // maxExclusive is never returned; Range(a, a) is a (and so is any empty range).
    static int Range(int minInclusive, int maxExclusive);
    // Both ends can be returned.
    static float Range(float minInclusive, float maxInclusive);
    // In [0, 1], both ends included.
    static float Value();
};

} // namespace engine
