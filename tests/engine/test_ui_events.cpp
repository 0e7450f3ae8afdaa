/*
 * Tests how the UI picks the object under the pointer and turns pointer input into enter, exit,
 * down, up, click and drag events. Tests build canvases and boxes with the fixture's helpers, then
 * either raycast directly or feed input to the Headless engine and let it run. Click counters,
 * button tints and the Recorder's list show who received what, and in which order. Positions are
 * screen pixels with y pointing down, and (960, 540) is the middle of the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::SceneObject;
using engine::Vec2;

// Records every pointer event it gets, as "<object>:<event>".
class Recorder : public engine::Component, public engine::PointerHandler {
  public:
    // The list is borrowed and must outlive the component; with none given, nothing is recorded.
    // The mask chooses which events this object takes.
    explicit Recorder(std::vector<std::string>* log = nullptr, unsigned mask = engine::kAllPointerEvents)
        : log_(log), mask_(mask) {}
    // An event missing from the mask is not taken here and can go on to a parent, which the drag
    // test relies on.
    unsigned HandledPointerEvents() const override { return mask_; }
    void OnPointerEnter(engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Note("exit"); }
    void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Note("click"); }
    void OnBeginDrag(engine::PointerEventData&) override { Note("begindrag"); }
    void OnDrag(engine::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(engine::PointerEventData&) override { Note("enddrag"); }

  private:
    void Note(const char* what) {
        if (log_)
            log_->push_back(Name() + ":" + what);
    }
    std::vector<std::string>* log_;
    unsigned mask_;
};

class UiEvents : public ::testing::Test {
  protected:
    engine::testing::Headless h;
    std::vector<std::string> events;

    SceneObject& MakeCanvas(const char* name, int sortingOrder) {
        auto& o = SceneObject::Create(name);
        o.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
        return o;
    }
    // A 200x200 image centred at `centre` in screen pixels when its parent is the canvas (for deeper
    // nodes, {960, 540} is the parent's centre).
    SceneObject& Box(SceneObject& parent, const char* name, Vec2 centre, Vec2 size = {200, 200}) {
        auto& o = SceneObject::Create(name, &parent);
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.sizeDelta = size;
        // Turns a screen position into an offset from the parent's centre, with y flipped because
        // anchored positions grow upwards: (500, 500) becomes (-460, 40).
        rt.anchoredPosition = {centre.x - 960.f, 540.f - centre.y};
        o.AddComponent<engine::Image>();
        return o;
    }
    // The counter is written through the pointer on each click, so it has to live as long as the
    // button can be clicked.
    engine::Button& ButtonAt(SceneObject& parent, const char* name, Vec2 centre, int* clicks) {
        auto& b = Box(parent, name, centre).AddComponent<engine::Button>();
        auto c = b.onClick.Connect([clicks] { ++*clicks; });
        connections.push_back(std::move(c));
        return b;
    }
    // Holds the handlers' connections for the whole test. As the last member it is destroyed
    // first, while the engine still exists.
    std::vector<engine::Connection> connections;
};

TEST_F(UiEvents, TopmostCanvasWinsWhateverItsCreationOrder) {
    // The higher canvas is made first, so creation order alone would give the wrong answer.
    auto& top = MakeCanvas("Top", 10);
    auto& bottom = MakeCanvas("Bottom", 0);
    auto& a = Box(top, "A", {500, 500});
    auto& b = Box(bottom, "B", {500, 500});
    EXPECT_EQ(engine::UiSystem::Raycast({500, 500}), &a);
    EXPECT_EQ(engine::UiSystem::RaycastAll({500, 500}), (std::vector<SceneObject*>{&a, &b}));
    // Sorting is looked up again at the next raycast: -1 now lies under 0.
    top.GetComponent<engine::Canvas>()->sortingOrder = -1;
    EXPECT_EQ(engine::UiSystem::Raycast({500, 500}), &b);
}

TEST_F(UiEvents, WithinACanvasLaterSiblingsAndChildrenAreOnTop) {
    auto& canvas = MakeCanvas("Canvas", 0);
    auto& first = Box(canvas, "First", {500, 500});
    auto& second = Box(canvas, "Second", {500, 500});
    auto& child = Box(first, "Child", {960, 540}, {50, 50});  // anchoredPosition 0: on First's pivot
    (void)child;
    // A whole subtree is drawn before the next sibling, so Second covers even First's child.
    EXPECT_EQ(engine::UiSystem::Raycast({500, 500}), &second);
    second.SetActive(false);
    EXPECT_EQ(engine::UiSystem::Raycast({500, 500}), &child);
    // 50 pixels off centre on both axes: outside the child, which reaches 25 from its centre, but
    // inside First, which reaches 100.
    EXPECT_EQ(engine::UiSystem::Raycast({450, 450}), &first);
    EXPECT_EQ(engine::UiSystem::Raycast({50, 50}), nullptr);
}

TEST_F(UiEvents, RaycastSkipsWhatCannotBeHit) {
    auto& canvas = MakeCanvas("Canvas", 0);
    auto& below = Box(canvas, "Below", {500, 500});
    auto& above = Box(canvas, "Above", {500, 500});
    above.GetComponent<engine::Image>()->raycastTarget = false;
    EXPECT_EQ(engine::UiSystem::Raycast({500, 500}), &below);

    // Turned back on so that from here on only the group decides.
    above.GetComponent<engine::Image>()->raycastTarget = true;
    auto& group = above.AddComponent<engine::CanvasGroup>();
    // The group sits on the same object as the image and covers that image too, not just children.
    group.blocksRaycasts = false;
    EXPECT_EQ(engine::UiSystem::Raycast({500, 500}), &below);
    group.ignoreParentGroups = true;  // changes nothing for the group's own setting
    EXPECT_EQ(engine::UiSystem::Raycast({500, 500}), &below);
    // A disabled group no longer counts, although its blocksRaycasts is still false.
    group.SetEnabled(false);
    EXPECT_EQ(engine::UiSystem::Raycast({500, 500}), &above);

    above.GetComponent<engine::Image>()->SetEnabled(false);
    EXPECT_EQ(engine::UiSystem::Raycast({500, 500}), &below);
    // Below itself is untouched here, but nothing on a disabled canvas can be hit.
    canvas.GetComponent<engine::Canvas>()->SetEnabled(false);
    EXPECT_EQ(engine::UiSystem::Raycast({500, 500}), nullptr);
}

TEST_F(UiEvents, NestedCanvasWithItsOwnSortingTakesItsPlaceInTheCanvasOrder) {
    auto& low = MakeCanvas("Low", 0);
    auto& high = MakeCanvas("High", 5);
    auto& popup = Box(low, "Popup", {500, 500});
    auto& inner = popup.AddComponent<engine::Canvas>();
    auto& item = Box(popup, "Item", {960, 540}, {100, 100});
    auto& cover = Box(high, "Cover", {500, 500});
    // Nested without its own sorting: part of Low, under High.
    EXPECT_EQ(engine::UiSystem::Raycast({500, 500}), &cover);
    // With its own sorting, the nested canvas is compared with the root canvases, and 10 beats
    // High's 5.
    inner.overrideSorting = true;
    inner.sortingOrder = 10;
    EXPECT_EQ(engine::UiSystem::Raycast({500, 500}), &item);
    // From front to back. Popup's own image moves up together with its child, because the nested
    // canvas is on Popup itself.
    EXPECT_EQ(engine::UiSystem::RaycastAll({500, 500}), (std::vector<SceneObject*>{&item, &popup, &cover}));
}

TEST_F(UiEvents, ADisabledNestedCanvasDrawsNothingBelowIt) {
    auto& low = MakeCanvas("Low", 0);
    auto& popup = Box(low, "Popup", {500, 500});
    auto& inner = popup.AddComponent<engine::Canvas>();
    auto& item = Box(popup, "Item", {960, 540}, {100, 100});
    // Collects the draw list afresh on every call, so it shows the state right after a change.
    auto drawn = [](const SceneObject& o) {
        for (const auto& d : engine::UiSystem::CollectDrawList())
            if (&d.graphic->GetObject() == &o)
                return true;
        return false;
    };
    EXPECT_TRUE(drawn(item));
    // A hidden panel keeps its objects active and only disables its canvas, sorted or not.
    for (bool sorted : {false, true}) {
        // Covers both cases: drawn as part of Low, and sorted as a canvas of its own. Each round
        // enables the canvas again at its end, so the next one starts from a visible panel.
        inner.overrideSorting = sorted;
        inner.SetEnabled(false);
        EXPECT_FALSE(drawn(item)) << sorted;
        EXPECT_FALSE(drawn(popup)) << sorted;
        inner.SetEnabled(true);
        EXPECT_TRUE(drawn(item)) << sorted;
    }
}

TEST_F(UiEvents, AGroupThatStopsBlockingLetsItsWholeSubtreeThrough) {
    auto& canvas = MakeCanvas("Canvas", 0);
    int clicks = 0;
    // Made first, so the panel and its child cover it.
    ButtonAt(canvas, "Below", {500, 500}, &clicks);
    auto& panel = Box(canvas, "Panel", {500, 500}, {600, 600});
    auto& child = Box(panel, "Child", {960, 540}, {100, 100});
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    EXPECT_EQ(engine::UiSystem::Raycast({500, 500}), &child);
    group.blocksRaycasts = false;
    // Neither the panel nor the child is hit now, although only the panel has a group.
    EXPECT_EQ(engine::UiSystem::Raycast({500, 500}), canvas.FindChild("Below"));
    h.Click(500, 500);
    EXPECT_EQ(clicks, 1);
    // A group lower down that ignores its parents takes the pointer again.
    auto& own = child.AddComponent<engine::CanvasGroup>();
    // Cuts the child off from the panel's setting, leaving its own group, which blocks by default.
    own.ignoreParentGroups = true;
    EXPECT_EQ(engine::UiSystem::Raycast({500, 500}), &child);
}

TEST_F(UiEvents, ClickNeedsDownAndUpOnTheSameButton) {
    auto& canvas = MakeCanvas("Canvas", 0);
    int clicksA = 0, clicksB = 0;
    auto& a = ButtonAt(canvas, "A", {300, 300}, &clicksA);
    ButtonAt(canvas, "B", {800, 300}, &clicksB);

    // By the time Click returns, the press and release have been delivered. The separate pointer
    // calls below are followed by RunFrames before anything is checked.
    h.Click(300, 300);
    EXPECT_EQ(clicksA, 1);

    // Down on A, up on B: neither clicks.
    h.PointerDown(300, 300);
    h.RunFrames(1);
    // A stays pressed while the pointer is held, which is what the later up is matched against.
    EXPECT_TRUE(a.IsPressed());
    h.PointerMove(800, 300);
    h.PointerUp(800, 300);
    h.RunFrames(1);
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
    EXPECT_FALSE(a.IsPressed());

    // Wandering off and coming back before the up still clicks.
    h.PointerDown(300, 300);
    h.RunFrames(1);
    // Leaving the button does not end the press. What counts here is where the up lands, unlike in
    // the list test below, where a parent takes the drag.
    h.PointerMove(1500, 900);
    h.RunFrames(1);
    h.PointerMove(310, 300);
    h.PointerUp(310, 300);
    h.RunFrames(1);
    EXPECT_EQ(clicksA, 2);

    // Down on empty space, up on the button.
    h.PointerDown(1500, 900);
    h.RunFrames(1);
    // The press began on nothing, so there is no button for this up to complete.
    h.PointerUp(300, 300);
    h.RunFrames(1);
    EXPECT_EQ(clicksA, 2);
}

TEST_F(UiEvents, TapWithinOneFrameClicks) {
    auto& canvas = MakeCanvas("Canvas", 0);
    int clicks = 0;
    ButtonAt(canvas, "A", {300, 300}, &clicks);
    // Both arrive before any frame runs. Looking only at the pointer's state at the end of the
    // frame would miss the tap, so the two have to be handled as separate events.
    h.PointerDown(300, 300);
    h.PointerUp(300, 300);
    h.RunFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEvents, DisabledButtonsDoNotClick) {
    auto& canvas = MakeCanvas("Canvas", 0);
    int clicks = 0;
    auto& b = ButtonAt(canvas, "A", {300, 300}, &clicks);
    b.interactable = false;
    h.Click(300, 300);
    EXPECT_EQ(clicks, 0);
    // The tint is read after one more frame, so the button has had an update in which to apply it.
    h.RunFrames(1);
    EXPECT_EQ(b.targetGraphic->stateTint, b.disabledColor);

    b.interactable = true;
    // The group is on the canvas, above the button, whose own flag is back to true: a parent alone
    // can switch it off.
    auto& group = canvas.AddComponent<engine::CanvasGroup>();
    group.interactable = false;
    h.Click(300, 300);
    EXPECT_EQ(clicks, 0);

    group.interactable = true;
    ASSERT_TRUE(h.ClickObject(b.GetObject()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEvents, ButtonTintsItsGraphicForHoverAndPress) {
    auto& canvas = MakeCanvas("Canvas", 0);
    int clicks = 0;
    auto& b = ButtonAt(canvas, "A", {300, 300}, &clicks);
    auto* img = b.GetObject().GetComponent<engine::Image>();
    h.PointerMove(300, 300);
    h.RunFrames(1);
    EXPECT_TRUE(b.IsHovered());
    EXPECT_EQ(img->stateTint, b.highlightedColor);
    h.PointerDown(300, 300);
    h.RunFrames(1);
    EXPECT_EQ(img->stateTint, b.pressedColor);
    // The release and the move away fall in one frame, so the button must end up neither pressed
    // nor hovered, and the tint goes straight back to normal.
    h.PointerUp(300, 300);
    h.PointerMove(1000, 1000);
    h.RunFrames(1);
    EXPECT_FALSE(b.IsHovered());
    EXPECT_EQ(img->stateTint, b.normalColor);
}

TEST_F(UiEvents, EventsBubbleToTheNearestHandler) {
    auto& canvas = MakeCanvas("Canvas", 0);
    auto& panel = Box(canvas, "Panel", {500, 500}, {600, 600});
    panel.AddComponent<Recorder>(&events);
    auto& label = Box(panel, "Label", {960, 540}, {100, 100});
    (void)label;
    h.Click(500, 500);  // hits Label, which has no handler
    // The panel gets the full set in order, with the click after the up.
    EXPECT_EQ(events, (std::vector<std::string>{"Panel:enter", "Panel:down", "Panel:up", "Panel:click"}));
}

TEST_F(UiEvents, DragTakenByAParentCancelsTheChildsClick) {
    auto& canvas = MakeCanvas("Canvas", 0);
    auto& list = Box(canvas, "List", {500, 500}, {600, 600});
    // The list takes only drags and the item only presses and clicks, so the drag has to pass over
    // the item to reach the list.
    list.AddComponent<Recorder>(&events, engine::kBeginDrag | engine::kDrag | engine::kEndDrag);
    int clicks = 0;
    ButtonAt(list, "Item", {960, 540}, &clicks);
    auto& item = *list.FindChild("Item");
    item.AddComponent<Recorder>(&events, engine::kPointerDown | engine::kPointerUp | engine::kPointerClick);

    h.PointerDown(500, 500);
    h.RunFrames(1);
    // 5 pixels from the press: no drag starts yet, and the item stays pressed.
    h.PointerMove(505, 500);  // under the threshold
    h.RunFrames(1);
    // 40 pixels from the press, enough to start the drag.
    h.PointerMove(540, 500);
    h.RunFrames(1);
    h.PointerUp(540, 500);
    h.RunFrames(1);
    EXPECT_EQ(clicks, 0);
    // When the list takes the drag, the item gets its up at once, before begindrag, and no click.
    // The real release later brings only enddrag.
    EXPECT_EQ(events, (std::vector<std::string>{"Item:down", "Item:up", "List:begindrag", "List:drag",
                                                "List:enddrag"}));
}

TEST_F(UiEvents, SecondFingerDoesNotStealThePress) {
    auto& canvas = MakeCanvas("Canvas", 0);
    int clicksA = 0, clicksB = 0;
    ButtonAt(canvas, "A", {300, 300}, &clicksA);
    ButtonAt(canvas, "B", {800, 300}, &clicksB);
    // The last argument tells the fingers apart.
    h.PointerDown(300, 300, 1);
    h.RunFrames(1);
    // A complete tap on B while the first finger still holds A. It is ignored, and A keeps its
    // press.
    h.PointerDown(800, 300, 2);
    h.PointerUp(800, 300, 2);
    h.RunFrames(1);
    // The first finger lifts over A and completes the click it began.
    h.PointerUp(300, 300, 1);
    h.RunFrames(1);
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
    EXPECT_FALSE(h.GetEngine().Ui().IsPointerOverUi());  // a lifted finger hovers nothing
}

TEST_F(UiEvents, HandlerThatThrowsIsLoggedAndTheFrameGoesOn) {
    auto& canvas = MakeCanvas("Canvas", 0);
    int clicks = 0;
    auto& b = ButtonAt(canvas, "A", {300, 300}, &clicks);
    // Connected after the counting handler, so each click counts first and then throws.
    auto c = b.onClick.Connect([] { throw std::runtime_error("boom"); });
    h.Click(300, 300);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "boom"));
    // A second click shows that the button and its handlers still work after the exception.
    h.Click(300, 300);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiEvents, DestroyingTheButtonInItsOwnClickIsSafe) {
    auto& canvas = MakeCanvas("Canvas", 0);
    int clicks = 0;
    auto& b = ButtonAt(canvas, "A", {300, 300}, &clicks);
    // Destroys the button while its own click is being delivered, after the counter has gone up.
    auto c = b.onClick.Connect([&b] { SceneObject::Destroy(b.GetObject()); });
    h.Click(300, 300);
    // Nothing is left to click at this position, so the count stays at 1.
    h.Click(300, 300);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
