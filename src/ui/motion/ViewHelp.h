#pragma once

#include <functional>
#include <vector>

#include "core/GlobalEnum.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace Game {

class ViewBase;
class TriggerView;
class RigidbodyView;

// Motions, geometry and screen helpers of the battle views. A motion returns at once and runs on the
// moving view's own frame or physics-step notifications until it ends or the view is disposed; several
// can run on one view and add up. Targets are held as spawn handles: a target that was disposed or
// reused stops counting as the target.
class ViewHelp {
  public:
    using Finish = std::function<void()>;

    // ---- motions ----

    // Along the view's up axis at its speed. With a finish, ends on arriving within arrivedDistance of
    // the point (or passing through that circle within one frame); without, flies on.
    static void Move(TriggerView& view, engine::Vec3 point, bool lookAtTarget, Finish finish = {},
                     float arrivedDistance = 0.2f);
    // The same, ending `distance` from where it started.
    static void MoveDistance(TriggerView& view, engine::Vec3 point, float distance, bool lookAtTarget,
                             Finish finish = {});
    // Rigid-body homing: finish on touching the target (no push while touching) and at every physics
    // step within 0.1 of it. A gone target leaves the body standing.
    static void MoveToTarget(RigidbodyView& view, ViewBase& target, Finish finish = {});
    // Homing by translation; ends on touching the target or within 0.1 of it. Ends without finish when
    // the target is gone.
    static void MoveToTarget(TriggerView& view, ViewBase& target, Finish finish = {});
    static void MoveToDir(RigidbodyView& view, engine::Vec3 direction);
    // From start through end in `duration` seconds, then falling on; physics steps.
    static void Parabola(TriggerView& view, engine::Vec3 start, engine::Vec3 end, float duration);
    // axis x speed degrees per frame.
    static void Rotate(TriggerView& view, engine::Vec3 axis, float speed);
    // Orbits the target's local position, `speed` degrees per frame.
    static void RotateAroundTarget(TriggerView& view, ViewBase& target, float speed, float radius);
    // Orbits a world transform (the hero's root), `speed` degrees per frame.
    static void RotateAroundTarget(TriggerView& view, engine::Transform& root, float speed, float radius);
    // A push on the target's body for one physics step, away from the view.
    static void AttackBack(ViewBase& view, ViewBase& target, float intensity);
    static bool NeedMarrior(const ViewBase& view, const ViewBase& target);
    static std::vector<engine::Vec3> AverageCircle(const ViewBase& view, const ViewBase& target, float radius,
                                                   int num);

    // ---- geometry ----

    // Half of the design screen in world units (1920 x 1080 at 100 px per unit).
    static constexpr float kScreenWidth = 19.2f;
    static constexpr float kScreenHeight = 10.8f;
    static constexpr float kHalfScreenWidth = 9.599999f;
    static constexpr float kHalfScreenHeight = 5.4f;
    static constexpr float kKnockBackFactor = 600.f;

    // Rotation about z that points a view's up axis from `from` toward `to`.
    static float Heading(engine::Vec3 from, engine::Vec3 to);

    // A view moved by `localDelta` along its own (rotated) axes.
    static void TranslateSelf(engine::Transform& view, engine::Vec3 localDelta);

    // Whether a homing view must mirror to face its target.
    static bool NeedMarrior(engine::Vec3 viewPos, engine::Vec3 targetPos, engine::Vec3 targetUp);
    static bool NeedMarrior(const engine::Transform& view, const engine::Transform& target);

    // `num` offsets on a circle of `radius`; empty for num <= 0. A degenerate base direction (the
    // target sitting at (0, -radius)) falls back to straight up instead of spreading NaN.
    static std::vector<engine::Vec3> AverageCircle(engine::Vec3 targetLocalPos, float radius, int num);
    static std::vector<engine::Vec3> AverageCircle(const engine::Transform& target, float radius, int num);

    // One orbit step: the point `radius` from `center` in the direction of `current`, turned by
    // `degrees` about z. A point at the centre starts from straight up.
    static engine::Vec3 OrbitStep(engine::Vec3 center, engine::Vec3 current, float degrees, float radius);

    // The new rotation about z after bouncing off a screen edge.
    static float GetReflectionDir(engine::Vec3 viewPos, engine::Vec3 lastPos,
                                  GlobalEnum::SkillTriggerDir dir);
    static float GetReflectionDir(const engine::Transform& view, engine::Vec3 lastPos,
                                  GlobalEnum::SkillTriggerDir dir);

    // Within a whole screen (aspect-scaled) of the player; false when either is missing.
    static bool InScreenRange(engine::Vec3 viewPos, engine::Vec3 playerPos);
    static bool InScreenRange(const engine::Transform* view, const engine::Transform* player);
    // Inside the camera's view shrunk by `offset` on each side.
    static bool InScreenRange(engine::Vec3 viewPos, engine::Vec3 cameraPos, engine::Vec2 offset);
    // The same against the main camera; false when the view or the camera is missing.
    static bool InScreenRange(const engine::Transform* view, engine::Vec2 offset);

    // Uniform inside that shrunk view, z = 0. An offset wider than the view gives the centre line.
    static engine::Vec3 RandomScreenPos(engine::Vec3 cameraPos, engine::Vec2 offset);
    // Against the main camera; (0, 0, 0) when the view or the camera is missing.
    static engine::Vec3 RandomScreenPos(const engine::Transform* view, engine::Vec2 offset);

    // The push a knocked-back target gets for one physics step.
    static engine::Vec2 AttackBackForce(engine::Vec3 viewPos, engine::Vec3 targetPos, float intensity);

  private:
    static engine::Vec2 ShrunkHalfScreen(engine::Vec2 offset);
};

}  // namespace Game
