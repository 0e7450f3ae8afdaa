/*
 * Drives the shipped joystick prefab with simulated keys and a finger and checks the game events
 * that come out, down to their order. The fixture turns each event into a short text in one shared
 * list, so that a single comparison covers kind, value and sequence. Frames must run after each
 * input, because the events appear only then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/player/PlayerComponents.h"
#include "battle/player/PlayerInput.h"
#include "core/events/EventManager.h"
#include "engine/input/Joystick.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/testing/Headless.h"

namespace {

using Game::EventManager;

// The shipped joystick prefab with its bridge, and the game events it raises, in order.
class PlayerInputs : public ::testing::Test {
  protected:
    PlayerInputs() {
        Game::RegisterPlayerComponents(h.GetEngine().Registry());
        joystick = engine::Instantiate("Joystick");
        handles.push_back(EventManager::GameInputCoordinateEvent.Subscribe([this](float x, float y) {
            // Scaled by 100 and cut to a whole number, so that (1, 0) reads "move 100,0" and tiny
            // float errors beside zero vanish.
            seen.push_back("move " + std::to_string(static_cast<int>(x * 100)) + "," +
                           std::to_string(static_cast<int>(y * 100)));
        }));
        handles.push_back(EventManager::GameInputEndEvent.Subscribe([this] { seen.push_back("end"); }));
        handles.push_back(EventManager::GameInputJoystickAngleEvent.Subscribe(
            [this](float a) { seen.push_back("angle " + std::to_string(static_cast<int>(a))); }));
        // Lets the prefab start up before a test sends its first input.
        h.RunFrames(1);
    }

    engine::testing::Headless h;
    engine::SceneObject* joystick = nullptr;
    // Keeps the subscriptions for the whole test; their callbacks write into the list below.
    std::vector<Game::EventHandle> handles;
    std::vector<std::string> seen;
};

TEST_F(PlayerInputs, KeysRaiseTheVectorAndAngleAndTheReleaseEndsBeforeTheZeroVector) {
    ASSERT_NE(joystick, nullptr);
    ASSERT_NE(joystick->GetComponent<Game::PlayerInput>(), nullptr);
    ASSERT_NE(joystick->GetComponent<engine::Joystick>(), nullptr);
    h.PressKey(SDL_SCANCODE_D);
    h.RunFrames(2);
    // A held key repeats: two frames give two pairs, each with the vector before the angle. Right
    // is -90 degrees, while straight up is 0.
    EXPECT_EQ(seen, (std::vector<std::string>{"move 100,0", "angle -90", "move 100,0", "angle -90"}));
    seen.clear();
    h.ReleaseKey(SDL_SCANCODE_D);
    h.RunFrames(2);
    // Two frames run here as well, yet the release is told once and does not repeat.
    EXPECT_EQ(seen, (std::vector<std::string>{"end", "move 0,0"}));
}

TEST_F(PlayerInputs, AFingerOnTheFieldSteersThroughTheSameEvents) {
    h.PointerDown(600.f, 700.f);
    // The press gets a frame of its own, so the later move is measured from this point.
    h.RunFrames(1);
    h.PointerMove(600.f, 600.f);  // straight up, beyond the dead zone
    h.RunFrames(1);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "angle 0");
    // The last two entries are one pair, with the vector just ahead of its angle.
    EXPECT_EQ(seen[seen.size() - 2], "move 0,100");
    seen.clear();
    h.PointerUp(600.f, 600.f);
    h.RunFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"end", "move 0,0"}));
}

TEST_F(PlayerInputs, WithoutAJoystickTheBridgeSaysSoAndRaisesNothing) {
    // Only the lone bridge is left to hear the keys and the finger.
    ASSERT_NE(joystick, nullptr);
    engine::SceneObject::Destroy(*joystick);
    h.RunFrames(1);
    // Drops whatever was raised while the joystick was removed, so the final check sees only the
    // lone bridge.
    seen.clear();
    auto& lone = engine::SceneObject::Create("Lone");
    lone.AddComponent<Game::PlayerInput>();
    h.RunFrames(1);
    bool logged = false;
    // Searches all log lines for the text, since other messages may stand before or after it.
    for (const auto& line : h.log.Lines())
        logged |= line.text.find("PlayerInput Lone: no Joystick") != std::string::npos;
    EXPECT_TRUE(logged);
    // Keys and finger are both tried, as either could reach the bridge by a different way.
    h.PressKey(SDL_SCANCODE_D);
    h.RunFrames(2);
    h.ReleaseKey(SDL_SCANCODE_D);
    h.PointerDown(600.f, 700.f);
    h.RunFrames(1);
    h.PointerMove(600.f, 600.f);
    h.RunFrames(1);
    h.PointerUp(600.f, 600.f);
    h.RunFrames(1);
    EXPECT_TRUE(seen.empty()) << ::testing::PrintToString(seen);
}

}  // namespace
