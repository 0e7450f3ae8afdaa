/*
 * Checks the arithmetic of the motion steps and curves without running a frame loop: a test places
 * a bare transform, builds a step and calls Advance with a speed or frame time of its own. The
 * straight, distance and homing steps return true on the frame they end, and the loops count
 * frames up to that point. The parabola is advanced in fixed steps and compared with a sum worked
 * by hand. Bezier points are checked singly and as sampled lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "ui/motion/BezierCurve.h"
#include "ui/motion/MotionSteps.h"

namespace {

using engine::Vec2;
using engine::Vec3;

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A bare transform in a headless scene.
class MotionFixture {
  public:
    // The transform belongs to a scene object, so the fixture has to be declared first and outlive
    // the returned reference.
    engine::Transform& Place(Vec3 pos, float rotation = 0.f) {
        auto& t = engine::SceneObject::Create("Mover").GetTransform();
        t.localPosition = pos;
        t.localEulerAngles = {0.f, 0.f, rotation};
        return t;
    }

  private:
    engine::testing::Headless headless_;
};

struct MoveCase {
    const char* name;
    float rotation;
    float speed;
    Vec3 point;
    float arrivedDistance;
    bool stops;
    int arrivesOnFrame;  // 0: never within the frames run
    Vec3 endPos;
};

class MoveStepTest : public ::testing::TestWithParam<MoveCase> {};

// The step is const and keeps no progress of its own: whether it has arrived follows from the
// transform, the speed and the frame time passed in. A case that does not arrive runs five frames
// of 0.1 s, so speed 100 ends at 50.
TEST_P(MoveStepTest, FliesAlongItsUpAxisAndArrives) {
    const auto& c = GetParam();
    MotionFixture f;
    auto& t = f.Place({}, c.rotation);
    const Game::MoveStep step{c.point, c.arrivedDistance, c.stops};
    int arrived = 0;
    for (int frame = 1; frame <= 5 && arrived == 0; ++frame)
        if (step.Advance(t, c.speed, 0.1f))
            arrived = frame;
    EXPECT_EQ(arrived, c.arrivesOnFrame);
    ExpectNear(t.Position(), c.endPos);
}

// The point counts as reached when the path of a frame passes within the radius, not just when the
// frame ends there. Passing 0.1 to the side of the point at height 5 is inside 0.2 and stops at
// (0, 5), level with the point but not moved onto it; 0.5 to the side is a miss. With radius 0 the
// view lands exactly on the point after the first frame and still flies on, so the distance has to
// be below the radius.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveStepTest,
    ::testing::Values(
        // 0.3 per frame: after three frames 0.1 short of the point, inside 0.2.
        MoveCase{"ArrivesInsideTheRadius", 0.f, 3.f, {0.f, 1.f, 0.f}, 0.2f, true, 3, {0.f, 0.9f, 0.f}},
        // 10 per frame would jump from 0 to 10 over a point at 5: it arrives on the point.
        MoveCase{"FastViewDoesNotSkipThePoint", 0.f, 100.f, {0.f, 5.f, 0.f}, 0.2f, true, 1, {0.f, 5.f, 0.f}},
        MoveCase{"FastViewPassingCloseBy", 0.f, 100.f, {0.1f, 5.f, 0.f}, 0.2f, true, 1, {0.f, 5.f, 0.f}},
        MoveCase{"FastViewPassingWide", 0.f, 100.f, {0.5f, 5.f, 0.f}, 0.2f, true, 0, {0.f, 50.f, 0.f}},
        MoveCase{"PointBehindIsNeverReached", 0.f, 100.f, {0.f, -1.f, 0.f}, 0.2f, true, 0, {0.f, 50.f, 0.f}},
        MoveCase{"WithoutFinishFliesOn", 0.f, 3.f, {0.f, 1.f, 0.f}, 0.2f, false, 0, {0.f, 1.5f, 0.f}},
        // Turned 90 degrees: up points to -x.
        MoveCase{"OwnAxes", 90.f, 2.f, {-0.6f, 0.f, 0.f}, 0.1f, true, 3, {-0.6f, 0.f, 0.f}},
        MoveCase{"ZeroRadiusNeverArrives", 0.f, 10.f, {0.f, 1.f, 0.f}, 0.f, true, 0, {0.f, 5.f, 0.f}}),
    [](const auto& info) { return std::string(info.param.name); });

// As in MoveCase, a frame of 0 means the motion does not end within the frames run.
struct MoveDistanceCase {
    const char* name;
    float rotation;
    float speed;
    float distance;
    int endsOnFrame;
    Vec3 endPos;
};

class MoveDistanceStepTest : public ::testing::TestWithParam<MoveDistanceCase> {};

TEST_P(MoveDistanceStepTest, StopsOnTheMark) {
    const auto& c = GetParam();
    MotionFixture f;
    auto& t = f.Place({1.f, 1.f, 0.f}, c.rotation);
    // The start is taken before the first Advance and stays fixed, so the distance is measured
    // from there and not from frame to frame.
    const Game::MoveDistanceStep step{t.Position(), c.distance};
    int ended = 0;
    for (int frame = 1; frame <= 10 && ended == 0; ++frame)
        if (step.Advance(t, c.speed, 0.1f))
            ended = frame;
    EXPECT_EQ(ended, c.endsOnFrame);
    ExpectNear(t.Position(), c.endPos);
}

// At 0.5 per frame a distance of 1 is complete on frame 2, with no extra frame to notice it.
// Turned by 180 degrees the view moves down, from y 1 to y 0. A distance of 0 ends on the first
// frame without moving, despite the speed, while speed 0 with distance left does not end.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveDistanceStepTest,
    ::testing::Values(MoveDistanceCase{"ExactMultiple", 0.f, 5.f, 1.f, 2, {1.f, 2.f, 0.f}},
                      // 0.3 per frame: the fourth frame would end at 1.2; it stops at 1.
                      MoveDistanceCase{"LastStepCut", 0.f, 3.f, 1.f, 4, {1.f, 2.f, 0.f}},
                      MoveDistanceCase{"Turned", 180.f, 3.f, 1.f, 4, {1.f, 0.f, 0.f}},
                      MoveDistanceCase{"ZeroDistanceEndsAtOnce", 0.f, 3.f, 0.f, 1, {1.f, 1.f, 0.f}},
                      MoveDistanceCase{"StandingStill", 0.f, 0.f, 1.f, 0, {1.f, 1.f, 0.f}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ParabolaCase {
    float duration;
    float peak;  // the discrete sum of the first half, worked by hand
    Vec3 atDuration;
};

class ParabolaStepTest : public ::testing::TestWithParam<ParabolaCase> {};

// Launch (4/D, 5D). After n fixed steps of 0.02 the height is 0.02 n L.y - 0.002 n (n + 1).
TEST_P(ParabolaStepTest, RisesAndComesBackNearTheEnd) {
    const auto& c = GetParam();
    MotionFixture f;
    // Placed away from the start on purpose: the next check shows that Launch itself moves the
    // transform to the start point.
    auto& t = f.Place({7.f, 7.f, 0.f});
    auto step = Game::ParabolaStep::Launch(t, {0.f, 0.f, 0.f}, {4.f, 0.f, 0.f}, c.duration);
    ExpectNear(t.Position(), {});
    float peak = 0.f;
    // Rounded rather than cut, because a float quotient just below a whole number would lose one
    // step.
    const int steps = static_cast<int>(std::lround(c.duration / 0.02f));
    for (int i = 0; i < steps; ++i) {
        step.Advance(t, 0.02f);
        peak = std::max(peak, t.Position().y);
    }
    EXPECT_NEAR(peak, c.peak, 1e-3f);
    ExpectNear(t.Position(), c.atDuration, 1e-3f);
    step.Advance(t, 0.02f);
    EXPECT_LT(t.Position().y, c.atDuration.y);  // and keeps falling
}

// For duration 1 the launch speed upward is 5, so the height after n steps is 0.1 n - 0.002 n (n +
// 1). That gives 2.4 - 1.2 = 1.2 at n = 24 and 5 - 5.1 = -0.1 at n = 50. The end lies slightly
// below the start because gravity is summed in steps. For duration 2 the same sum gives 4.9 at n =
// 49 and -0.2 at n = 100.
INSTANTIATE_TEST_SUITE_P(Durations, ParabolaStepTest,
                         ::testing::Values(ParabolaCase{1.f, 1.2f, {4.f, -0.1f, 0.f}},
                                           ParabolaCase{2.f, 4.9f, {4.f, -0.2f, 0.f}}));

// Dividing the way by a duration of 0 would give no finite speed, so Launch puts the transform on
// the end point, and a later Advance must still leave finite coordinates.
TEST(ParabolaStep, NoDurationLandsOnTheEnd) {
    MotionFixture f;
    auto& t = f.Place({});
    auto step = Game::ParabolaStep::Launch(t, {0.f, 0.f, 0.f}, {4.f, 1.f, 0.f}, 0.f);
    ExpectNear(t.Position(), {4.f, 1.f, 0.f});
    step.Advance(t, 0.02f);
    EXPECT_TRUE(std::isfinite(t.Position().x) && std::isfinite(t.Position().y));
}

struct HomingCase {
    const char* name;
    Vec3 target;
    float speed;
    bool touching;
    bool arrives;
    Vec3 endPos;
};

class HomingStepTest : public ::testing::TestWithParam<HomingCase> {};

// Aim only fixes the direction; touching is set by the caller before Advance reads it.
TEST_P(HomingStepTest, OneFrameTowardTheTarget) {
    const auto& c = GetParam();
    MotionFixture f;
    auto& t = f.Place({});
    auto step = Game::HomingStep::Aim(t.Position(), c.target);
    step.touching = c.touching;
    EXPECT_EQ(step.Advance(t, c.target, c.speed, 0.1f), c.arrives);
    ExpectNear(t.Position(), c.endPos);
}

// Speed 1 for 0.1 s covers 0.1, which along (3, 4) is (0.06, 0.08). From 0.15 away the frame
// leaves 0.05, near enough to arrive without a jump onto the target. At speed 10 the frame would
// cover 1, so a target at 0.5 is met exactly. Arrival does not need movement, as the last case has
// speed 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, HomingStepTest,
    ::testing::Values(HomingCase{"Flies", {3.f, 4.f, 0.f}, 1.f, false, false, {0.06f, 0.08f, 0.f}},
                      HomingCase{"EndsWithinATenth", {0.f, 0.15f, 0.f}, 1.f, false, true, {0.f, 0.1f, 0.f}},
                      HomingCase{"WouldFlyPast", {0.f, 0.5f, 0.f}, 10.f, false, true, {0.f, 0.5f, 0.f}},
                      HomingCase{"HoldsWhileTouching", {3.f, 4.f, 0.f}, 1.f, true, false, {}},
                      HomingCase{"AlreadyThere", {0.05f, 0.f, 0.f}, 0.f, false, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HomingStep, ReAimsAtAMovingTarget) {
    MotionFixture f;
    auto& t = f.Place({});
    auto step = Game::HomingStep::Aim(t.Position(), {0.f, 10.f, 0.f});
    step.Advance(t, {10.f, 1.f, 0.f}, 1.f, 0.1f);  // moved along the old aim, then turned
    ExpectNear(t.Position(), {0.f, 0.1f, 0.f});
    // From (0, 0.1) to (10, 1) the way is (10, 0.9), the same direction as (1, 0.09). The aim is
    // therefore taken from the new position, not the old one.
    ExpectNear(step.direction, Vec3{1.f, 0.09f, 0.f}.Normalized());
}

// The way is (3, 4) with length 5, so speed 5 gives it back unchanged. When both positions are
// equal there is no direction to normalise, and the result is zero.
TEST(HomingVelocity, TowardTheTargetUnlessTouching) {
    EXPECT_EQ(Game::HomingVelocity({1.f, 1.f, 0.f}, {4.f, 5.f, 0.f}, 5.f, false), (Vec2{3.f, 4.f}));
    EXPECT_EQ(Game::HomingVelocity({1.f, 1.f, 0.f}, {4.f, 5.f, 0.f}, 5.f, true), Vec2{});
    EXPECT_EQ(Game::HomingVelocity({1.f, 1.f, 0.f}, {1.f, 1.f, 0.f}, 5.f, false), Vec2{});
}

// The number of control points picks the overload, and the one with three is quadratic despite its
// name. At 0.5 the weights are 1/4, 1/2, 1/4 for three points and 1/8, 3/8, 3/8, 1/8 for four, so
// the cubic height is 3/8 + 3/8 = 0.75.
TEST(BezierCurve, QuadraticAndCubicMidpoints) {
    ExpectNear(Game::BezierCurve::CalculateCubicBezierPoint(0.5f, {0.f, 0.f}, {1.f, 2.f}, {2.f, 0.f}),
               {1.f, 1.f});
    ExpectNear(
        Game::BezierCurve::CalculateCubicBezierPoint(0.5f, {0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}),
        {0.5f, 0.75f});
    ExpectNear(
        Game::BezierCurve::CalculateCubicBezierPoint(0.f, {0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}),
        {});
}

// Sample i, counted from 0, lies at t = (i + 1) / 50. The start point is left out and the end
// point is included, so index 24 is the middle.
TEST(BezierCurve, FiftySamplesFromTheFirstStepToTheEnd) {
    const Vec3 quad[] = {{0.f, 0.f}, {1.f, 2.f}, {2.f, 0.f}};
    const auto q = Game::BezierCurve::Sample(quad);
    ASSERT_EQ(q.size(), 50u);
    // t = 0.02: 2 (0.98)(0.02) (1, 2) + 0.0004 (2, 0)
    ExpectNear(q.front(), {0.0392f + 0.0008f, 0.0784f, 0.f});
    ExpectNear(q.back(), {2.f, 0.f, 0.f});

    const Vec3 cubic[] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {3.f, 0.f}};
    const auto c = Game::BezierCurve::Sample(cubic);
    ASSERT_EQ(c.size(), 50u);
    ExpectNear(c[24], {0.75f, 0.75f, 0.f});  // t = 0.5
    ExpectNear(c.back(), {3.f, 0.f, 0.f});

    // Neither two nor five points fit the two curve forms, so the answer is an empty list that
    // callers have to expect.
    const Vec3 two[] = {{0.f, 0.f}, {1.f, 1.f}};
    const Vec3 five[] = {{}, {}, {}, {}, {}};
    EXPECT_TRUE(Game::BezierCurve::Sample(two).empty());
    EXPECT_TRUE(Game::BezierCurve::Sample(five).empty());
}

}  // namespace
