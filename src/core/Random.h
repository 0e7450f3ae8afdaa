#pragma once

#include <cstdint>
#include <random>

namespace Game {

// The game's one random generator. The entry object seeds it at start-up (a fixed seed replays a run);
// every draw of Tools goes through it. Main thread only.
class Random {
  public:
    static void Seed(std::uint32_t seed);
    static std::mt19937& Generator();
    // Uniform integer in [min, max]; min when max < min.
    static int RangeInclusive(int min, int max);
};

}  // namespace Game
