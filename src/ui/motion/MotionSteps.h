#pragma once

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace Game {

// The per-tick arithmetic of the view motions, apart from the events that drive them, so that each
// formula can be checked on a bare transform. Positions are world positions; distances are 2D.

// Flight along the view's own up axis. With an arrival radius the step that enters it, or that would
// pass through it between two frames, arrives instead of flying on.
struct MoveStep {
    engine::Vec3 point{};
    float arrivedDistance = 0.f;
    bool stopsOnArrival = false;

    // One frame; true when the view arrived (only when stopsOnArrival).
    bool Advance(engine::Transform& view, float speed, float dt) const;
};

// Flight along the own up axis that ends once `distance` from the start, stopping on that mark.
struct MoveDistanceStep {
    engine::Vec3 start{};
    float distance = 0.f;

    bool Advance(engine::Transform& view, float speed, float dt) const;
};

// Ballistic arc under g = -10 that passes `end` after `duration` seconds, then keeps falling.
struct ParabolaStep {
    static constexpr float kGravity = -10.f;

    engine::Vec3 launch{};
    float elapsed = 0.f;

    // Puts the view at `start` and aims; a duration of zero or less lands on `end` at once.
    static ParabolaStep Launch(engine::Transform& view, engine::Vec3 start, engine::Vec3 end, float duration);
    void Advance(engine::Transform& view, float dt);
};

// Homing by translation toward a moving target; holds still while touching it.
struct HomingStep {
    static constexpr float kArrivedDistance = 0.1f;

    engine::Vec3 direction{};
    bool touching = false;

    static HomingStep Aim(engine::Vec3 viewPos, engine::Vec3 targetPos);
    // One frame; true on arrival (within 0.1, or reached within this step).
    bool Advance(engine::Transform& view, engine::Vec3 targetPos, float speed, float dt);
};

// Rigid-body homing: the velocity toward the target, zero while touching it.
engine::Vec2 HomingVelocity(engine::Vec3 bodyPos, engine::Vec3 targetPos, float speed, bool touching);

}  // namespace Game
