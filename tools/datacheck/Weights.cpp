#include "Weights.h"

#include "core/Tools.h"

#include <cmath>

namespace datacheck {

// The game's own rule, so the check can never drift from what the draw does.
int WeightToPercent(float weight) {
    return Game::Tools::WeightToPercent(weight);
}

int PercentSum(std::span<const float> weights) {
    int sum = 0;
    for (float w : weights) {
        sum += WeightToPercent(w);
    }
    return sum;
}

}  // namespace datacheck
