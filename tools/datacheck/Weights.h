#pragma once

#include <span>

namespace datacheck {

// The whole percent a float weight counts for in the game's weighted draw: rounded to two decimals
// with ties to even, scaled by 100 and cut to an integer, all in double as the game does it. So 0.29
// counts 28 and 0.333 counts 33.
int WeightToPercent(float weight);

// Sum of the percents of a weight list.
int PercentSum(std::span<const float> weights);

}  // namespace datacheck
