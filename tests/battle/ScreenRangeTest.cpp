/*
 * Builds a ring of four named edge children beside a main camera and checks that one frame fits
 * the ring to the screen ratio and a later one moves it with the camera. The same test runs with
 * IsCameraChild on and off, and both must end in the same place.
 */
#include <gtest/gtest.h>

#include "battle/views/ScreenRange.h"
#include "core/GameEntry.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

struct RingCase {
    bool cameraChild;
};

class ScreenRangeTest : public ::testing::TestWithParam<RingCase> {};

TEST_P(ScreenRangeTest, StretchesToTheScreenAndFollowsTheCamera) {
    engine::testing::Headless h;
    // The ratio is a static shared with other tests, so it is put back at the end.
    const float oldRatio = Game::GameEntry::ScreenRatio;
    Game::GameEntry::ScreenRatio = 1.5f;
    auto& cam = SceneObject::Create("Main Camera");
    cam.tag = engine::Camera::kMainTag;
    cam.AddComponent<engine::Camera>();
    auto& ring = SceneObject::Create("Ring");
    auto& left = SceneObject::Create("Left", &ring);
    left.GetTransform().localPosition = {-9.6f, 0.f, 0.f};
    auto& top = SceneObject::Create("Top", &ring);
    top.GetTransform().localScale = {19.2f, 1.f, 1.f};
    SceneObject::Create("Right", &ring);
    SceneObject::Create("Bottom", &ring);
    ring.AddComponent<Game::ScreenRange>().IsCameraChild = GetParam().cameraChild;
    h.RunFrames(1);
    // Side edges move out and the top edge widens by the ratio: 9.6 x 1.5 = 14.4 and 19.2 x 1.5 =
    // 28.8.
    EXPECT_NEAR(left.GetTransform().localPosition.x, -14.4f, 1e-4f);
    EXPECT_NEAR(top.GetTransform().localScale.x, 28.8f, 1e-4f);
    cam.GetTransform().localPosition = {5.f, -3.f, -10.f};
    h.RunFrames(1);
    EXPECT_NEAR(ring.GetTransform().Position().x, 5.f, 1e-4f);
    EXPECT_NEAR(ring.GetTransform().Position().y, -3.f, 1e-4f);
    EXPECT_FALSE(h.log.Contains("no edge"));
    Game::GameEntry::ScreenRatio = oldRatio;
}

INSTANTIATE_TEST_SUITE_P(Follow, ScreenRangeTest, ::testing::Values(RingCase{true}, RingCase{false}));

}  // namespace
