/*
 * Checks how raw input events become state that stays fixed for one frame. Push calls queue
 * events, BeginFrame applies the queue and works out what is held, pressed and released, and
 * EndFrame clears the edges and forgets lifted fingers. Most tests drive a bare Input in exactly
 * that order: push, begin, read, end. The last ones go through a headless engine, to follow a
 * focus change to the components and from SDL window events.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/app/SdlEvents.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"

namespace {

using engine::Input;
using engine::PointerPhase;

// The three are independent: held is the state after the frame's last event, while down and up
// tell whether such an edge happened at any point in the frame.
struct Edges {
    bool held, down, up;
};

// A frame's key events and what GetKey/GetKeyDown/GetKeyUp read during that frame.
struct KeyCase {
    const char* name;
    // An empty list is a frame without events, in which a held key has to stay held without a new
    // edge.
    std::vector<std::vector<bool>> frames;  // key events per frame (true = down)
    std::vector<Edges> expected;
};

class KeyEdges : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyEdges, ReadsPerFrame) {
    const KeyCase& c = GetParam();
    Input in;
    for (size_t f = 0; f < c.frames.size(); ++f) {
        for (bool down : c.frames[f])
            in.PushKey(SDL_SCANCODE_SPACE, down);
        in.BeginFrame();
        EXPECT_EQ(in.GetKey(SDL_SCANCODE_SPACE), c.expected[f].held) << "frame " << f;
        EXPECT_EQ(in.GetKeyDown(SDL_SCANCODE_SPACE), c.expected[f].down) << "frame " << f;
        EXPECT_EQ(in.GetKeyUp(SDL_SCANCODE_SPACE), c.expected[f].up) << "frame " << f;
        EXPECT_FALSE(in.GetKey(SDL_SCANCODE_A));
        in.EndFrame();
    }
}

// In ReleasePressWithinAFrame the key is already held, so the release gives an up edge, the press
// a down edge, and the key ends held: all three are true. In RepeatedDownIsOneEdge further downs
// on a held key change nothing, which filters out keyboard repeat.
INSTANTIATE_TEST_SUITE_P(
    Input, KeyEdges,
    ::testing::Values(
        KeyCase{"PressHoldRelease",
                {{true}, {}, {false}, {}},
                {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}}},
        KeyCase{"DownAndUpInOneFrame", {{true, false}, {}}, {{false, true, true}, {false, false, false}}},
        KeyCase{"RepeatedDownIsOneEdge",
                {{true}, {true}, {true, true}},
                {{true, true, false}, {true, false, false}, {true, false, false}}},
        KeyCase{"UpWithoutDownIsNothing", {{false}}, {{false, false, false}}},
        KeyCase{
            "ReleasePressWithinAFrame", {{true}, {false, true}}, {{true, true, false}, {true, true, true}}}),
    [](const auto& info) { return info.param.name; });

TEST(Input, EventsPushedDuringAFrameWaitForTheNext) {
    Input in;
    in.BeginFrame();
    in.PushKey(SDL_SCANCODE_A, true);
    // The push came after BeginFrame, so every reader in this frame sees the same state, whatever
    // order they run in.
    EXPECT_FALSE(in.GetKey(SDL_SCANCODE_A));
    in.EndFrame();
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(SDL_SCANCODE_A));
}

TEST(Input, TapWithinOneFrameIsSeenAsDownAndUp) {
    Input in;
    in.PushPointer(engine::kMousePointer, 10, 20, PointerPhase::Down);
    in.PushPointer(engine::kMousePointer, 12, 20, PointerPhase::Up);
    in.BeginFrame();
    EXPECT_TRUE(in.PointerDown());
    EXPECT_TRUE(in.PointerUp());
    // Held follows the last event, which was the Up, yet both edges are still reported. Code that
    // polled only the held state would miss the tap.
    EXPECT_FALSE(in.PointerHeld());
    EXPECT_EQ(in.PointerPosition(), (engine::Vec2{12, 20}));
    // The events themselves stay readable in order for the frame, for code that needs each
    // position and not just the final one.
    ASSERT_EQ(in.PointerEvents().size(), 2u);
    EXPECT_EQ(in.PointerEvents()[0].phase, PointerPhase::Down);
    in.EndFrame();
    in.BeginFrame();
    EXPECT_FALSE(in.PointerDown());
    EXPECT_FALSE(in.PointerUp());
    EXPECT_TRUE(in.PointerEvents().empty());
}

TEST(Input, PrimaryPointerIsTheFirstFingerDownUntilItLifts) {
    Input in;
    in.PushPointer(5, 100, 100, PointerPhase::Down);
    in.PushPointer(6, 500, 500, PointerPhase::Down);
    in.BeginFrame();
    EXPECT_EQ(in.PrimaryId(), 5);
    EXPECT_EQ(in.HeldPointerCount(), 2);
    in.EndFrame();

    in.PushPointer(6, 520, 500, PointerPhase::Move);
    in.PushPointer(5, 110, 100, PointerPhase::Move);
    in.BeginFrame();
    // Finger 6 moved first, but finger 5 stays primary. Deltas are kept per pointer: 110 - 100 =
    // 10 for finger 5 and 520 - 500 = 20 for finger 6.
    EXPECT_EQ(in.PointerPosition(), (engine::Vec2{110, 100}));
    EXPECT_EQ(in.Primary().delta, (engine::Vec2{10, 0}));
    ASSERT_NE(in.GetPointer(6), nullptr);
    EXPECT_EQ(in.GetPointer(6)->delta, (engine::Vec2{20, 0}));
    in.EndFrame();

    in.PushPointer(5, 110, 100, PointerPhase::Up);
    in.BeginFrame();
    // The lifted finger stays primary for the frame of its release, so that its Up can still be
    // read; EndFrame then removes it.
    EXPECT_TRUE(in.PointerUp());
    in.EndFrame();
    EXPECT_EQ(in.GetPointer(5), nullptr);  // a lifted finger is forgotten

    // The other finger is still down, but only a new press makes a pointer primary.
    in.PushPointer(7, 1, 1, PointerPhase::Down);
    in.BeginFrame();
    EXPECT_EQ(in.PrimaryId(), 7);
}

TEST(Input, HoveringMouseIsPrimaryWhileNothingIsPressed) {
    Input in;
    // A move without a press is enough to make the mouse known, unlike the finger tests, which
    // begin with a Down.
    in.PushPointer(engine::kMousePointer, 300, 200, PointerPhase::Move);
    in.BeginFrame();
    EXPECT_EQ(in.PrimaryId(), engine::kMousePointer);
    EXPECT_FALSE(in.PointerHeld());
    EXPECT_EQ(in.PointerPosition(), (engine::Vec2{300, 200}));
    in.EndFrame();
    in.BeginFrame();
    EXPECT_NE(in.GetPointer(engine::kMousePointer), nullptr);  // kept for its position
}

TEST(Input, StickDeadZoneAndRescale) {
    Input in;
    in.stickDeadZone = 0.2f;
    in.PushStick(0.1f, 0.1f);
    in.BeginFrame();
    // The length of (0.1, 0.1) is about 0.14, below the dead zone of 0.2, so the stick reads
    // exactly zero.
    EXPECT_EQ(in.Stick(), (engine::Vec2{}));
    in.EndFrame();
    in.PushStick(0.6f, 0.f);
    in.BeginFrame();
    // The range beyond the dead zone is stretched back to 0..1: (0.6 - 0.2) / (1 - 0.2) = 0.5.
    // Output thus starts from zero at the edge of the zone instead of jumping to 0.2.
    EXPECT_NEAR(in.Stick().x, 0.5f, 1e-5f);
    in.EndFrame();
    in.PushStick(3.f, 0.f);  // out-of-range values are clamped
    in.BeginFrame();
    EXPECT_NEAR(in.Stick().x, 1.f, 1e-5f);
    // The stick keeps its value across frames.
    in.EndFrame();
    in.BeginFrame();
    EXPECT_NEAR(in.Stick().x, 1.f, 1e-5f);
}

TEST(Input, ControllerButtonEdges) {
    Input in;
    in.PushButton(SDL_CONTROLLER_BUTTON_A, true);
    in.BeginFrame();
    EXPECT_TRUE(in.GetButtonDown(SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(in.GetButton(SDL_CONTROLLER_BUTTON_A));
    in.EndFrame();
    in.PushButton(SDL_CONTROLLER_BUTTON_A, false);
    in.BeginFrame();
    EXPECT_TRUE(in.GetButtonUp(SDL_CONTROLLER_BUTTON_A));
    EXPECT_FALSE(in.GetButton(SDL_CONTROLLER_BUTTON_A));
}

TEST(Input, FocusChangesAreQueuedOnlyWhenFocusChanges) {
    Input in;
    in.PushFocus(true);  // already focused
    in.PushFocus(false);
    in.PushFocus(false);
    in.PushFocus(true);
    in.BeginFrame();
    // Input starts out focused, so the first push changes nothing and the second false repeats the
    // first; only one loss and one return remain. Taking the list also empties it, so each change
    // is handed out once.
    EXPECT_EQ(in.TakeFocusChanges(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(in.TakeFocusChanges().empty());
}

class FocusProbe : public engine::Component {
  public:
    std::vector<bool> seen;
    void OnApplicationFocus(bool focused) override { seen.push_back(focused); }
};

TEST(Input, FocusReachesComponentsThroughTheEngine) {
    engine::testing::Headless h;
    auto& probe = engine::SceneObject::Create("Probe").AddComponent<FocusProbe>();
    h.SetFocus(false);
    h.RunFrames(1);
    EXPECT_FALSE(h.GetEngine().Focused());
    h.SetFocus(true);
    h.RunFrames(1);
    EXPECT_EQ(probe.seen, (std::vector<bool>{false, true}));
}

TEST(Input, LosingOrMinimisingTheWindowTakesTheFocus) {
    struct Case {
        Uint8 event;
        bool focused;
    };
    for (Case c : {Case{SDL_WINDOWEVENT_FOCUS_LOST, false}, Case{SDL_WINDOWEVENT_MINIMIZED, false}}) {
        // Each case gets a fresh engine that starts focused. With a shared one, the second event
        // would find the focus already lost and prove nothing.
        engine::testing::Headless h;
        engine::SdlEvents events;
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = c.event;
        // The last two arguments can be null here because these window events need only the
        // engine.
        EXPECT_TRUE(events.Handle(e, h.GetEngine(), nullptr, nullptr));
        h.RunFrames(1);
        EXPECT_EQ(h.GetEngine().Focused(), c.focused) << int(c.event);
    }
}

}  // namespace
