/*
 * Checks the text helpers of Tools by their exact output: filling placeholders, laying text out in
 * columns, splitting into characters, sprite tags, number texts, rounding and joining. Tables hold
 * the plain input and output pairs. Where a helper falls back on returning its input, a LogCapture
 * opened before the call also checks the message.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/Tools.h"
#include "engine/log/Log.h"

using Game::Tools;

namespace {

struct DescriptionCase {
    const char* templ;
    float value;
    // True shows the value as a whole percent, false as a plain number.
    bool isF;
    const char* text;
};

class DescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

// The sign of the value is dropped in both modes: -0.25 gives "25%" and -3 gives "3". A sign in
// the result comes from the template.
TEST_P(DescriptionTest, FillsTheNumber) {
    const auto& c = GetParam();
    EXPECT_EQ(Tools::GetDescription(c.templ, c.value, c.isF), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DescriptionTest,
    ::testing::Values(DescriptionCase{"{0}", -0.25f, true, "25%"},
                      DescriptionCase{"+{0}", 0.125f, true, "+12%"},
                      DescriptionCase{"-{0}", 0.1f, true, "-10%"},  // the template keeps its own minus
                      DescriptionCase{"{0}", 0.5f, false, "0.5"}, DescriptionCase{"a-{0}", -3.f, false, "a3"},
                      DescriptionCase{"x{0}y{0}", 2.f, false, "x2y2"}));

TEST(DescriptionTest, TextReplacesEveryPlaceholder) {
    EXPECT_EQ(Tools::GetDescription("{0} and {0}", "fire"), "fire and fire");
    EXPECT_EQ(Tools::GetDescription("none here", "fire"), "none here");
}

struct HandleCase {
    const char* des;
    const char* result;
};

class HandleDescribeTextTest : public ::testing::TestWithParam<HandleCase> {};

// Unlike GetDescription, this fills one placeholder and drops the text from a second "}" on. A "}"
// that comes before the "{" does not close it, so "a}b{0" comes back as it was.
TEST_P(HandleDescribeTextTest, ReplacesTheFirstPlaceholder) {
    EXPECT_EQ(Tools::HandleDescribeText(GetParam().des, "50"), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Texts, HandleDescribeTextTest,
                         ::testing::Values(HandleCase{"攻击{0}点", "攻击50点"}, HandleCase{"{0}", "50"},
                                           HandleCase{"a{0}b{1}c", "a50b{1"},  // up to the second "}"
                                           HandleCase{"plain", "plain"},
                                           HandleCase{"open {0 only", "open {0 only"},
                                           HandleCase{"a}b{0", "a}b{0"}));

TEST(HandleDescribeTextTest, UnbalancedBracesAreLogged) {
    engine::LogCapture capture;
    EXPECT_EQ(Tools::HandleDescribeText("x{0", "1"), "x{0");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "no closed placeholder in \"x{0\""));
}

// The number is the height of a column. Five characters at height 2 form the columns 一二, 三四 and 五,
// which are then read across. The short last column is filled with a fully transparent character,
// so the second row keeps its width.
TEST(CrowTextTest, WritesColumnsRowByRow) {
    EXPECT_EQ(Tools::GetCrowText("一二三四五", 2), "一三五\r\n二四<color=#FFFFFF00>。</color>");
    EXPECT_EQ(Tools::GetCrowText("一二三四", 2), "一三\r\n二四");
    // A height above the text length gives one column with just as many rows as characters,
    // without filler.
    EXPECT_EQ(Tools::GetCrowText("ab", 5), "a\r\nb");
    EXPECT_EQ(Tools::GetCrowText("", 3), "");
    engine::LogCapture capture;
    EXPECT_EQ(Tools::GetCrowText("abc", 0), "abc");
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "Tools.GetCrowText: column length 0 is not positive"));
}

// The three characters take 1, 3 and 4 bytes, so a count of bytes would give 8.
TEST(SplitCharactersTest, CountsCodePoints) {
    EXPECT_EQ(Tools::SplitCharacters("a中😀").size(), 3u);
    // 0xff cannot start a UTF-8 sequence, and 0xe4 0xb8 lacks its third byte.
    EXPECT_EQ(Tools::SplitCharacters("\xff\xe4\xb8").size(), 3u);  // broken bytes count one each
}

// The minus sign and the space produce no sprite. The ASCII colon and the full-width one share
// sprite 10.
TEST(SpriteNumTextTest, DigitsAndCharacters) {
    EXPECT_EQ(Tools::SpriteNumText(120), "<sprite=1><sprite=2><sprite=0>");
    EXPECT_EQ(Tools::SpriteNumText(-5), "<sprite=5>");
    EXPECT_EQ(Tools::SpriteNumText(std::string_view("1 2:3：4")),
              "<sprite=1><sprite=2><sprite=10><sprite=3><sprite=10><sprite=4>");
}

struct FloatTextCase {
    // Held as double so that one table serves both overloads.
    double value;
    bool isFloat;
    const char* text;
};

class FloatToStringTest : public ::testing::TestWithParam<FloatTextCase> {};

TEST_P(FloatToStringTest, ShortestText) {
    const auto& c = GetParam();
    // The cast selects the overload. As a float, 0.1 needs just the digits that tell it from its
    // neighbouring floats, not those of its exact value.
    const std::string text =
        c.isFloat ? Tools::FloatToString(static_cast<float>(c.value)) : Tools::FloatToString(c.value);
    EXPECT_EQ(text, c.text);
}

// Exponent form starts at different sizes: 1e7 is already "1E+07" as a float, while doubles switch
// at 1e15. At the small end 0.0001 stays plain and 0.00001 becomes "1E-05".
INSTANTIATE_TEST_SUITE_P(
    Values, FloatToStringTest,
    ::testing::Values(FloatTextCase{0.1, true, "0.1"}, FloatTextCase{3, true, "3"},
                      FloatTextCase{-2.5, true, "-2.5"}, FloatTextCase{0, true, "0"},
                      FloatTextCase{1234567, true, "1234567"}, FloatTextCase{1e7, true, "1E+07"},
                      FloatTextCase{0.0001, true, "0.0001"}, FloatTextCase{0.00001, true, "1E-05"},
                      FloatTextCase{1.0 / 3, false, "0.3333333333333333"}, FloatTextCase{100, false, "100"},
                      FloatTextCase{1e15, false, "1E+15"}, FloatTextCase{123.456, false, "123.456"}));

TEST(FloatToStringTest, ReadsBackTheSameNumber) {
    std::mt19937 gen(11);
    std::uniform_real_distribution<float> mantissa(-10.f, 10.f);
    std::uniform_int_distribution<int> exponent(-12, 12);
    for (int i = 0; i < 2000; ++i) {
        // Scaling by powers of two from -12 to 12 covers both small and large numbers.
        const float f = std::ldexp(mantissa(gen), exponent(gen));
        const std::string text = Tools::FloatToString(f);
        ASSERT_EQ(std::strtof(text.c_str(), nullptr), f) << text;
        const double d = static_cast<double>(f) / 3.0;
        // Dividing by 3 gives doubles that mostly need many digits. Exact equality is meant here,
        // because the text must not lose a bit.
        ASSERT_EQ(std::strtod(Tools::FloatToString(d).c_str(), nullptr), d);
    }
}

// A result of -0.0 for -0.5 would pass too, since it compares equal to 0.
TEST(RoundToEvenTest, TiesGoToTheEvenNeighbour) {
    const std::vector<std::pair<double, double>> cases{{0.5, 0},   {1.5, 2}, {2.5, 2}, {-0.5, 0},
                                                       {-1.5, -2}, {2.4, 2}, {2.6, 3}, {-2.6, -3}};
    for (auto [in, out] : cases) {
        EXPECT_EQ(Tools::RoundToEven(in), out) << in;
    }
    // 0.125 and 0.375 are exact in binary, so these are real ties at two decimals: 12.5 goes to 12
    // and 37.5 to 38.
    EXPECT_DOUBLE_EQ(Tools::RoundToEven(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(Tools::RoundToEven(0.375, 2), 0.38);
    EXPECT_DOUBLE_EQ(Tools::RoundToEven(2.5, 0), 2.0);
}

TEST(StrCombineTest, JoinsWithoutSeparator) {
    EXPECT_EQ(Tools::GetStrCombine({"a", "b", "c"}), "abc");
    const std::vector<std::string> parts{"x", "", "y"};
    EXPECT_EQ(Tools::GetStrCombine(parts), "xy");
}

}  // namespace
