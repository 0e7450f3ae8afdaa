/*
 * Checks the geometry helpers that lay out groups of points around the camera view and answer
 * simple angle, cross product and rectangle questions. Expected positions are worked out from the
 * same view measures: 19.2 by 10.8 units, so 9.6 to a side edge and 5.4 to the top or bottom. The
 * scatter test uses random points and checks bounds, while the others compare exact results within
 * float tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Random.h"
#include "core/Tools.h"
#include "engine/log/Log.h"

using engine::Vec2;
using engine::Vec3;
using Game::Tools;

namespace {

TEST(FormationTest, HeartPointsFollowTheCurve) {
    EXPECT_TRUE(Tools::GetHeart({1, 2, 0}, 0, 1, 1, 13, 5, 2).empty());
    EXPECT_TRUE(Tools::GetHeart({1, 2, 0}, -3, 1, 1, 13, 5, 2).empty());
    // Four points step through the curve by a quarter turn, so the first two fall on t = 0 and t =
    // π/2. The 2 scales x and the 0.5 scales y around the centre (1, 2).
    auto points = Tools::GetHeart({1, 2, 0}, 4, 2.f, 0.5f, 13, 5, 2);
    ASSERT_EQ(points.size(), 4u);
    // t = 0: sin 0 = 0, cosines all 1.
    EXPECT_FLOAT_EQ(points[0].x, 1.f);
    // 2 + 0.5 * 5 = 4.5, with the omitted fourth coefficient being 1.
    EXPECT_FLOAT_EQ(points[0].y, 2.f + 0.5f * (13 - 5 - 2 - 1));
    // t = π/2: sin = 1; cos t = 0, cos 2t = -1, cos 3t = 0, cos 4t = 1.
    EXPECT_NEAR(points[1].x, 3.f, 1e-5);
    EXPECT_NEAR(points[1].y, 2.f + 0.5f * (5 - 1), 1e-5);
}

TEST(FormationTest, DiagonalScattersAroundTheTopLeftCorner) {
    // A fixed seed makes the scatter the same on each run.
    Game::Random::Seed(3);
    const Vec2 camera{10.f, -4.f};
    auto points = Tools::GetDiagonal(50, 1.f, camera, 1.2f);
    ASSERT_EQ(points.size(), 50u);
    // 10 - 1.2 * 9.6 - 1 = -2.52. The width factor stretches x but not y, and the extra 1 moves
    // the centre outside the view by the scatter radius.
    const float cornerX = 10.f - 1.2f * Tools::kHalfViewWidth - 1.f;
    const float cornerY = -4.f + 5.4f + 1.f;
    for (const auto& p : points) {
        EXPECT_LE(std::fabs(p.x - cornerX), 1.f + 1e-5f);
        EXPECT_LE(std::fabs(p.y - cornerY), 1.f + 1e-5f);
    }
    EXPECT_TRUE(Tools::GetDiagonal(0, 1.f, camera, 1.f).empty());
}

class TopAndDownTest : public ::testing::Test {
  protected:
    static constexpr float kDis = 0.5f;
    std::vector<Vec3> Make(int count, int lines) {
        return Tools::GetTopAndDown(count, lines, kDis, {0.f, 0.f}, 1.f);
    }
    // Column x for three columns over the 19.2-unit view: -4.8, 0, 4.8.
    static float ColumnX(int column, int lines) {
        return -Tools::kHalfViewWidth + 2.f * Tools::kHalfViewWidth / (lines + 1) * (column + 1);
    }
};

TEST_F(TopAndDownTest, EvenColumnsAboveOddColumnsBelow) {
    auto points = Make(6, 3);
    ASSERT_EQ(points.size(), 6u);
    const float top = 5.4f;
    // A lower column is stacked upwards from its lowest point: two points at -6.4 and -5.9, both
    // under the edge at -5.4.
    const float belowBottom = -5.4f - 2 * kDis;
    const std::vector<Vec3> expected{{ColumnX(0, 3), top, 0},         {ColumnX(0, 3), top + kDis, 0},
                                     {ColumnX(1, 3), belowBottom, 0}, {ColumnX(1, 3), belowBottom + kDis, 0},
                                     {ColumnX(2, 3), top, 0},         {ColumnX(2, 3), top + kDis, 0}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(points[i].x, expected[i].x, 1e-5) << i;
        EXPECT_NEAR(points[i].y, expected[i].y, 1e-5) << i;
    }
}

TEST_F(TopAndDownTest, RemainderGoesToTheLastColumn) {
    auto points = Make(8, 3);  // 2 per column, the last column takes 4
    ASSERT_EQ(points.size(), 8u);
    for (int i = 4; i < 8; ++i) {
        EXPECT_NEAR(points[i].x, ColumnX(2, 3), 1e-5);
        EXPECT_NEAR(points[i].y, 5.4f + (i - 4) * kDis, 1e-5);
    }
    // An odd last column starts as far below the edge as it is tall.
    auto two = Make(5, 2);
    ASSERT_EQ(two.size(), 5u);
    // 5 points over 2 columns is 2 each with 1 left over, so the last column holds 3, at indices 2
    // to 4. It starts at -5.4 - 1.5 = -6.9 and ends one gap below the edge.
    EXPECT_NEAR(two[2].y, -5.4f - 3 * kDis, 1e-5);
    EXPECT_NEAR(two[4].y, -5.4f - kDis, 1e-5);
}

TEST_F(TopAndDownTest, FewerPointsThanColumnsOrNoColumns) {
    auto points = Make(2, 3);
    // Two points over three columns would round down to none per column; they are handed out one
    // per column from the left instead.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].x, ColumnX(0, 3), 1e-5);
    EXPECT_NEAR(points[1].x, ColumnX(1, 3), 1e-5);

    engine::LogCapture capture;
    // Zero or negative column counts are caught before any division and give an empty list with an
    // error.
    EXPECT_TRUE(Make(5, 0).empty());
    EXPECT_TRUE(Make(5, -2).empty());
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "Tools.GetTopAndDown: column count 0 is not positive"));
    EXPECT_TRUE(Make(0, 3).empty());
}

struct AngleCase {
    Vec3 from;  // point1 - point2 direction
    float degrees;
};

class AngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleTest, RotationAlongTheDirection) {
    const Vec3 origin{3.f, -2.f, 0.f};
    const float angle = Tools::GetAngle(origin + GetParam().from, origin);
    ASSERT_FALSE(std::isnan(angle));
    EXPECT_NEAR(angle, GetParam().degrees, 1e-3);
}

// Degrees run counterclockwise from straight up, so left is 90 and right 270. Straight up itself
// comes out as 360, not 0, and 0 is the answer for two equal points, which have no direction. The
// -7.3 case shows that length does not matter.
INSTANTIATE_TEST_SUITE_P(Directions, AngleTest,
                         ::testing::Values(AngleCase{{-1, 0, 0}, 90.f}, AngleCase{{1, 0, 0}, 270.f},
                                           AngleCase{{0, -1, 0}, 180.f}, AngleCase{{0, 1, 0}, 360.f},
                                           AngleCase{{-1, 1, 0}, 45.f}, AngleCase{{0, -7.3f, 0}, 180.f},
                                           AngleCase{{0, 0, 0}, 0.f}));

TEST(GeometryTest, CrossAndRect) {
    // Positive when the turn from the first arm to the second is counterclockwise; swapping the
    // last two points would flip the sign.
    EXPECT_FLOAT_EQ(Tools::GetCross({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), 1.f);
    const Vec3 c{1.f, 1.f, 0.f};
    // The 2 is the height and the 4 the width, both centred on c: x runs from -1 to 3 and y from 0
    // to 2, borders included.
    EXPECT_TRUE(Tools::InRect(c, 2.f, 4.f, {2.f, 1.5f, 0.f}));
    EXPECT_TRUE(Tools::InRect(c, 2.f, 4.f, {3.f, 2.f, 0.f}));   // corner
    EXPECT_TRUE(Tools::InRect(c, 2.f, 4.f, {-1.f, 1.f, 0.f}));  // edge
    EXPECT_FALSE(Tools::InRect(c, 2.f, 4.f, {3.1f, 1.f, 0.f}));
    EXPECT_FALSE(Tools::InRect(c, 2.f, 4.f, {1.f, -0.1f, 0.f}));
}

}  // namespace
