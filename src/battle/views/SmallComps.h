#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Game {

// Spins its object by RotateV3 x Speed degrees per second.
class RotateComp : public engine::Component {
  public:
    void Update() override;

    engine::Vec3 RotateV3{0.f, 0.f, 1.f};
    float Speed = 0.f;
};

// Destroys its object DelayDisableTime seconds (game time) after it starts.
class DelayDisable : public engine::Component {
  public:
    void Start() override { elapsed_ = 0.f; }
    void Update() override;

    float DelayDisableTime = 1.f;

  private:
    float elapsed_ = 0.f;
    bool done_ = false;
};

// Markers that templates carry; they do nothing themselves.
class Arrow : public engine::Component {};
class DrawRange : public engine::Component {};

}  // namespace Game
