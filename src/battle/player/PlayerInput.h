#pragma once

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace engine {
class Joystick;
}

namespace Game {

// Turns the on-screen joystick of its object into the game's three input events. On release the end
// event comes first and the (0, 0) vector after it, so that the hero still knows which way it went.
class PlayerInput : public engine::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;

    engine::Joystick* GetJoystick() const { return joystick_; }

  private:
    engine::Joystick* joystick_ = nullptr;
    engine::Connection moved_;
    engine::Connection angle_;
    engine::Connection released_;
};

}  // namespace Game
