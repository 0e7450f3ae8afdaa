/*
 * Checks how the camera size and canvas scaling react to the screen's aspect ratio, and how the
 * transform helpers move a child under a new parent. The aspect cases are pure calculations run
 * from a table. The parenting test needs a headless engine alive for as long as its scene objects
 * are used, and its steps build on one another.
 */
#include <gtest/gtest.h>

#include "core/Tools.h"
#include "core/adapt/ScreenAdapt.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"

namespace {

struct HalfHeightCase {
    Game::AdaptType type;
    float aspect;
    float expected;
};

class CameraHalfHeight : public ::testing::TestWithParam<HalfHeightCase> {};

TEST_P(CameraHalfHeight, KeepsTheReferenceWidthOrHeight) {
    const auto& c = GetParam();
    EXPECT_NEAR(Game::ScreenAdapt::CameraHalfHeight(c.type, c.aspect), c.expected, 1e-3f);
}

// The reference shape: 19.2 by 10.8 units, hence a half height of 5.4.
constexpr float k169 = 16.f / 9.f;
INSTANTIATE_TEST_SUITE_P(Aspects, CameraHalfHeight,
                         ::testing::Values(HalfHeightCase{Game::AdaptType::Horizontal, k169, 5.4f},
                                           HalfHeightCase{Game::AdaptType::Horizontal, 4.f / 3.f, 5.4f},
                                           // 21:9 keeps the 19.2-unit width: 19.2 / (21/9) / 2
                                           HalfHeightCase{Game::AdaptType::Horizontal, 21.f / 9.f,
                                                          19.2f / (21.f / 9.f) / 2.f},
                                           HalfHeightCase{Game::AdaptType::Vertical, k169, 5.4f},
                                           HalfHeightCase{Game::AdaptType::Vertical, 21.f / 9.f, 5.4f},
                                           HalfHeightCase{Game::AdaptType::Vertical, 4.f / 3.f, 7.2f},
                                           HalfHeightCase{Game::AdaptType::Horizontal, 0.f, 5.4f}));

TEST(CanvasMatch, WidthOnlyOnScreensWiderThanSixteenByNine) {
    EXPECT_EQ(Game::ScreenAdapt::CanvasMatch(21.f / 9.f), 0.f);
    EXPECT_EQ(Game::ScreenAdapt::CanvasMatch(k169), 1.f);
    EXPECT_EQ(Game::ScreenAdapt::CanvasMatch(4.f / 3.f), 1.f);
}

TEST(ToolsSetParent, ResetsTheLocalTransformAndCanPutTheChildFirst) {
    engine::testing::Headless h;
    auto& parent = engine::SceneObject::Create("Parent");
    parent.GetTransform().localPosition = {3.f, 4.f, 0.f};
    // Takes sibling index 0, so that the later index checks can tell last place from first.
    engine::SceneObject::Create("Existing", &parent);
    auto& child = engine::SceneObject::Create("Child");
    child.GetTransform().localPosition = {9.f, 9.f, 0.f};
    child.GetTransform().localEulerAngles = {0.f, 0.f, 45.f};
    child.GetTransform().localScale = {2.f, 2.f, 1.f};

    Game::Tools::SetParentKeepScale(child.GetTransform(), &parent.GetTransform());
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_EQ(child.GetTransform().localPosition, engine::Vec3{});
    EXPECT_EQ(child.GetTransform().localScale, (engine::Vec3{2.f, 2.f, 1.f}));
    EXPECT_EQ(child.GetTransform().SiblingIndex(), 1);

    // The child is already under this parent, so this call also shows that a repeated parenting
    // still resets the scale and moves it from index 1 to 0.
    Game::Tools::SetParent(child.GetTransform(), &parent.GetTransform(), true);
    EXPECT_EQ(child.GetTransform().localScale, (engine::Vec3{1.f, 1.f, 1.f}));
    EXPECT_EQ(child.GetTransform().localEulerAngles, engine::Vec3{});
    EXPECT_EQ(child.GetTransform().SiblingIndex(), 0);
    // With a zero local position the child sits exactly on its parent's world position.
    EXPECT_EQ(child.GetTransform().Position(), (engine::Vec3{3.f, 4.f, 0.f}));

    // Sets the world x, not the local one: the parent stands at x = 3, yet the child ends at -1
    // with y untouched.
    Game::Tools::positionX(child.GetTransform(), -1.f);
    EXPECT_EQ(child.GetTransform().Position(), (engine::Vec3{-1.f, 4.f, 0.f}));
}

}  // namespace
