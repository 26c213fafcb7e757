/*
 * Draws every number from one shared 64-bit Mersenne Twister with a fixed starting seed, so runs
 * that never call Seed repeat the same sequence.
 */
#include "platform/core/Random.h"

#include <random>

namespace mt {
namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 e(0x4d657267u);
    return e;
}
}  // namespace

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return d(Engine());
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace mt
