#include "Weights.h"

#include <cmath>

namespace datacheck {

namespace {

double RoundToEven(double value) {
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff > 0.5) {
        return lower + 1.0;
    }
    if (diff < 0.5) {
        return lower;
    }
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

}  // namespace

int WeightToPercent(float weight) {
    // Far outside any sensible weight; keeps the cast below defined.
    if (!std::isfinite(weight) || std::fabs(weight) > 1.0e6f) {
        return weight > 0 ? 100000000 : -100000000;
    }
    const double rounded = RoundToEven(static_cast<double>(weight) * 100.0) / 100.0;
    return static_cast<int>(rounded * 100.0);
}

int PercentSum(std::span<const float> weights) {
    int sum = 0;
    for (float w : weights) {
        sum += WeightToPercent(w);
    }
    return sum;
}

}  // namespace datacheck
