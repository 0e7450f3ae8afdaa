/*
 * Checks an orthographic camera's geometry and selection rules on a headless engine. The
 * parameterised test holds VisibleWorldRect, PixelsPerUnit and the two point conversions against
 * one another at several screen shapes, so a mistake in one shows up as a mismatch. The later
 * tests cover resizing, the main camera, drawing order and layer masks. A Headless has to exist
 * before SceneObject::Create is called; the mask test creates no object and does without.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"

namespace {

using engine::Vec2;
using engine::Vec3;

struct ScreenCase {
    const char* name;
    int w, h;
};

class CameraAtAspect : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CameraAtAspect, ShowsFullHeightAndTheAspectsWidth) {
    const ScreenCase& c = GetParam();
    engine::testing::HeadlessOptions o;
    o.width = c.w;
    o.height = c.h;
    engine::testing::Headless h(std::move(o));
    auto& obj = engine::SceneObject::Create("Main Camera");
    obj.GetTransform().localPosition = {3.f, -2.f, -10.f};
    auto& cam = obj.AddComponent<engine::Camera>();

    float aspect = static_cast<float>(c.w) / c.h;
    // The height shown stays 10.8 units and the width follows the aspect. At 1920x1080 the view is
    // 19.2 by 10.8 units, so view.x = 3 - 9.6 = -6.6 and view.y, the bottom edge, = -2 - 5.4 =
    // -7.4.
    engine::Rect view = cam.VisibleWorldRect();
    EXPECT_NEAR(view.h, 10.8f, 1e-4f);
    EXPECT_NEAR(view.w, 10.8f * aspect, 1e-3f);
    EXPECT_NEAR(view.x + view.w / 2, 3.f, 1e-4f);
    EXPECT_NEAR(view.y + view.h / 2, -2.f, 1e-4f);
    EXPECT_NEAR(cam.PixelsPerUnit(), c.h / 10.8f, 1e-3f);

    // The camera's position is the screen centre; the view's top-left corner is pixel (0, 0).
    Vec2 centre = cam.WorldToScreenPoint({3.f, -2.f, 0.f});
    EXPECT_NEAR(centre.x, c.w / 2.f, 1e-3f);
    EXPECT_NEAR(centre.y, c.h / 2.f, 1e-3f);
    Vec2 topLeft = cam.WorldToScreenPoint({view.x, view.y + view.h, 0.f});
    EXPECT_NEAR(topLeft.x, 0.f, 1e-2f);
    EXPECT_NEAR(topLeft.y, 0.f, 1e-2f);
    Vec2 bottomRight = cam.WorldToScreenPoint({view.x + view.w, view.y, 0.f});
    EXPECT_NEAR(bottomRight.x, c.w, 1e-2f);
    EXPECT_NEAR(bottomRight.y, c.h, 1e-2f);

    // World y goes up, screen y goes down; the two conversions undo each other.
    Vec3 world = cam.ScreenToWorldPoint({c.w * 0.25f, c.h * 0.25f});
    // At 1920x1080 pixel (480, 270) is 4.8 units left of the centre and 2.7 above it, so world is
    // about (-1.8, 0.7).
    EXPECT_LT(world.x, 3.f);
    EXPECT_GT(world.y, -2.f);
    Vec2 back = cam.WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, c.w * 0.25f, 1e-2f);
    EXPECT_NEAR(back.y, c.h * 0.25f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Render, CameraAtAspect,
                         ::testing::Values(ScreenCase{"Wide16x9", 1920, 1080},
                                           ScreenCase{"Tablet4x3", 1024, 768},
                                           ScreenCase{"Ultrawide21x9", 2520, 1080},
                                           ScreenCase{"Small16x9", 1280, 720}),
                         [](const auto& info) { return info.param.name; });

TEST(Camera, SizeFollowsTheScreenWhenItChanges) {
    engine::testing::Headless h;
    auto& cam = engine::SceneObject::Create("Cam").AddComponent<engine::Camera>();
    cam.orthographicSize = 2.f;
    EXPECT_NEAR(cam.VisibleWorldRect().w, 4.f * 16.f / 9.f, 1e-4f);
    // orthographicSize is half the height, so a square screen shows x from -2 to 2, and x = 1
    // lands at 3/4 of 1000 pixels.
    h.SetScreenSize(1000, 1000);
    EXPECT_NEAR(cam.VisibleWorldRect().w, 4.f, 1e-4f);
    EXPECT_NEAR(cam.WorldToScreenPoint({1.f, 1.f, 0.f}).x, 750.f, 1e-3f);
}

TEST(Camera, MainIsTheActiveOneTaggedMainCamera) {
    engine::testing::Headless h;
    auto& other = engine::SceneObject::Create("Other");
    other.AddComponent<engine::Camera>();
    // An active camera without the tag does not count as main.
    EXPECT_EQ(engine::Camera::Main(), nullptr);
    auto& main = engine::SceneObject::Create("Main Camera");
    main.tag = engine::Camera::kMainTag;
    auto& cam = main.AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(), &cam);
    main.SetActive(false);
    EXPECT_EQ(engine::Camera::Main(), nullptr);
}

TEST(Camera, DrawingOrderIsDepthThenCreation) {
    engine::testing::Headless h;
    auto& a = engine::SceneObject::Create("A").AddComponent<engine::Camera>();
    auto& b = engine::SceneObject::Create("B").AddComponent<engine::Camera>();
    auto& c = engine::SceneObject::Create("C").AddComponent<engine::Camera>();
    a.depth = 1.f;
    c.SetEnabled(false);
    // The disabled c is left out, and b precedes the older a because a's depth was raised to 1.
    auto order = engine::Camera::Drawing();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], &b);
    EXPECT_EQ(order[1], &a);
}

TEST(Camera, CullingMaskSelectsLayers) {
    engine::Camera cam;
    cam.cullingMask = 1u << 5;
    EXPECT_TRUE(cam.Draws(5));
    EXPECT_FALSE(cam.Draws(0));
    // A layer past the mask's bits must give false, not a shift by 40.
    EXPECT_FALSE(cam.Draws(40));
}

}  // namespace
