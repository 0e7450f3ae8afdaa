#pragma once

#include "core/Multicast.h"
#include "engine/core/Math.h"
#include "world/GameView.h"

namespace engine {
class Rigidbody2D;
class Collider2D;
}  // namespace engine

namespace Game {

// A battle view with a solid 2D body (the hero, monsters): no gravity, no turning, contacts with
// views on its target layers raised as notifications, and a pause that keeps the velocity for later.
class RigidbodyView : public GameView {
  public:
    void Init() override;
    void FixedUpdateView() override;
    void Pause(bool pause) override;
    void Dispose() override;

    float Mass() const;
    void SetMass(float m);
    engine::Rigidbody2D* Rb() const { return rb; }
    engine::Collider2D* Collider2d() const { return collider2d; }
    float Rotation() const;
    // The velocity put aside while paused.
    engine::Vec2 PrePauseSpeed() const { return prePauseSpeed; }

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

    Core::BasicMulticast<ViewBase*> OnCollisionEnterEvent;
    Core::BasicMulticast<ViewBase*> OnCollisionExitEvent;
    Core::MulticastDelegate OnTriggerrFixedUpdateEvent;
    Core::MulticastDelegate OnTriggerrDisposeEvent;

  protected:
    ViewBase* ReportedView(const engine::Collision2D& collision) const;

    engine::Rigidbody2D* rb = nullptr;
    engine::Collider2D* collider2d = nullptr;
    float mass = 1.f;
    engine::Vec2 prePauseSpeed{};

  private:
    void PauseBody(bool pause);

    bool bodyPaused_ = false;
};

}  // namespace Game
