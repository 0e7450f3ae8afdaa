/*
 * Checks that an event trigger passes pointer events to the listeners of the matching type, in the
 * right order. Make builds one target under a canvas, and Listen hooks a name to an event type, so
 * that whatever fires ends up as a sequence of names in events. The trigger subclass writes to the
 * same log, which shows where an override runs relative to the listeners. Events come either from
 * simulated pointer input or from a direct Execute call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::EventTriggerType;
using engine::SceneObject;
using Type = EventTriggerType;

// A subclass that runs the base, then notes the event, the way game code extends the trigger.
class NotingTrigger : public engine::EventTrigger {
  public:
    std::vector<std::string>* log = nullptr;
    void OnPointerClick(engine::PointerEventData& e) override {
        // The base call is what runs the click listeners. Since it comes first, "click" lands in
        // the log before "sub:click"; without it the listeners would not hear the click.
        EventTrigger::OnPointerClick(e);
        if (log)
            log->push_back("sub:click");
    }
};

class Trigger : public ::testing::Test {
  protected:
    engine::testing::Headless h;
    std::vector<std::string> events;
    std::vector<engine::Connection> connections;

    NotingTrigger& Make() {
        auto& canvas = SceneObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& o = SceneObject::Create("Target", &canvas);
        o.AddComponent<engine::RectTransform>().sizeDelta = {400, 400};  // centred: 760..1160, 340..740
        o.AddComponent<engine::Image>();
        auto& t = o.AddComponent<NotingTrigger>();
        t.log = &events;
        return t;
    }
    // Get returns the entry for the type, making it if there is none, so two calls with one type
    // share an entry. The lambda keeps only the name pointer, so callers pass string literals.
    void Listen(engine::EventTrigger& t, Type type, const char* name) {
        connections.push_back(
            t.Get(type).Connect([this, name](engine::PointerEventData&) { events.push_back(name); }));
    }
};

TEST_F(Trigger, TypeValuesAreTheStoredNumbers) {
    struct Case {
        Type type;
        int value;
    };
    // The first element names its type because the bare braces after it give the compiler nothing
    // to deduce the list's element type from.
    for (Case c : {Case{Type::PointerEnter, 0},
                   {Type::PointerExit, 1},
                   {Type::PointerDown, 2},
                   {Type::PointerUp, 3},
                   {Type::PointerClick, 4},
                   {Type::Drag, 5},
                   {Type::Drop, 6},
                   {Type::Scroll, 7},
                   {Type::UpdateSelected, 8},
                   {Type::Select, 9},
                   {Type::Deselect, 10},
                   {Type::Move, 11},
                   {Type::InitializePotentialDrag, 12},
                   {Type::BeginDrag, 13},
                   {Type::EndDrag, 14},
                   {Type::Submit, 15},
                   {Type::Cancel, 16}})
        EXPECT_EQ(static_cast<int>(c.type), c.value);
}

TEST_F(Trigger, EachPointerEventReachesItsOwnEntry) {
    auto& t = Make();
    for (auto [type, name] : {std::pair{Type::PointerEnter, "enter"},
                              {Type::PointerExit, "exit"},
                              {Type::PointerDown, "down"},
                              {Type::PointerUp, "up"},
                              {Type::PointerClick, "click"},
                              {Type::BeginDrag, "begindrag"},
                              {Type::Drag, "drag"},
                              {Type::EndDrag, "enddrag"}})
        Listen(t, type, name);

    // The pointer arrives on the target with this click, hence "enter". It then stays there, so no
    // "exit" follows, and the second sequence below starts without another "enter".
    h.Click(960, 540);
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "down", "up", "click", "sub:click"}));

    events.clear();
    h.PointerDown(960, 540);
    h.RunFrames(1);
    // The move of 100 pixels is enough to start a drag, yet x = 1060 is still inside the target,
    // whose right edge is at 1160.
    h.PointerMove(1060, 540);
    h.RunFrames(1);
    h.PointerUp(1060, 540);
    h.RunFrames(1);
    // This point is outside the target on both axes and brings the final "exit".
    h.PointerMove(1500, 900);
    h.RunFrames(1);
    // A drag on the object that took the down still clicks when it ends over it.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "begindrag", "drag", "up", "click", "sub:click",
                                                "enddrag", "exit"}));
}

TEST_F(Trigger, EntriesAreSharedPerTypeAndOthersRunOnlyByHand) {
    auto& t = Make();
    Listen(t, Type::PointerClick, "a");
    Listen(t, Type::PointerClick, "b");
    Listen(t, Type::Drop, "drop");
    // Three listeners but two types, so two entries: both click listeners sit in one and run in
    // the order they were connected.
    EXPECT_EQ(t.Entries().size(), 2u);
    // Find only looks, unlike Get, so asking for a type nobody listens to gives null.
    EXPECT_EQ(t.Find(Type::Scroll), nullptr);

    h.Click(960, 540);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "sub:click"}));
    events.clear();
    engine::PointerEventData data;
    // The click above did not raise Drop, so its listener runs only through this call.
    t.Execute(Type::Drop, data);
    t.Execute(Type::Scroll, data);  // no entry: nothing
    EXPECT_EQ(events, (std::vector<std::string>{"drop"}));
}

}  // namespace
