/*
 * Checks how UI rectangles get from anchors, pivots and sizes to screen pixels. CanvasScaler turns
 * a screen size into one factor, RectTransform places a rectangle inside its parent's, and the
 * canvas factor and local scales are applied on the way to the screen. Canvas coordinates have y
 * going up, while screen rectangles start at the top-left with y going down, so the expected y
 * values are flipped. Layout is read straight after fields are set, without running a frame.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Rect;
using engine::Vec2;

struct ScalerCase {
    const char* name;
    float w, h, match;
    float expected;
};

class ScalerFactor : public ::testing::TestWithParam<ScalerCase> {};

// The result equals (w / 1920)^(1 - match) × (h / 1080)^match. For 2400x1080 at 0.5 that is
// sqrt(1.25) ≈ 1.118, where a plain average would give 1.125; the tolerance of 1e-4 tells the two
// apart. A match of 7 counts as 1, so height alone decides.
TEST_P(ScalerFactor, BlendsWidthAndHeightRatiosInLogSpace) {
    const ScalerCase& c = GetParam();
    engine::CanvasScaler s;
    s.matchWidthOrHeight = c.match;
    EXPECT_NEAR(s.ScaleFor(c.w, c.h), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Ui, ScalerFactor,
                         ::testing::Values(ScalerCase{"Reference", 1920, 1080, 0.5f, 1.f},
                                           ScalerCase{"HalfSizeSameAspect", 960, 540, 0.3f, 0.5f},
                                           ScalerCase{"WideMatchWidth", 2400, 1080, 0.f, 1.25f},
                                           ScalerCase{"WideMatchHeight", 2400, 1080, 1.f, 1.f},
                                           ScalerCase{"WideHalfway", 2400, 1080, 0.5f,
                                                      1.118034f},  // sqrt(1.25 × 1)
                                           ScalerCase{"TabletMatchWidth", 1440, 1080, 0.f, 0.75f},
                                           ScalerCase{"MatchIsClamped", 2400, 1080, 7.f, 1.f}),
                         [](const auto& info) { return info.param.name; });

TEST(CanvasScaler, ConstantPixelSizeUsesItsFactor) {
    engine::CanvasScaler s;
    s.scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    s.scaleFactor = 2.f;
    // The screen size plays no part in this mode; scaling against 1920x1080 would give a factor
    // below 1 here.
    EXPECT_EQ(s.ScaleFor(640, 480), 2.f);
}

// Inputs are in canvas units with y up. The canvas factor is 1 at the reference size, so units and
// pixels have the same length in this table.
struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, pos;
    Rect expected;  // screen pixels at 1920x1080, top-left origin
};

class RectLayout : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectLayout, PlacesTheRectOnScreen) {
    const RectCase& c = GetParam();
    // Lives for the whole test body, so it is there before the first object is created and
    // outlasts the use of them all.
    engine::testing::Headless h;
    auto& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>();
    auto& node = engine::SceneObject::Create("Node", &canvas);
    auto& rt = node.AddComponent<engine::RectTransform>();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.sizeDelta = c.sizeDelta;
    rt.anchoredPosition = c.pos;
    // The node has a canvas as its parent, so the parent rectangle is the full 1920x1080 screen.
    Rect r = rt.ScreenRect();
    EXPECT_NEAR(r.x, c.expected.x, 1e-2f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-2f);
    EXPECT_NEAR(r.w, c.expected.w, 1e-2f);
    EXPECT_NEAR(r.h, c.expected.h, 1e-2f);
}

// With both anchors on one point, sizeDelta is the size itself; with anchors apart, it is added to
// the span between them, so -40 on 1920 leaves 1880 with 20 on either side. The pivot is the point
// of the rectangle that anchoredPosition places: a pivot of {0, 0} puts the bottom-left corner at
// the middle, so the top edge lies at 540 - 100 = 440.
INSTANTIATE_TEST_SUITE_P(
    Ui, RectLayout,
    ::testing::Values(
        // A centred button 200 units below the middle (canvas y goes up, screen y down).
        RectCase{"CentredBelowMiddle",
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {400, 120},
                 {0, -200},
                 {760, 680, 400, 120}},
        RectCase{"StretchedFullScreen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1920, 1080}},
        RectCase{
            "StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {20, 10, 1880, 1060}},
        RectCase{"TopLeftCornerPivot", {0, 1}, {0, 1}, {0, 1}, {300, 100}, {50, -30}, {50, 30, 300, 100}},
        RectCase{"BottomRightPivot", {1, 0}, {1, 0}, {1, 0}, {300, 100}, {0, 0}, {1620, 980, 300, 100}},
        RectCase{"TopBarStretchedAcross", {0, 1}, {1, 1}, {0.5f, 1}, {0, 150}, {0, 0}, {0, 0, 1920, 150}},
        RectCase{"PivotOffsetMovesRect",
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0, 0},
                 {100, 100},
                 {0, 0},
                 {960, 440, 100, 100}}),
    [](const auto& info) { return info.param.name; });

// Members are initialised in the order written, so h must stay first: the canvas is created after
// it, and h is destroyed last. The other members are plain references and own nothing.
class UiTree : public ::testing::Test {
  protected:
    engine::testing::Headless h;
    engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
    engine::CanvasScaler& scaler = canvas.AddComponent<engine::CanvasScaler>();
    engine::Canvas& c = canvas.AddComponent<engine::Canvas>();

    // Leaves anchors and pivot at their defaults, which centre the node in its parent: size is
    // then the real size and pos the offset of its middle, y up.
    engine::RectTransform& Node(engine::SceneObject& parent, Vec2 size, Vec2 pos = {}) {
        auto& o = engine::SceneObject::Create("Node", &parent);
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.sizeDelta = size;
        rt.anchoredPosition = pos;
        return rt;
    }
};

TEST_F(UiTree, ChildrenLayOutInsideTheirParentAndFollowItsScale) {
    auto& panel = Node(canvas, {800, 400}, {100, 0});
    auto& child = Node(panel.GetObject(), {0, 0});
    child.anchorMin = {0, 0};
    // The child spans the left half of the panel and its full height. Its sizeDelta is zero, so
    // the anchors alone give 0.5 × 800 = 400 by 400.
    child.anchorMax = {0.5f, 1};
    Rect r = child.ScreenRect();
    EXPECT_NEAR(r.x, 660.f, 1e-2f);  // panel left: 960 + 100 - 400
    EXPECT_NEAR(r.w, 400.f, 1e-2f);
    EXPECT_NEAR(r.h, 400.f, 1e-2f);

    // Scaling the panel scales the child about the panel's pivot.
    panel.GetTransform().localScale = {0.5f, 0.5f, 1.f};
    r = child.ScreenRect();
    EXPECT_NEAR(r.x, 860.f, 1e-2f);  // 1060 - 200
    EXPECT_NEAR(r.w, 200.f, 1e-2f);
    // The panel's middle stays at y 540 and its height halves to 200, so the top edge is at 540 -
    // 100.
    EXPECT_NEAR(r.y, 440.f, 1e-2f);
}

TEST_F(UiTree, CanvasScaleAppliesToEverySizeAndPosition) {
    // Both ratios are 2/3 here, so the factor does not depend on the match setting.
    h.SetScreenSize(1280, 720);  // factor 2/3
    auto& node = Node(canvas, {300, 150}, {0, -300});
    Rect r = node.ScreenRect();
    EXPECT_NEAR(r.w, 200.f, 1e-2f);
    EXPECT_NEAR(r.h, 100.f, 1e-2f);
    EXPECT_NEAR(r.Center().x, 640.f, 1e-2f);
    EXPECT_NEAR(r.Center().y, 560.f, 1e-2f);  // 360 + 300 × 2/3
    // A wider phone matched on height keeps the vertical layout and gains width.
    h.SetScreenSize(2400, 1080);
    scaler.matchWidthOrHeight = 1.f;
    // Matched on height the factor is 1080 / 1080 = 1, so the middle lies 300 pixels below 540.
    // Matching the width would give 1.25 and push it further down.
    EXPECT_NEAR(node.ScreenRect().Center().y, 840.f, 1e-2f);
    // RectSize stays in canvas units whatever the screen factor is.
    EXPECT_NEAR(node.RectSize().x, 300.f, 1e-3f);
}

TEST_F(UiTree, LayoutIsRecomputedAfterChanges) {
    auto& node = Node(canvas, {100, 100});
    EXPECT_NEAR(node.ScreenRect().w, 100.f, 1e-3f);
    // Written straight to the field after the layout has been read once, so a result kept from the
    // first read must not be returned again.
    node.sizeDelta = {250, 100};
    EXPECT_NEAR(node.ScreenRect().w, 250.f, 1e-3f);
    node.SetSize({40, 30});
    EXPECT_EQ(node.RectSize(), (Vec2{40, 30}));
}

TEST_F(UiTree, ObjectsWithoutRectTransformPassTheirParentsRectThrough) {
    auto& panel = Node(canvas, {600, 300});
    auto& group = engine::SceneObject::Create("Group", &panel.GetObject());
    auto& inner = Node(group, {0, 0});
    inner.anchorMin = {0, 0};
    inner.anchorMax = {1, 1};
    // Compared exactly: with full anchors and no sizeDelta, the inner node takes over the panel's
    // rectangle although Group sits between them.
    EXPECT_EQ(inner.ScreenRect(), panel.ScreenRect());
}

TEST_F(UiTree, ScreenPointsMapIntoLocalSpace) {
    auto& node = Node(canvas, {200, 100}, {100, 0});
    // The node's middle is at (1060, 540). The point lies 50 to the right and 20 higher on screen,
    // and local y goes up, so the result is (50, 20).
    Vec2 local = node.ScreenToLocalPoint({1060.f + 50.f, 540.f - 20.f});
    EXPECT_NEAR(local.x, 50.f, 1e-3f);
    EXPECT_NEAR(local.y, 20.f, 1e-3f);
    EXPECT_TRUE(node.ContainsScreenPoint({1060, 540}));
    // The node covers x 960 to 1160, which leaves 900 outside.
    EXPECT_FALSE(node.ContainsScreenPoint({900, 540}));
}

}  // namespace
