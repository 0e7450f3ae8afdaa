/*
 * Checks a paged scroll view and the tabs and dots that follow it, on a headless engine. Tests
 * page it through PageTo, its drag handlers, or a click on a tab or dot, then read back the index,
 * the notifications and the normalized scroll position, which runs from 0 at the first page to 1
 * at the last. The index and its notification come at once, while the position moves only as
 * frames or Step advance it. The tab fixture builds on the pager's.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "WidgetFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "ui/widgets/MyToggle.h"
#include "ui/widgets/MyToggleGroup.h"
#include "ui/widgets/PageView.h"
#include "ui/widgets/SliderController.h"
#include "ui/widgets/UIButton.h"

namespace {

using Game::PageView;

class WidgetPager : public widget_test::WidgetTest {
  protected:
    // A 400 x 200 scroll view whose content lines up `pages` pages of the view's size.
    PageView& Pager(int pages, bool fitted = true) {
        auto& view = Node(*canvas, "Pager", {400, 200});
        auto& scroll = view.AddComponent<engine::ScrollRect>();
        scroll.vertical = false;
        scroll.inertia = false;
        auto& content = Node(view, "Content", {400.f * static_cast<float>(std::max(pages, 1)), 200}, false);
        auto* crt = content.GetComponent<engine::RectTransform>();
        // Anchored and pivoted at the top left, so a change of width moves only the right edge and
        // the first page stays where it is.
        crt->anchorMin = crt->anchorMax = {0.f, 1.f};
        crt->pivot = {0.f, 1.f};
        if (fitted) {
            content.AddComponent<engine::HorizontalLayoutGroup>();
            content.AddComponent<engine::ContentSizeFitter>().horizontalFit = engine::FitMode::PreferredSize;
        }
        for (int i = 0; i < pages; ++i)
            Node(content, "Page", {400, 200});
        scroll.content = crt;
        auto& pager = view.AddComponent<PageView>();
        h.RunFrames(1);
        return pager;
    }
    float Pos(PageView& p) { return p.Rect()->HorizontalNormalizedPosition(); }
};

TEST_F(WidgetPager, PagePositionsSpreadTheContentEvenly) {
    struct Case {
        float width;
        int count;
        std::vector<float> expected;
    };
    // Page i of n sits at i / (n - 1) of the scroll range: with 4 pages, page 1 is at 1/3. The
    // width does not shift it, as 1200 and 1260 both give 0.5 for 3 pages.
    const Case cases[] = {
        {1200.f, 3, {0.f, 0.5f, 1.f}},
        {1600.f, 4, {0.f, 1.f / 3.f, 2.f / 3.f, 1.f}},
        {1260.f, 3, {0.f, 0.5f, 1.f}},  // padding and spacing included in the width
        {400.f, 1, {0.f}},              // nothing to scroll: no division by zero
        {0.f, 3, {0.f, 0.f, 0.f}},      // an empty content scrolls nowhere
        {800.f, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " wide, " << c.count << " pages");
        std::vector<float> got = PageView::PagePositions(c.width, c.count);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.expected[i], 1e-6f);
    }
}

TEST_F(WidgetPager, ADragEndsOnTheNearestPageTheFirstOnATie) {
    const std::vector<float> three{0.f, 0.5f, 1.f};
    struct Case {
        float at;
        int page;
    };
    // 0.25 and 0.75 are exact in a float and lie halfway between two pages, so they are true ties:
    // 0.25 gives page 0 and 0.75 gives page 1.
    for (Case c : {Case{0.f, 0}, Case{0.24f, 0}, Case{0.25f, 0}, Case{0.26f, 1}, Case{0.75f, 1},
                   Case{0.76f, 2}, Case{1.f, 2}}) {
        SCOPED_TRACE(c.at);
        EXPECT_EQ(PageView::NearestPage(three, c.at), c.page);
    }
    EXPECT_EQ(PageView::NearestPage({}, 0.5f), -1);
}

TEST_F(WidgetPager, TheContentLayoutGivesThePagesAndTheViewGlidesToTheSettledOne) {
    auto& p = Pager(3);
    ASSERT_EQ(p.PosList().size(), 3u);
    EXPECT_FLOAT_EQ(p.PosList()[1], 0.5f);
    std::vector<int> notified;
    auto c = p.OnIndexChangedNotify.Connect([&](int i) { notified.push_back(i); });

    h.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(Pos(p), 0.f) << "the pager does not move before a drag end or PageTo";

    // 0.3 is 0.2 away from page 1 and 0.3 away from page 0, so the drag must settle on page 1.
    p.Rect()->SetHorizontalNormalizedPosition(0.3f);
    engine::PointerEventData e;
    p.OnBeginDrag(e);
    EXPECT_TRUE(p.IsDrag());
    p.OnEndDrag(e);
    // No frame has run since OnEndDrag, so the index, the flag and the one notification must be in
    // place before the glide starts.
    EXPECT_EQ(p.CurIndex(), 1);
    EXPECT_FALSE(p.IsDrag());
    EXPECT_EQ(notified, std::vector<int>{1});
    h.RunSeconds(1.0);
    EXPECT_NEAR(Pos(p), 0.5f, 1e-3f);
}

TEST_F(WidgetPager, PagingOutsideThePagesDoesNothing) {
    auto& p = Pager(3);
    int notified = 0;
    auto c = p.OnIndexChangedNotify.Connect([&](int) { ++notified; });
    // 3 is the first index past three pages. IsDrag() is expected true although no drag has begun,
    // so it cannot be read as a finger being down.
    for (int index : {3, 7, -1}) {
        SCOPED_TRACE(index);
        p.PageTo(index);
        EXPECT_EQ(notified, 0);
        EXPECT_EQ(p.CurIndex(), 0);
        EXPECT_TRUE(p.IsDrag());
    }
    p.PageTo(2);
    EXPECT_EQ(notified, 1);
    EXPECT_FLOAT_EQ(p.TargetHorizontal(), 1.f);
}

TEST_F(WidgetPager, AOnePagePagerStaysPut) {
    auto& p = Pager(1);
    ASSERT_EQ(p.PosList(), std::vector<float>{0.f});
    p.PageTo(0);
    h.RunSeconds(0.5);
    EXPECT_FALSE(std::isnan(Pos(p)));
    EXPECT_FLOAT_EQ(Pos(p), 0.f);
}

TEST_F(WidgetPager, ALongFrameArrivesWithoutOvershooting) {
    auto& p = Pager(3);
    p.PageTo(1);
    // 0.1 x 20 is 2, twice the whole way, so the step has to be capped: uncapped it would carry
    // the position from 0 to 1.
    p.Step(0.1f);  // two frames' worth of glide at speed 20
    EXPECT_FLOAT_EQ(Pos(p), 0.5f);
    p.Step(5.f);
    EXPECT_FLOAT_EQ(Pos(p), 0.5f);
    p.PageTo(0);
    // 0.02 x 20 covers 0.4 of the way from 0.5 to 0, which leaves 0.3.
    p.Step(0.02f);
    EXPECT_NEAR(Pos(p), 0.5f * 0.6f, 1e-4f) << "a short frame still glides by dt x speed";
}

TEST_F(WidgetPager, ContentWithoutALayoutUsesItsOwnWidth) {
    auto& p = Pager(4, false);
    ASSERT_EQ(p.PosList().size(), 4u);
    EXPECT_NEAR(p.PosList()[1], 1.f / 3.f, 1e-6f);
}

// Adds three toggles under one group, with or without a pager behind them. A pager has to be built
// before MakeTabs, which takes it, and turnedOn records the Index of each tab the group announces,
// in order.
class WidgetTabs : public WidgetPager {
  protected:
    void MakeTabs(PageView* pager) {
        auto& bar = Node(*canvas, "Tabs", {600, 100}, false);
        // Keeps the bar clear of the pager, which reaches 100 pixels either side of the centre, so
        // a click on a tab cannot land on a page.
        bar.GetComponent<engine::RectTransform>()->anchoredPosition = {0.f, -400.f};
        for (int i = 0; i < 3; ++i) {
            auto& t = Node(bar, "Tab", {200, 100});
            t.GetComponent<engine::RectTransform>()->anchoredPosition = {
                -200.f + 200.f * static_cast<float>(i), 0.f};
            auto& toggle = t.AddComponent<Game::MyToggle>();
            toggle.Index = i;
            tabs.push_back(&toggle);
        }
        group = &bar.AddComponent<Game::MyToggleGroup>();
        group->SetPageView(pager);
        // The group wakes after its toggles were added, as a document builds it.
        for (auto* t : tabs)
            group->AddMyToggle(t);
        on = group->OnToggleOnNotify.Connect([this](Game::MyToggle* t) { turnedOn.push_back(t->Index); });
        // Anything the group announces while it settles lands in turnedOn too, so tests clear the
        // list before they act.
        h.RunFrames(2);
    }
    std::vector<Game::MyToggle*> tabs;
    Game::MyToggleGroup* group = nullptr;
    std::vector<int> turnedOn;
    engine::Connection on;
};

TEST_F(WidgetTabs, ATabPagesThePagerAndADraggedPageTurnsItsTabOn) {
    auto& p = Pager(3);
    MakeTabs(&p);
    turnedOn.clear();

    // The click turns the pager, whose page change comes back to the group; that round trip must
    // not announce the tab a second time.
    ASSERT_TRUE(h.ClickObject(tabs[2]->GetObject()));
    EXPECT_TRUE(tabs[2]->IsOn());
    EXPECT_FALSE(tabs[0]->IsOn());
    EXPECT_EQ(p.CurIndex(), 2);
    EXPECT_EQ(group->CurToggleIndex(), 2);
    EXPECT_EQ(turnedOn, std::vector<int>{2}) << "announced once, through the pager";

    int ownEvents = 0;
    auto c = tabs[1]->onValueChanged.Connect([&](bool) { ++ownEvents; });
    turnedOn.clear();
    p.Rect()->SetHorizontalNormalizedPosition(0.6f);
    engine::PointerEventData e;
    p.OnEndDrag(e);
    EXPECT_TRUE(tabs[1]->IsOn());
    EXPECT_FALSE(tabs[2]->IsOn());
    EXPECT_EQ(ownEvents, 0) << "the tab follows the page without raising its own event";
    EXPECT_EQ(turnedOn, std::vector<int>{1});
    EXPECT_EQ(group->CurToggleIndex(), 1);

    turnedOn.clear();
    p.PageTo(1);
    EXPECT_TRUE(turnedOn.empty()) << "the page it is on already";
}

TEST_F(WidgetTabs, WithoutAPagerATabAnnouncesItselfAndTurningOffIsIgnored) {
    MakeTabs(nullptr);
    turnedOn.clear();
    ASSERT_TRUE(h.ClickObject(tabs[1]->GetObject()));
    EXPECT_EQ(turnedOn, std::vector<int>{1});
    EXPECT_EQ(group->CurToggleIndex(), 1);
    // With no pager to report a page, the group has to switch the tab itself. The list gains a 2
    // and nothing for the tab that was on before.
    group->PageTo(2);
    EXPECT_EQ(turnedOn, (std::vector<int>{1, 2}));
    EXPECT_TRUE(tabs[2]->IsOn());
}

TEST_F(WidgetPager, TheIndicatorWidensTheCurrentPageAndPagesOnAClick) {
    auto& p = Pager(3);
    auto& bar = Node(*canvas, "Dots", {300, 40}, false);
    bar.GetComponent<engine::RectTransform>()->anchoredPosition = {0.f, -300.f};
    std::vector<Game::UIButton*> dots;
    for (int i = 0; i < 3; ++i) {
        auto& d = Node(bar, "Dot", {40, 20});
        d.GetComponent<engine::RectTransform>()->anchoredPosition = {-100.f + 100.f * static_cast<float>(i),
                                                                     0.f};
        dots.push_back(&d.AddComponent<Game::UIButton>());
    }
    auto& slider = bar.AddComponent<Game::SliderController>();
    slider.SetPageView(&p);
    bar.SetActive(false);
    bar.SetActive(true);  // hooks once, however often it is enabled
    h.RunFrames(1);
    // The test never sets ID: the slider numbers the dots and takes its cell size from them.
    EXPECT_EQ(dots[2]->ID, 2);
    EXPECT_EQ(slider.CellSize(), (engine::Vec2{40, 20}));

    p.PageTo(1);
    auto size = [&](int i) {
        return dots[static_cast<size_t>(i)]->GetObject().GetComponent<engine::RectTransform>()->sizeDelta;
    };
    EXPECT_NEAR(size(1).x, 40.f * 1.32f, 1e-4f);
    EXPECT_EQ(size(0), (engine::Vec2{40, 20}));

    ASSERT_TRUE(h.ClickObject(dots[2]->GetObject()));
    EXPECT_EQ(p.CurIndex(), 2);
    EXPECT_NEAR(size(2).x, 40.f * 1.32f, 1e-4f);
    EXPECT_EQ(size(1), (engine::Vec2{40, 20}));
}

}  // namespace
