#pragma once

#include <vector>

#include "core/GlobalEnum.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace Game {

// Geometry and screen helpers of the battle views. Everything here is a pure function of positions
// (or of the transforms holding them); the motions that run on a view's own events build on these.
class ViewHelp {
  public:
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
