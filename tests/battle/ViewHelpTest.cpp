/*
 * Checks the geometry helpers for views against values worked out by hand: circles and orbits,
 * bounce headings, mirroring, screen bounds, random positions and knock-back. Most helpers take
 * plain vectors and need no engine; only the overloads that take transforms run with a scene and a
 * main camera. The screen helpers also read a static aspect ratio, which the tests set through a
 * guard. Angles are in degrees, counterclockwise from up. Degenerate input, such as a zero
 * direction, must give a defined result and no NaN.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameEntry.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "ui/motion/ViewHelp.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Game::ViewHelp;
using Dir = Game::GlobalEnum::SkillTriggerDir;

// Lets a NaN or an infinity show up as its own failure beside the plain mismatch.
bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Keeps the aspect factor the helpers read from the entry object at its design value.
class ScreenRatioGuard {
  public:
    // The old ratio is saved before the new one is written. The destructor restores it even when
    // an ASSERT leaves the test early.
    explicit ScreenRatioGuard(float r) : old_(Game::GameEntry::ScreenRatio) {
        Game::GameEntry::ScreenRatio = r;
    }
    ~ScreenRatioGuard() { Game::GameEntry::ScreenRatio = old_; }

  private:
    float old_;
};

struct AverageCircleCase {
    const char* name;
    Vec3 target;
    float radius;
    int num;
    std::vector<Vec3> expected;
};

class AverageCircleTest : public ::testing::TestWithParam<AverageCircleCase> {};

// The points are offsets around the origin and do not include the target, which only sets the
// starting direction. For a target at the origin with radius 2 and four points, the base is
// straight up and point 0 is turned by 90 x (0 - 1) = -90 degrees, which gives (2, 0).
TEST_P(AverageCircleTest, PointsMatchHandComputedOffsets) {
    const auto& c = GetParam();
    const auto points = ViewHelp::AverageCircle(c.target, c.radius, c.num);
    // Stops here on a wrong count, since the loop indexes expected by the same i. A zero or
    // negative count must give an empty list.
    ASSERT_EQ(points.size(), c.expected.size());
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Finite(points[i]));
        ExpectNear(points[i], c.expected[i]);
    }
}

// The base direction is (target + (0, r)) normalised; point i is it turned by 360/num * (i - 1).
INSTANTIATE_TEST_SUITE_P(
    Cases, AverageCircleTest,
    ::testing::Values(
        AverageCircleCase{"FourAroundOrigin",
                          {0.f, 0.f, 0.f},
                          2.f,
                          4,
                          {{2.f, 0.f, 0.f}, {0.f, 2.f, 0.f}, {-2.f, 0.f, 0.f}, {0.f, -2.f, 0.f}}},
        // (3, -1) + (0, 1) = (3, 0): the circle starts one quarter clockwise of +x.
        AverageCircleCase{"BaseAlongX",
                          {3.f, -1.f, 0.f},
                          1.f,
                          4,
                          {{0.f, -1.f, 0.f}, {1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, {-1.f, 0.f, 0.f}}},
        AverageCircleCase{"OnePointIsOneStepBack", {0.f, 0.f, 0.f}, 1.f, 1, {{0.f, 1.f, 0.f}}},
        // Target at (0, -r): the base is zero; straight up stands in for it.
        AverageCircleCase{"DegenerateBase", {0.f, -2.f, 0.f}, 2.f, 2, {{-0.f, -2.f, 0.f}, {0.f, 2.f, 0.f}}},
        AverageCircleCase{"ZeroRadius", {0.f, 0.f, 0.f}, 0.f, 3, {{}, {}, {}}},
        AverageCircleCase{"NoPoints", {1.f, 1.f, 0.f}, 1.f, 0, {}},
        AverageCircleCase{"NegativeCount", {1.f, 1.f, 0.f}, 1.f, -3, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct OrbitCase {
    const char* name;
    Vec3 center;
    Vec3 current;
    float degrees;
    float radius;
    Vec3 expected;
};

class OrbitStepTest : public ::testing::TestWithParam<OrbitCase> {};

// Takes the direction from centre to current position, turns it by the angle and sets its length
// to the radius. For the quarter turn, (4, 1) - (1, 1) = (3, 0) points along +x; turned by 90 it
// points up, and 2 along it from (1, 1) is (1, 3).
TEST_P(OrbitStepTest, LandsOnTheCircle) {
    const auto& c = GetParam();
    const Vec3 p = ViewHelp::OrbitStep(c.center, c.current, c.degrees, c.radius);
    EXPECT_TRUE(Finite(p));
    ExpectNear(p, c.expected);
}

// A positive angle turns counterclockwise. From the centre itself, up turned by 90 points to -x,
// so the step lands at (2 - 1, 2) = (1, 2). With a zero radius the result is the centre, whatever
// the angle.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrbitStepTest,
    ::testing::Values(OrbitCase{"QuarterTurn", {1.f, 1.f, 0.f}, {4.f, 1.f, 0.f}, 90.f, 2.f, {1.f, 3.f, 0.f}},
                      // Far off the circle: pulled back to the radius in the same direction.
                      OrbitCase{
                          "PulledToRadius", {0.f, 0.f, 0.f}, {0.f, 10.f, 0.f}, 0.f, 1.5f, {0.f, 1.5f, 0.f}},
                      OrbitCase{"Clockwise", {0.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, -90.f, 1.f, {1.f, 0.f, 0.f}},
                      // At the centre there is no direction: start from straight up.
                      OrbitCase{"AtTheCentre", {2.f, 2.f, 0.f}, {2.f, 2.f, 0.f}, 90.f, 1.f, {1.f, 2.f, 0.f}},
                      OrbitCase{"ZeroRadius", {2.f, 2.f, 0.f}, {3.f, 2.f, 0.f}, 30.f, 0.f, {2.f, 2.f, 0.f}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReflectionCase {
    const char* name;
    Vec3 pos;
    Vec3 last;
    Dir dir;
    float expected;
};

class ReflectionTest : public ::testing::TestWithParam<ReflectionCase> {};

// The result is a heading that turns the up axis onto the new direction. Moving (1, 1) into the
// right edge has a = 45, and a heading of 45 points up and left, so only x is reversed. Moving (1,
// 1) into the upper edge gives 45 - 180 = -135, which points down and right, so only y is
// reversed.
TEST_P(ReflectionTest, NewHeadingAfterTheBounce) {
    const auto& c = GetParam();
    EXPECT_NEAR(ViewHelp::GetReflectionDir(c.pos, c.last, c.dir), c.expected, 1e-3f);
}

// v = normalised(pos - last), a = angle between v and up.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReflectionTest,
    ::testing::Values(ReflectionCase{"RightEdge", {1.f, 1.f, 0.f}, {0.f, 0.f, 0.f}, Dir::Right, 45.f},
                      ReflectionCase{"LeftEdge", {-1.f, 1.f, 0.f}, {0.f, 0.f, 0.f}, Dir::Left, -45.f},
                      // Up edge while moving right (v.right > 0): a - 180.
                      ReflectionCase{"UpEdgeMovingRight", {1.f, 1.f, 0.f}, {0.f, 0.f, 0.f}, Dir::Up, -135.f},
                      // Up edge while moving left: 180 - a.
                      ReflectionCase{"UpEdgeMovingLeft", {-1.f, 1.f, 0.f}, {0.f, 0.f, 0.f}, Dir::Up, 135.f},
                      ReflectionCase{
                          "DownEdgeMovingRight", {1.f, -1.f, 0.f}, {0.f, 0.f, 0.f}, Dir::Down, -45.f},
                      ReflectionCase{"StraightDown", {0.f, -3.f, 0.f}, {0.f, 0.f, 0.f}, Dir::Down, 0.f},
                      // No movement: no direction, a = 90 and no NaN.
                      ReflectionCase{"NoMovement", {2.f, 2.f, 0.f}, {2.f, 2.f, 0.f}, Dir::Right, 90.f}),
    [](const auto& info) { return std::string(info.param.name); });

// Same turn, whatever multiple of 360 it comes as.
float TurnDifference(float a, float b) {
    // std::remainder brings the difference into -180 to 180, so 315 and -45 count as equal: 360
    // leaves 0.
    return std::remainder(a - b, 360.f);
}

// The targets lie straight up, left, down and up-right of the start. The last offset is (1, 1), an
// eighth turn clockwise, which is -45 or 315; comparing through TurnDifference accepts either
// form.
TEST(ViewHelpHeading, PointsTheUpAxisAtTheTarget) {
    const Vec3 from{2.f, 1.f, 0.f};
    EXPECT_NEAR(TurnDifference(ViewHelp::Heading(from, {2.f, 6.f, 0.f}), 0.f), 0.f, 1e-4f);
    EXPECT_NEAR(TurnDifference(ViewHelp::Heading(from, {1.f, 1.f, 0.f}), 90.f), 0.f, 1e-4f);
    EXPECT_NEAR(TurnDifference(ViewHelp::Heading(from, {2.f, -3.f, 0.f}), 180.f), 0.f, 1e-4f);
    EXPECT_NEAR(TurnDifference(ViewHelp::Heading(from, {3.f, 2.f, 0.f}), 315.f), 0.f, 1e-3f);
}

TEST(ViewHelpMirror, MirrorsWhenTheViewIsOnTheTargetsRight) {
    // z of (view - target) x up: (1, 0) x (0, 1) = 1.
    const Vec3 up{0.f, 1.f, 0.f};
    // A positive z means mirror. The zero from straight above counts as not mirrored. For the
    // upside-down target, (-1, 0) x (0, -1) = (-1) x (-1) = 1, so the left side now mirrors.
    EXPECT_TRUE(ViewHelp::NeedMarrior({1.f, 0.f, 0.f}, {}, up));
    EXPECT_FALSE(ViewHelp::NeedMarrior({-1.f, 0.f, 0.f}, {}, up));
    EXPECT_FALSE(ViewHelp::NeedMarrior({0.f, 3.f, 0.f}, {}, up));  // straight above: no cross term
    // The target's own axes count: turned upside down, the sides swap.
    EXPECT_TRUE(ViewHelp::NeedMarrior({-1.f, 0.f, 0.f}, {}, {0.f, -1.f, 0.f}));
}

struct PlayerRangeCase {
    float ratio;
    Vec3 view;
    bool expected;
};

class PlayerRangeTest : public ::testing::TestWithParam<PlayerRangeCase> {};

// The area reaches 19.2 x ratio to each side and 10.8 up and down from the player, twice the
// half-size of the camera view in each direction.
TEST_P(PlayerRangeTest, WholeScreenAroundThePlayer) {
    const auto& c = GetParam();
    ScreenRatioGuard ratio(c.ratio);
    EXPECT_EQ(ViewHelp::InScreenRange(c.view, Vec3{}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerRangeTest,
                         ::testing::Values(PlayerRangeCase{1.f, {19.2f, 0.f, 0.f}, true},  // edges count
                                           PlayerRangeCase{1.f, {19.3f, 0.f, 0.f}, false},
                                           PlayerRangeCase{1.f, {0.f, -10.8f, 0.f}, true},
                                           PlayerRangeCase{1.f, {0.f, 10.9f, 0.f}, false},
                                           PlayerRangeCase{
                                               1.5f, {28.7f, 0.f, 0.f}, true},  // 1.5 x 19.2 = 28.8
                                           PlayerRangeCase{1.5f, {-28.9f, 0.f, 0.f}, false}));

struct CameraRangeCase {
    float ratio;
    Vec3 view;
    Vec2 offset;
    bool expected;
};

class CameraRangeTest : public ::testing::TestWithParam<CameraRangeCase> {};

// The camera sits at (10, -2) and the limits are 9.6 x ratio - offset.x to the side and 5.4 -
// offset.y up and down. Its z of -10 differs from the views' 0 and must play no part.
TEST_P(CameraRangeTest, CameraViewShrunkByTheOffset) {
    const auto& c = GetParam();
    ScreenRatioGuard ratio(c.ratio);
    EXPECT_EQ(ViewHelp::InScreenRange(c.view, Vec3{10.f, -2.f, -10.f}, c.offset), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraRangeTest,
                         ::testing::Values(CameraRangeCase{1.f, {19.5f, -2.f, 0.f}, {}, true},
                                           CameraRangeCase{1.f, {19.7f, -2.f, 0.f}, {}, false},
                                           CameraRangeCase{1.f, {10.f, 3.39f, 0.f}, {}, true},
                                           CameraRangeCase{1.f, {10.f, 3.5f, 0.f}, {}, false},
                                           CameraRangeCase{1.f, {18.5f, -2.f, 0.f}, {1.f, 1.f}, true},
                                           CameraRangeCase{1.f, {18.7f, -2.f, 0.f}, {1.f, 1.f}, false},
                                           CameraRangeCase{1.f, {10.f, 2.5f, 0.f}, {1.f, 1.f}, false},
                                           CameraRangeCase{2.f, {29.f, -2.f, 0.f}, {}, true},
                                           // Negative offsets widen the area.
                                           CameraRangeCase{1.f, {20.f, -2.f, 0.f}, {-1.f, 0.f}, true}));

TEST(ViewHelpRandomScreenPos, StaysClearOfTheEdgesByTheOffset) {
    ScreenRatioGuard ratio(1.f);
    const Vec3 cam{3.f, 4.f, -10.f};
    // The draw is random, so the limits are checked over many positions; the first one outside
    // ends the test. Positions are centred on the camera but always have z 0, not the camera's
    // -10.
    for (int i = 0; i < 2000; ++i) {
        const Vec3 p = ViewHelp::RandomScreenPos(cam, {1.f, 1.f});
        ASSERT_LE(std::fabs(p.x - cam.x), 9.599999f - 1.f + 1e-4f);
        ASSERT_LE(std::fabs(p.y - cam.y), 5.4f - 1.f + 1e-4f);
        ASSERT_EQ(p.z, 0.f);
    }
}

TEST(ViewHelpRandomScreenPos, AnOffsetWiderThanTheScreenGivesTheCentre) {
    ScreenRatioGuard ratio(1.f);
    // 9.6 - 20 is negative, so there is no range left to draw from. Both axes fall back to the
    // camera's own position instead of drawing from a reversed range.
    const Vec3 p = ViewHelp::RandomScreenPos(Vec3{3.f, 4.f, 0.f}, {20.f, 20.f});
    ExpectNear(p, {3.f, 4.f, 0.f});
}

TEST(ViewHelpScreen, MissingViewOrCameraIsNeverOnScreen) {
    // The transform overloads look up the main camera in the scene, so this test needs an engine.
    // Its first half runs before a camera exists.
    engine::testing::Headless h;
    ScreenRatioGuard ratio(1.f);
    auto& view = engine::SceneObject::Create("View");
    view.GetTransform().localPosition = {100.f, 0.f, 0.f};
    // With no camera the range check says false and the random position is zero. The same results
    // hold for a null view, which is tried again once the camera is there.
    EXPECT_FALSE(ViewHelp::InScreenRange(&view.GetTransform(), Vec2{}));
    EXPECT_EQ(ViewHelp::RandomScreenPos(&view.GetTransform(), Vec2{}), Vec3{});
    EXPECT_FALSE(ViewHelp::InScreenRange(nullptr, &view.GetTransform()));
    EXPECT_FALSE(ViewHelp::InScreenRange(&view.GetTransform(), nullptr));

    auto& camObj = engine::SceneObject::Create("Camera");
    camObj.tag = engine::Camera::kMainTag;
    camObj.AddComponent<engine::Camera>();
    // One unit from the view, well within 9.6, so the same call that failed before now succeeds.
    camObj.GetTransform().localPosition = {99.f, 0.f, -10.f};
    EXPECT_TRUE(ViewHelp::InScreenRange(&view.GetTransform(), Vec2{}));
    EXPECT_FALSE(ViewHelp::InScreenRange(nullptr, Vec2{}));
    EXPECT_EQ(ViewHelp::RandomScreenPos(nullptr, Vec2{}), Vec3{});
    const Vec3 p = ViewHelp::RandomScreenPos(&view.GetTransform(), Vec2{});
    EXPECT_LE(std::fabs(p.x - 99.f), 9.6f);
}

TEST(ViewHelpAttackBack, PushesAwayFromTheAttacker) {
    // The force points from the first position to the second: (4, 5) - (1, 1) = (3, 4) with length
    // 5, which normalises to (0.6, 0.8). At strength 0.5 its size is 300, so the force is (180,
    // 240).
    const Vec2 f = ViewHelp::AttackBackForce({1.f, 1.f, 0.f}, {4.f, 5.f, 0.f}, 0.5f);
    EXPECT_NEAR(f.x, 0.6f * 300.f, 1e-3f);
    EXPECT_NEAR(f.y, 0.8f * 300.f, 1e-3f);
    // Same place: no direction, no push, no NaN.
    EXPECT_EQ(ViewHelp::AttackBackForce({1.f, 1.f, 0.f}, {1.f, 1.f, 0.f}, 2.f), Vec2{});
}

}  // namespace
