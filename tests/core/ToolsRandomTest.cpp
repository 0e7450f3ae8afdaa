/*
 * Checks the random helpers of Tools: picking an index by weight, turning float weights into
 * percents, seeded draws, and arrays of distinct numbers. The table tests pass the draw in
 * themselves, so they do not depend on the generator. Tests whose outcome depends on chance seed
 * Game::Random first, because its state is shared by the Tools calls, and most of them check
 * ranges and sets instead of exact numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <set>
#include <vector>

#include "core/Random.h"
#include "core/Tools.h"

using Game::Tools;

namespace {

// Negative indices are the two ways a pick finds nothing: -1 for no weights, -2 for a draw above
// the sum of the weights.
struct IntDrawCase {
    std::vector<int> weights;
    int draw;
    int index;
};

class RandomIndexIntTest : public ::testing::TestWithParam<IntDrawCase> {};

// A running sum equal to the draw already wins. With {30, 30} the sums are 30 and 60, so draw 30
// picks index 0 and draw 31 picks index 1.
TEST_P(RandomIndexIntTest, FirstRunningSumReachingTheDraw) {
    EXPECT_EQ(Tools::GetRandomIndex(GetParam().weights, GetParam().draw), GetParam().index);
}

// Weights need not add up to 100: {30, 30} leaves 61 to 100 without an entry. In {0, 50, 50} the
// first sum is 0, so draw 1 passes over the zero weight to index 1.
INSTANTIATE_TEST_SUITE_P(Draws, RandomIndexIntTest,
                         ::testing::Values(IntDrawCase{{30, 30}, 1, 0}, IntDrawCase{{30, 30}, 30, 0},
                                           IntDrawCase{{30, 30}, 31, 1}, IntDrawCase{{30, 30}, 60, 1},
                                           IntDrawCase{{30, 30}, 61, -2}, IntDrawCase{{30, 30}, 100, -2},
                                           IntDrawCase{{0, 50, 50}, 1, 1}, IntDrawCase{{100}, 100, 0},
                                           IntDrawCase{{}, 50, -1}));

struct PercentCase {
    float weight;
    int percent;
};

class WeightToPercentTest : public ::testing::TestWithParam<PercentCase> {};

TEST_P(WeightToPercentTest, RoundsToTwoDecimalsThenCuts) {
    EXPECT_EQ(Tools::WeightToPercent(GetParam().weight), GetParam().percent) << GetParam().weight;
}

INSTANTIATE_TEST_SUITE_P(Weights, WeightToPercentTest,
                         ::testing::Values(PercentCase{0.333f, 33}, PercentCase{0.667f, 67},
                                           PercentCase{0.25f, 25},
                                           PercentCase{0.29f, 28},  // 0.29 × 100 lands just under 29
                                           PercentCase{0.125f, 12}, PercentCase{0.375f, 38},
                                           PercentCase{1.f, 100}, PercentCase{0.f, 0},
                                           // broken table values stay defined and never look valid
                                           PercentCase{1e20f, 100000000}, PercentCase{-1e20f, -100000000},
                                           PercentCase{std::numeric_limits<float>::quiet_NaN(), -100000000}));

// Float weights are compared as whole percents. 0.333 and 0.667 count as 33 and 67, so draw 33
// stays on the first entry and 34 moves to the second.
TEST(RandomIndexFloatTest, UsesThePercentsOfTheWeights) {
    const std::vector<float> weights{0.333f, 0.667f};
    EXPECT_EQ(Tools::GetRandomIndex(weights, 33), 0);
    EXPECT_EQ(Tools::GetRandomIndex(weights, 34), 1);
    EXPECT_EQ(Tools::GetRandomIndex(weights, 100), 1);
    // 0.29 counts as 28 percent, so a draw of 29 already lies past the end.
    EXPECT_EQ(Tools::GetRandomIndex(std::vector<float>{0.29f}, 29), -2);
    EXPECT_EQ(Tools::GetRandomIndex(std::vector<float>{}), -1);
    EXPECT_EQ(Tools::GetRandomIndex(std::vector<int>{}), -1);
}

TEST(RandomDrawTest, SameSeedSameDraws) {
    // Mixing int and float draws shows that both kinds take their numbers from the seeded
    // generator.
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(static_cast<float>(Tools::RandomInt(0, 1000)));
            values.push_back(Tools::RandomFloat(-1.f, 1.f));
        }
        return values;
    };
    Game::Random::Seed(1234);
    auto first = draw();
    // Seed again right before the second run; a draw in between would shift the whole sequence.
    Game::Random::Seed(1234);
    EXPECT_EQ(draw(), first);
}

// With 2000 rounds, a value missing from a set points to a wrong range and not to bad luck. The
// fixed seed makes the outcome repeatable.
TEST(RandomDrawTest, RangesHoldTheirEnds) {
    Game::Random::Seed(7);
    std::set<int> ints;
    std::set<int> offsets;
    std::set<int> indices;
    for (int i = 0; i < 2000; ++i) {
        ints.insert(Tools::RandomInt(-2, 3));
        offsets.insert(Tools::RandomOffset());
        const float f = Tools::RandomFloat(2.f, 2.5f);
        ASSERT_GE(f, 2.f);
        ASSERT_LE(f, 2.5f);
        const float p = Tools::GetRandomPercent();
        ASSERT_GE(p, 0.f);
        ASSERT_LE(p, 1.f);
        // The percent comes in steps of 0.01, so 100 times the value must be a whole number within
        // float tolerance.
        ASSERT_FLOAT_EQ(p * 100.f, std::round(p * 100.f));
        indices.insert(Tools::GetRandomIndex(std::vector<int>{50, 50}));
    }
    EXPECT_EQ(ints, (std::set<int>{-2, -1, 0, 1, 2}));  // max excluded
    EXPECT_EQ(*offsets.begin(), 1);
    EXPECT_EQ(*offsets.rbegin(), 19);
    // Nineteen different values between 1 and 19 leave no gap.
    EXPECT_EQ(offsets.size(), 19u);
    EXPECT_EQ(indices, (std::set<int>{0, 1}));
    // An empty or reversed range gives back its lower argument, so (5, 1) yields 5.
    EXPECT_EQ(Tools::RandomInt(5, 5), 5);
    EXPECT_EQ(Tools::RandomInt(5, 1), 5);
    EXPECT_FLOAT_EQ(Tools::RandomFloat(3.f, 3.f), 3.f);
}

// Asking for at least as many numbers as the range holds skips the shuffle, so the exact order can
// be checked without a seed.
TEST(NoRepeatArrayTest, WholeRangeComesBackInOrder) {
    EXPECT_EQ(Tools::GetRandomNoRepeatArray(0, 3, 3), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Tools::GetRandomNoRepeatArray(0, 3, 10), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Tools::GetRandomNoRepeatArray(-2, 3, 10), (std::vector<int>{0, 1, 2}));  // below 0 taken as 0
    EXPECT_TRUE(Tools::GetRandomNoRepeatArray(0, 3, 0).empty());
    EXPECT_TRUE(Tools::GetRandomNoRepeatArray(0, 3, -1).empty());
    EXPECT_TRUE(Tools::GetRandomNoRepeatArray(4, 4, 2).empty());
    EXPECT_TRUE(Tools::GetRandomNoRepeatArray(5, 1, 2).empty());
}

TEST(NoRepeatArrayTest, PartialDrawsAreDistinctAndInRange) {
    Game::Random::Seed(99);
    struct Case {
        int min, max, number;
    };
    // {-5, 3, 5} asks for fewer than the 8 values in range and must use negatives, since 0 to 2
    // holds just three. {0, INT_MAX, 6} would be far too costly if every candidate were listed
    // first.
    for (Case c : {Case{0, 10, 3}, Case{0, 10, 9}, Case{5, 10, 4}, Case{-5, 3, 5}, Case{0, INT_MAX, 6}}) {
        for (int round = 0; round < 50; ++round) {
            auto values = Tools::GetRandomNoRepeatArray(c.min, c.max, c.number);
            // Stops the test on a wrong size, so the set below is not empty when its first and
            // last elements are read.
            ASSERT_EQ(values.size(), static_cast<std::size_t>(c.number));
            std::set<int> distinct(values.begin(), values.end());
            ASSERT_EQ(distinct.size(), values.size());
            ASSERT_GE(*distinct.begin(), c.min);
            ASSERT_LT(*distinct.rbegin(), c.max);
        }
    }
}

// Nine of ten keeps the draw partial; ten would come back in order. A shuffle may happen to be
// sorted, so one unordered round out of twenty is enough.
TEST(NoRepeatArrayTest, PartialDrawsAreShuffled) {
    Game::Random::Seed(5);
    bool sawUnordered = false;
    for (int round = 0; round < 20 && !sawUnordered; ++round) {
        auto values = Tools::GetRandomNoRepeatArray(0, 10, 9);
        sawUnordered = !std::is_sorted(values.begin(), values.end());
    }
    EXPECT_TRUE(sawUnordered);
}

}  // namespace
