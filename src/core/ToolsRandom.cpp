#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <unordered_map>

#include "core/Random.h"
#include "core/Tools.h"

namespace Game {

int Tools::RandomInt(int min, int max) {
    if (max <= min) {
        return min;
    }
    return Random::RangeInclusive(min, max - 1);
}

float Tools::RandomFloat(float min, float max) {
    // 2^24 + 1 equally spaced steps so that both ends can come up.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> dist(0, kSteps);
    double u = static_cast<double>(dist(Random::Generator())) / kSteps;
    return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

float Tools::GetRandomPercent() {
    return static_cast<float>(Random::RangeInclusive(0, 100)) / 100.0f;
}

int Tools::RandomOffset() {
    return Random::RangeInclusive(1, 19);
}

int Tools::GetRandomIndex(std::span<const int> weights) {
    if (weights.empty()) {
        return -1;
    }
    return GetRandomIndex(weights, Random::RangeInclusive(1, 100));
}

int Tools::GetRandomIndex(std::span<const int> weights, int draw) {
    if (weights.empty()) {
        return -1;
    }
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum >= draw) {
            return static_cast<int>(i);
        }
    }
    return -2;
}

int Tools::WeightToPercent(float weight) {
    // A broken table value must not make the cast below undefined.
    if (!std::isfinite(weight) || std::fabs(weight) > 1.0e6f)
        return weight > 0 ? 100000000 : -100000000;
    // Same steps as the tables were tuned with: round in double, scale, then cut.
    double rounded = RoundToEven(static_cast<double>(weight), 2);
    return static_cast<int>(rounded * 100.0);
}

int Tools::GetRandomIndex(std::span<const float> weights) {
    if (weights.empty()) {
        return -1;
    }
    return GetRandomIndex(weights, Random::RangeInclusive(1, 100));
}

int Tools::GetRandomIndex(std::span<const float> weights, int draw) {
    std::vector<int> percents;
    percents.reserve(weights.size());
    for (float w : weights) {
        percents.push_back(WeightToPercent(w));
    }
    return GetRandomIndex(std::span<const int>(percents), draw);
}

std::vector<int> Tools::GetRandomNoRepeatArray(int minNum, int maxNum, int Number) {
    std::vector<int> result;
    if (Number <= 0 || maxNum <= minNum) {
        return result;
    }
    const std::int64_t size = static_cast<std::int64_t>(maxNum) - minNum;
    if (Number >= size) {
        for (int v = std::max(minNum, 0); v < maxNum; ++v) {
            result.push_back(v);
        }
        return result;
    }
    // Partial Fisher-Yates over a virtual array [minNum, maxNum): only the swapped slots are stored,
    // so a small draw from a huge range costs Number steps and always ends.
    std::unordered_map<std::int64_t, std::int64_t> swapped;
    auto at = [&](std::int64_t i) {
        auto it = swapped.find(i);
        return it == swapped.end() ? i : it->second;
    };
    result.reserve(static_cast<std::size_t>(Number));
    for (std::int64_t i = 0; i < Number; ++i) {
        std::uniform_int_distribution<std::int64_t> dist(i, size - 1);
        std::int64_t j = dist(Random::Generator());
        std::int64_t picked = at(j);
        swapped[j] = at(i);
        result.push_back(static_cast<int>(minNum + picked));
    }
    return result;
}

}  // namespace Game
