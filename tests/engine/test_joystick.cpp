/*
 * Checks the on-screen joystick, which turns a finger, the keyboard or a controller stick into one
 * direction vector at most 1 long. The fixture builds a canvas with the joystick and a separate
 * control, then records the moved, angleChanged and released signals. Tests queue input on the
 * headless engine, run a frame and read the result, since the joystick takes in input only when a
 * frame runs. A finger outranks the keys, and released fires when steering ends, not when it
 * passes from one source to another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/Joystick.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Joystick;
using engine::JoystickSource;
using engine::SceneObject;
using engine::Vec2;

// A full-screen joystick on a canvas at 1920x1080 (one canvas unit per pixel), radius 100, with a
// button-sized picture in the top-left corner standing for a UI control.
class Joysticks : public ::testing::Test {
  protected:
    Joysticks() {
        auto& canvas = SceneObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& area = SceneObject::Create("Joystick", &canvas);
        auto& rt = area.AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with no extra size stretch the area over the whole canvas.
        rt.anchorMin = {0.f, 0.f};
        rt.anchorMax = {1.f, 1.f};
        rt.sizeDelta = {0.f, 0.f};
        auto& base = SceneObject::Create("Base", &area);
        base.AddComponent<engine::RectTransform>().sizeDelta = {240.f, 240.f};
        // Base and knob are pictures only; as raycast targets they could catch the pointer that is
        // meant for the joystick area.
        base.AddComponent<engine::Image>().raycastTarget = false;
        auto& knob = SceneObject::Create("Knob", &base);
        knob.AddComponent<engine::RectTransform>().sizeDelta = {100.f, 100.f};
        knob.AddComponent<engine::Image>().raycastTarget = false;
        joy = &area.AddComponent<Joystick>();
        joy->radius = 100.f;
        joy->deadZone = 0.1f;
        baseObj = &base;

        auto& control = SceneObject::Create("Control", &canvas);
        auto& crt = control.AddComponent<engine::RectTransform>();
        crt.sizeDelta = {200.f, 200.f};
        // Canvas positions run from the centre with y up, screen positions from the top left with
        // y down. Screen (100, 100) therefore becomes (100 - 960, 540 - 100) = (-860, 440).
        crt.anchoredPosition = {100.f - 960.f, 540.f - 100.f};  // centred at screen (100, 100)
        control.AddComponent<engine::Image>();

        moved = joy->moved.Connect([this](Vec2 v) { vectors.push_back(v); });
        angle = joy->angleChanged.Connect([this](float a) { angles.push_back(a); });
        released = joy->released.Connect([this] { ++releases; });
        // Lets the joystick start before a test begins; the base is hidden from then on until a
        // press.
        h.RunFrames(1);
    }

    void ExpectVec(Vec2 got, Vec2 want) {
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
    }

    engine::testing::Headless h;
    Joystick* joy = nullptr;
    SceneObject* baseObj = nullptr;
    std::vector<Vec2> vectors;
    std::vector<float> angles;
    int releases = 0;
    // Declared last, so the connections are dropped first on destruction, while the engine and the
    // lists their handlers write to still exist.
    engine::Connection moved, angle, released;
};

TEST_F(Joysticks, BaseAppearsUnderThePressAndHidesOnRelease) {
    EXPECT_FALSE(baseObj->ActiveSelf());
    h.PointerDown(300.f, 800.f);
    h.RunFrames(1);
    EXPECT_TRUE(baseObj->ActiveSelf());
    EXPECT_EQ(joy->Source(), JoystickSource::Pointer);
    // The press at (300, 800) becomes (-660, -260) from the centre, which is where the base is
    // placed.
    ExpectVec(joy->BaseLocalPosition(), {300.f - 960.f, 540.f - 800.f});
    ExpectVec(joy->Direction(), {});  // no deflection yet
    ASSERT_EQ(vectors.size(), 1u);    // steering, at the centre
    // A press at the centre has no direction, so no angle is sent until the knob moves.
    EXPECT_TRUE(angles.empty());

    h.PointerUp(300.f, 800.f);
    h.RunFrames(1);
    EXPECT_FALSE(baseObj->ActiveSelf());
    EXPECT_FALSE(joy->Active());
    EXPECT_EQ(releases, 1);
    // The release is an edge: idle frames afterwards must not repeat it.
    h.RunFrames(3);
    EXPECT_EQ(releases, 1);
}

TEST_F(Joysticks, KnobFollowsWithinTheRadiusAndTheDeadZoneReadsZero) {
    h.PointerDown(300.f, 800.f);
    h.RunFrames(1);
    const float d = std::sqrt(0.5f);
    struct Case {
        Vec2 screen;
        Vec2 vector;
        Vec2 knob;
    };
    // Worked from the press at (300, 800) with radius 100: (0, 500) is 300 left and 300 up, about
    // 424 long, and is cut to 100, giving a knob at about (-70.7, 70.7). The dead zone of 0.1
    // zeroes the vector at 5 / 100 = 0.05 but still lets the knob follow. Outside the zone nothing
    // is rescaled: 50 pixels read as 0.5.
    const Case cases[] = {
        {{350.f, 800.f}, {0.5f, 0.f}, {50.f, 0.f}},                    // half right
        {{300.f, 700.f}, {0.f, 1.f}, {0.f, 100.f}},                    // full up (screen y points down)
        {{800.f, 800.f}, {1.f, 0.f}, {100.f, 0.f}},                    // beyond the rim: clamped
        {{0.f, 500.f}, {-d, d}, {-100.f * d, 100.f * d}},              // far up-left: onto the rim
        {{305.f, 800.f}, {0.f, 0.f}, {5.f, 0.f}},                      // inside the dead zone
        {{300.f + 60.f, 800.f + 80.f}, {0.6f, -0.8f}, {60.f, -80.f}},  // exactly on the rim
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
        h.PointerMove(c.screen.x, c.screen.y);
        h.RunFrames(1);
        ExpectVec(joy->Direction(), c.vector);
        ExpectVec(joy->KnobOffset(), c.knob);
        EXPECT_LE(joy->Direction().Length(), 1.f + 1e-5f);
    }
}

TEST_F(Joysticks, AngleTurnsTheUpAxisOntoTheVector) {
    struct Case {
        Vec2 v;
        float degrees;
    };
    // Angles are in degrees, counterclockwise from straight up: right is -90, left is 90, and
    // down-left is 90 + 45 = 135.
    for (Case c : {Case{{1.f, 0.f}, -90.f}, Case{{0.f, 1.f}, 0.f}, Case{{-1.f, 0.f}, 90.f},
                   Case{{1.f, 1.f}, -45.f}, Case{{-1.f, -1.f}, 135.f}})
        EXPECT_NEAR(Joystick::AngleOf(c.v), c.degrees, 1e-3f) << c.v.x << "," << c.v.y;

    h.PointerDown(960.f, 540.f);
    h.RunFrames(1);
    h.PointerMove(1060.f, 540.f);
    h.RunFrames(1);
    ASSERT_FALSE(angles.empty());
    EXPECT_NEAR(angles.back(), -90.f, 1e-3f);
}

TEST_F(Joysticks, PressesOnAControlOrOutsideTheAreaAreNotTaken) {
    h.PointerDown(100.f, 100.f);  // on the control
    h.RunFrames(1);
    EXPECT_FALSE(joy->Active());
    EXPECT_FALSE(baseObj->ActiveSelf());
    // Whether a press steers is settled when it goes down, so a drag that began on a control never
    // reaches the joystick, and its lift must not count as a release.
    h.PointerMove(600.f, 600.f);  // dragging off the control does not start steering either
    h.RunFrames(1);
    EXPECT_FALSE(joy->Active());
    h.PointerUp(600.f, 600.f);
    h.RunFrames(1);
    EXPECT_EQ(releases, 0);
    EXPECT_TRUE(vectors.empty());
}

TEST_F(Joysticks, KeysByScancodeGiveUnitVectorsAndDiagonalsAreNormalised) {
    const float d = std::sqrt(0.5f);
    struct Case {
        std::vector<SDL_Scancode> keys;
        Vec2 want;
    };
    // Letters and arrows mix freely, and two keys for the same direction count once, so D with the
    // right arrow stays at length 1. Diagonals are scaled to 0.7071 on each axis, so moving that
    // way is no faster.
    const std::vector<Case> cases = {
        {{SDL_SCANCODE_W}, {0.f, 1.f}},
        {{SDL_SCANCODE_S}, {0.f, -1.f}},
        {{SDL_SCANCODE_A}, {-1.f, 0.f}},
        {{SDL_SCANCODE_D}, {1.f, 0.f}},
        {{SDL_SCANCODE_UP}, {0.f, 1.f}},
        {{SDL_SCANCODE_LEFT}, {-1.f, 0.f}},
        {{SDL_SCANCODE_W, SDL_SCANCODE_D}, {d, d}},
        {{SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT}, {-d, -d}},
        {{SDL_SCANCODE_W, SDL_SCANCODE_RIGHT}, {d, d}},
        {{SDL_SCANCODE_A, SDL_SCANCODE_D}, {0.f, 0.f}},  // opposite keys cancel
        {{SDL_SCANCODE_D, SDL_SCANCODE_RIGHT}, {1.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases.data()));
        // The counter runs on across cases, so it is reset to make the check at the end of the
        // loop count one case.
        releases = 0;
        for (SDL_Scancode k : c.keys)
            h.PressKey(k);
        h.RunFrames(1);
        ExpectVec(joy->Direction(), c.want);
        const bool moving = c.want.x != 0.f || c.want.y != 0.f;
        // Keys that cancel out leave the joystick without a source, as if none were pressed. That
        // is why letting them go fires no release either.
        EXPECT_EQ(joy->Source(), moving ? JoystickSource::Keyboard : JoystickSource::None);
        // Only a press gives the base a place on the screen, so it stays hidden while keys steer.
        EXPECT_FALSE(baseObj->ActiveSelf());
        for (SDL_Scancode k : c.keys)
            h.ReleaseKey(k);
        h.RunFrames(1);
        EXPECT_FALSE(joy->Active());
        EXPECT_EQ(releases, moving ? 1 : 0);
    }
}

TEST_F(Joysticks, ControllerStickDrivesTheSameOutput) {
    h.SetStick(1.f, 0.f);
    h.RunFrames(1);
    EXPECT_EQ(joy->Source(), JoystickSource::Stick);
    ExpectVec(joy->Direction(), {1.f, 0.f});
    h.SetStick(0.9f, 0.9f);  // a square gate's corner: still at most 1 long
    h.RunFrames(1);
    EXPECT_NEAR(joy->Direction().Length(), 1.f, 1e-4f);
    // Input already turns so small a deflection into zero, so the joystick sees a centred stick
    // and releases.
    h.SetStick(0.1f, 0.f);  // inside the controller's own dead zone
    h.RunFrames(1);
    EXPECT_FALSE(joy->Active());
    EXPECT_EQ(releases, 1);
}

TEST_F(Joysticks, AFingerOutranksKeysAndKeysTakeOverWithoutARelease) {
    h.PressKey(SDL_SCANCODE_D);
    h.PointerDown(960.f, 540.f);
    h.RunFrames(1);
    // The finger goes 100 pixels up, a full deflection, while D is still held. The result is (0,
    // 1) and not a diagonal, so sources are ranked and not added together.
    h.PointerMove(960.f, 440.f);
    h.RunFrames(1);
    EXPECT_EQ(joy->Source(), JoystickSource::Pointer);
    ExpectVec(joy->Direction(), {0.f, 1.f});
    h.PointerUp(960.f, 440.f);
    h.RunFrames(1);
    // The key was held all along, so it takes over in the very frame the finger lifts. The
    // joystick never goes idle in between, and the release waits until D is let go.
    EXPECT_EQ(joy->Source(), JoystickSource::Keyboard);
    ExpectVec(joy->Direction(), {1.f, 0.f});
    EXPECT_EQ(releases, 0);
    h.ReleaseKey(SDL_SCANCODE_D);
    h.RunFrames(1);
    EXPECT_EQ(releases, 1);
}

TEST_F(Joysticks, DisablingWhileSteeredReleasesOnce) {
    h.PointerDown(960.f, 540.f);
    h.PointerMove(1060.f, 540.f);
    h.RunFrames(1);
    ASSERT_TRUE(joy->Active());
    joy->SetEnabled(false);
    // The release comes from within SetEnabled, before another frame runs. A disabled component
    // would get no later update in which to send it.
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(baseObj->ActiveSelf());
    // The finger is still down here, but a disabled joystick neither picks it up again nor
    // releases a second time.
    h.RunFrames(2);
    EXPECT_EQ(releases, 1);
}

}  // namespace
