/*
 * Keeps one Mersenne Twister behind a function, built on first use, from which RangeInclusive
 * draws.
 */
#include "core/Random.h"

namespace Game {

std::mt19937& Random::Generator() {
    static std::mt19937 generator{std::mt19937::default_seed};
    return generator;
}

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

// An empty or one-value range returns before drawing, so (5, 5) and (5, 3) both give 5 and leave
// the generator's sequence where it was.
int Random::RangeInclusive(int min, int max) {
    if (max <= min) {
        return min;
    }
    std::uniform_int_distribution<int> dist(min, max);
    return dist(Generator());
}

}  // namespace Game
