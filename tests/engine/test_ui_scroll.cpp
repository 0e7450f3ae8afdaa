/*
 * Drives scrolling, masking and automatic layout through a headless engine. The Scroll fixture
 * builds a pager whose content moves left as the position goes from 0 to 1, and its tests move it
 * by setter or by simulated pointer, then read anchoredPosition back. Pointer steps are each
 * followed by a frame before the result is checked. The layout group tests build their own canvas
 * and either call Rebuild directly or run a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;

constexpr float kEps = 1e-3f;

// The defaults keep the node centred in its parent with size as its real size; callers change
// anchors and pivot afterwards where they need an edge.
RectTransform& Node(SceneObject& parent, const char* name, Vec2 size) {
    auto& o = SceneObject::Create(name, &parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.sizeDelta = size;
    return rt;
}

// A 400x300 viewport centred on the screen (screen x 760..1160), a horizontal row of pages as its
// content, anchored at the viewport's left edge.
class Scroll : public ::testing::Test {
  protected:
    engine::testing::Headless h;
    SceneObject* canvas = nullptr;
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    engine::ScrollRect* scroll = nullptr;

    // Must be called first in each test, as the pointers are null until then. Anchors and pivots
    // sit on the left edge, so content x is 0 at the start and page i lies at pageWidth × i. The
    // pages are the content's children in that order, which lets a test pick one by index. The
    // Image and Button on each page give the pointer something to hit.
    void Build(int pages, float pageWidth = 400.f) {
        canvas = &SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        view = &Node(*canvas, "View", {400, 300});
        view->GetObject().AddComponent<engine::Image>();
        view->GetObject().AddComponent<engine::RectMask2D>();
        content = &Node(view->GetObject(), "Content", {pageWidth * pages, 300});
        content->anchorMin = content->anchorMax = {0.f, 0.5f};
        content->pivot = {0.f, 0.5f};
        for (int i = 0; i < pages; ++i) {
            auto& page = Node(content->GetObject(), "Page", {pageWidth, 300});
            page.anchorMin = page.anchorMax = {0.f, 0.5f};
            page.pivot = {0.f, 0.5f};
            page.anchoredPosition = {pageWidth * i, 0.f};
            page.GetObject().AddComponent<engine::Image>();
            page.GetObject().AddComponent<engine::Button>();
        }
        scroll = &view->GetObject().AddComponent<engine::ScrollRect>();
        scroll->content = content;
        scroll->vertical = false;
        scroll->inertia = false;
    }
};

TEST_F(Scroll, NormalisedPositionSpansTheOverflow) {
    Build(4);  // 1600 wide in 400: 1200 hidden
    struct Case {
        float set;
        float contentX;  // anchored x after setting
        float read;
    };
    for (Case c : {Case{0.f, 0.f, 0.f},
                   {1.f, -1200.f, 1.f},
                   {0.25f, -300.f, 0.25f},
                   {1.f / 3.f, -400.f, 1.f / 3.f},
                   {1.5f, -1200.f, 1.f},
                   {-0.5f, 0.f, 0.f}}) {
        // x is -position × 1200, so 0.25 gives -300. By default 1.5 and -0.5 stop at the ends, and
        // reading back returns the clamped value, not the one that was set.
        scroll->SetHorizontalNormalizedPosition(c.set);
        EXPECT_NEAR(content->anchoredPosition.x, c.contentX, kEps) << c.set;
        EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), c.read, kEps) << c.set;
    }
    scroll->movementType = engine::ScrollMovement::Unrestricted;
    scroll->SetHorizontalNormalizedPosition(1.5f);
    // Without limits the same formula runs past the end: -1.5 × 1200.
    EXPECT_NEAR(content->anchoredPosition.x, -1800.f, kEps);
}

TEST_F(Scroll, ContentThatFitsHasNothingToScroll) {
    Build(1);  // exactly the viewport's width
    scroll->SetHorizontalNormalizedPosition(1.f);
    EXPECT_NEAR(content->anchoredPosition.x, 0.f, kEps);
    // The overflow is 400 - 400 = 0, so a plain division would be 0 / 0. The result must be
    // exactly 0, not NaN.
    EXPECT_EQ(scroll->HorizontalNormalizedPosition(), 0.f);
    // One page: a pager's 0/0 position is no position.
    for (float bad : {std::nanf(""), INFINITY, -INFINITY}) {
        // Clamping alone does not filter NaN, since comparisons with it are false, and infinity
        // times an overflow of 0 is NaN as well. One such value in anchoredPosition would spread
        // to every rectangle worked out from it.
        scroll->SetHorizontalNormalizedPosition(bad);
        EXPECT_EQ(content->anchoredPosition, Vec2(0.f, 0.f));
    }
    // This mode does not limit the position, so here the bad value must be caught by something
    // other than the clamp.
    scroll->movementType = engine::ScrollMovement::Unrestricted;
    scroll->SetHorizontalNormalizedPosition(std::nanf(""));
    EXPECT_EQ(content->anchoredPosition, Vec2(0.f, 0.f));
}

TEST_F(Scroll, DragMovesTheContentAndStopsAtTheEdges) {
    Build(4);
    int begins = 0, ends = 0;
    // The handlers capture the counters by reference, which is fine as long as both live to the
    // end of the test.
    auto b = scroll->onBeginDrag.Connect([&](engine::PointerEventData&) { ++begins; });
    auto e = scroll->onEndDrag.Connect([&](engine::PointerEventData&) { ++ends; });
    // The press lands on page 0, which has a Button of its own, yet the drag must still reach the
    // ScrollRect on the viewport above it.
    h.PointerDown(1100, 540);
    h.RunFrames(1);
    h.PointerMove(900, 540);
    h.RunFrames(1);
    EXPECT_NEAR(content->anchoredPosition.x, -200.f, kEps);
    // 200 of the 1200 hidden units have moved by.
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 200.f / 1200.f, kEps);
    h.PointerMove(1100, 600);  // back to the start, and vertical is off
    h.RunFrames(1);
    EXPECT_EQ(content->anchoredPosition, Vec2(0.f, 0.f));
    h.PointerMove(1400, 540);  // past the left edge: clamped
    h.RunFrames(1);
    EXPECT_NEAR(content->anchoredPosition.x, 0.f, kEps);
    h.PointerUp(1400, 540);
    h.RunFrames(1);
    // Three moves belong to one drag, so each signal fires once.
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(Scroll, InertiaGlidesAfterTheDragAndSlowsDown) {
    Build(4);
    scroll->inertia = true;
    h.PointerDown(1100, 540);
    h.RunFrames(1);
    // The drag is split over two frames of 100 units each, so there is a steady speed to carry on
    // with after the release.
    h.PointerMove(1000, 540);
    h.RunFrames(1);
    h.PointerMove(900, 540);
    h.RunFrames(1);
    h.PointerUp(900, 540);
    h.RunFrames(1);
    // Taken one frame after the release, so any further movement comes from inertia and not from
    // the pointer.
    float released = content->anchoredPosition.x;
    h.RunFrames(10);
    float later = content->anchoredPosition.x;
    EXPECT_LT(later, released);
    // 100 units a frame is 6000 a second at 60 frames a second; after the release the speed must
    // have dropped below that.
    EXPECT_LT(std::fabs(scroll->Velocity().x), 100.f * 60.f);
    h.RunSeconds(10);
    // Compared exactly: the speed has to reach zero in the end, not just shrink for ever.
    EXPECT_EQ(scroll->Velocity().x, 0.f);
    EXPECT_GE(content->anchoredPosition.x, -1200.f - kEps);  // never past the end
}

TEST_F(Scroll, TheMaskHidesAndShieldsWhatLiesOutside) {
    Build(4);
    // Page 1 lies at screen x 1160..1560: outside the viewport, so it neither draws nor takes clicks.
    auto* page1 = content->GetObject().Children()[1].get();
    // Only page 1 is ruled out; what else the ray may hit there is left open.
    EXPECT_NE(engine::UiSystem::Raycast({1300, 540}), page1);
    // Without this flag the test would pass if page 1 were absent from the list and the loop
    // checked nothing.
    bool found = false;
    for (const auto& item : engine::UiSystem::CollectDrawList())
        if (&item.graphic->GetObject() == page1) {
            found = true;
            // The page stays in the draw list and carries the viewport's rectangle, x 760 and
            // width 400, as its clip.
            EXPECT_TRUE(item.clipped);
            EXPECT_NEAR(item.clip.x, 760.f, kEps);
            EXPECT_NEAR(item.clip.w, 400.f, kEps);
        }
    EXPECT_TRUE(found);
    // A third of 1200 moves the content by one page width, which brings page 1 to x 760 to 1160
    // under the same mask.
    scroll->SetHorizontalNormalizedPosition(1.f / 3.f);
    EXPECT_EQ(engine::UiSystem::Raycast({960, 540}), page1);
}

// Children of 100x50, 60x80 and 40x40 in a 400x200 box, padding left 10 right 20 top 5 bottom 15,
// spacing 8. Expected top-left corners are measured from the box's top-left, y down.
TEST(UiLayoutGroups, PlaceChildrenByPaddingSpacingAndAlignment) {
    engine::testing::Headless h;
    struct Case {
        bool vertical;
        engine::ChildAlignment align;
        std::vector<Vec2> topLeft;
    };
    using A = engine::ChildAlignment;
    // Horizontal run 100+60+40+16 = 216 wide in 370 free: centre adds 77, right 154.
    // Vertical run 50+80+40+16 = 186 high in 180: taller than the room, starts at the top.
    std::vector<Case> cases{
        {false, A::UpperLeft, {{10, 5}, {118, 5}, {186, 5}}},
        {false, A::MiddleCenter, {{87, 70}, {195, 55}, {263, 75}}},
        {false, A::LowerRight, {{164, 135}, {272, 105}, {340, 145}}},
        {true, A::UpperLeft, {{10, 5}, {10, 63}, {10, 151}}},
        {true, A::UpperRight, {{280, 5}, {320, 63}, {340, 151}}},
        {true, A::MiddleCenter, {{145, 5}, {165, 63}, {175, 151}}},
    };
    // Across the run each child is aligned by itself within the padded box. For MiddleCenter in a
    // row the free height is 200 - 5 - 15 = 180, so the child of height 50 starts at 5 + (180 -
    // 50) / 2 = 70.
    for (const Case& c : cases) {
        auto& canvas = SceneObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& box = Node(canvas, "Box", {400, 200});
        std::vector<RectTransform*> kids{&Node(box.GetObject(), "A", {100, 50}),
                                         &Node(box.GetObject(), "B", {60, 80}),
                                         &Node(box.GetObject(), "C", {40, 40})};
        kids[1]->pivot = {0.f, 1.f};  // the pivot must not move the placement
        // The two branches have unrelated pointer types, so one is cast to the base class to give
        // the conditional a common type.
        engine::LayoutGroup* g = c.vertical
                                     ? static_cast<engine::LayoutGroup*>(
                                           &box.GetObject().AddComponent<engine::VerticalLayoutGroup>())
                                     : &box.GetObject().AddComponent<engine::HorizontalLayoutGroup>();
        g->padding = {10, 20, 5, 15};
        g->spacing = 8;
        g->childAlignment = c.align;
        // Places the children at once, so no frame is needed before their rectangles are read.
        g->Rebuild();
        engine::Rect b = box.CanvasRect();
        for (size_t i = 0; i < kids.size(); ++i) {
            engine::Rect r = kids[i]->CanvasRect();
            EXPECT_NEAR(r.x - b.x, c.topLeft[i].x, kEps) << "case " << &c - cases.data() << " child " << i;
            // Canvas rectangles have their origin at the bottom with y going up. The distance
            // between the two top edges turns that into the table's y-down value.
            EXPECT_NEAR(b.y + b.h - (r.y + r.h), c.topLeft[i].y, kEps)
                << "case " << &c - cases.data() << " child " << i;
        }
        SceneObject::Destroy(canvas);
        // Gives the engine a frame after the destruction before the next case creates its own
        // canvas.
        h.RunFrames(1);
    }
}

TEST(UiLayoutGroups, FitterSizesTheRowToItsChildren) {
    engine::testing::Headless h;
    auto& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& row = Node(canvas, "Row", {10, 10});
    for (int i = 0; i < 3; ++i)
        Node(row.GetObject(), "Page", {300, 200});
    // An inactive child must not count: with it the row would grow by 999 plus another gap of 20.
    Node(row.GetObject(), "Hidden", {999, 999}).GetObject().SetActive(false);
    auto& g = row.GetObject().AddComponent<engine::HorizontalLayoutGroup>();
    g.padding = {12, 18, 0, 0};
    g.spacing = 20;
    auto& fit = row.GetObject().AddComponent<engine::ContentSizeFitter>();
    fit.horizontalFit = engine::FitMode::PreferredSize;
    h.RunFrames(1);  // both run in LateUpdate
    // 300 × 3 + 12 + 18 + 20 × 2, as a pager computes its pages from.
    EXPECT_NEAR(row.RectSize().x, 970.f, kEps);
    // Only the horizontal fit was set, so the height keeps the 10 it was created with.
    EXPECT_NEAR(row.RectSize().y, 10.f, kEps);
    // Across the row the preferred size is that of the tallest active child, here with no vertical
    // padding to add.
    EXPECT_NEAR(g.PreferredSize().y, 200.f, kEps);
}

}  // namespace
