/*
 * Moves a view frame by frame: straight on, over a set distance, along a thrown arc, or after a
 * target. Each Advance shifts the view through TranslateSelf, and the steps that can arrive return
 * true when they do. Arrival is judged in the xy plane, and stopping at a mark keeps the view's z.
 * HomingVelocity moves nothing itself but returns the velocity toward a target.
 */
#include "ui/motion/MotionSteps.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "ui/motion/ViewHelp.h"

namespace Game {

namespace {

float Distance2D(engine::Vec3 a, engine::Vec3 b) {
    return (a.XY() - b.XY()).Length();
}

}  // namespace

bool MoveStep::Advance(engine::Transform& view, float speed, float dt) const {
    const engine::Vec3 from = view.Position();
    const float length = speed * dt;
    ViewHelp::TranslateSelf(view, {0.f, length, 0.f});
    if (!stopsOnArrival)
        return false;
    if (Distance2D(view.Position(), point) < arrivedDistance)
        return true;
    // A fast view can jump across the whole arrival circle in one frame: take the nearest point of
    // the segment it just flew.
    const engine::Vec2 travelled = view.Position().XY() - from.XY();
    const float len = travelled.Length();
    // A view that did not move has no direction, and the next line would divide by zero.
    if (len <= 0.f)
        return false;
    const engine::Vec2 dir = travelled / len;
    // Clamping keeps the result on the flown segment. With an arrival distance of 0.5, a flight
    // from (0, 0) to (0, 10) past a point at (0.3, 4) gives 4, so the view is set back to (0, 4).
    const float along = std::clamp(engine::Vec2::Dot(point.XY() - from.XY(), dir), 0.f, len);
    const engine::Vec2 nearest = from.XY() + dir * along;
    if ((nearest - point.XY()).Length() >= arrivedDistance)
        return false;
    view.SetPosition({nearest.x, nearest.y, view.Position().z});
    return true;
}

bool MoveDistanceStep::Advance(engine::Transform& view, float speed, float dt) const {
    const engine::Vec3 from = view.Position();
    ViewHelp::TranslateSelf(view, {0.f, speed * dt, 0.f});
    const engine::Vec3 to = view.Position();
    if (Distance2D(to, start) < distance)
        return false;
    // Stop on the mark: the point of this step where |from + u t - start| = distance.
    const engine::Vec2 d = from.XY() - start.XY();
    const engine::Vec2 u = to.XY() - from.XY();
    // Squaring the condition gives a t² + b t + c = 0, whose larger root is where the path leaves
    // the circle around start. Flying from 8 to 12 with a distance of 10: a = 16, b = 64, c = -36,
    // so t = 0.5 and the view stops at 10.
    const float a = engine::Vec2::Dot(u, u);
    const float b = 2.f * engine::Vec2::Dot(d, u);
    const float c = engine::Vec2::Dot(d, d) - distance * distance;
    const float disc = b * b - 4.f * a * c;
    // a is 0 when the view did not move this frame; it then stays where it is, and the step still
    // counts as finished.
    if (a > 0.f && disc >= 0.f) {
        const float t = std::clamp((-b + std::sqrt(disc)) / (2.f * a), 0.f, 1.f);
        const engine::Vec2 p = from.XY() + u * t;
        view.SetPosition({p.x, p.y, to.z});
    }
    return true;
}

ParabolaStep ParabolaStep::Launch(engine::Transform& view, engine::Vec3 start, engine::Vec3 end,
                                  float duration) {
    ParabolaStep step;
    // The negated test catches NaN as well as zero and negative durations. The view goes straight
    // to the end, since the launch speed below divides by the duration.
    if (!(duration > 0.f)) {
        view.SetPosition(end);
        return step;
    }
    view.SetPosition(start);
    // Solves end = start + v T + g T² / 2 for the launch speed v on y. Between equal heights v is
    // -g T / 2, which just cancels the pull of gravity over the flight.
    step.launch = {(end.x - start.x) / duration, (end.y - start.y) / duration - kGravity * duration / 2.f,
                   0.f};
    return step;
}

void ParabolaStep::Advance(engine::Transform& view, float dt) {
    elapsed += dt;
    const engine::Vec3 v{launch.x, launch.y + kGravity * elapsed, launch.z};
    ViewHelp::TranslateSelf(view, v * dt);
}

HomingStep HomingStep::Aim(engine::Vec3 viewPos, engine::Vec3 targetPos) {
    HomingStep step;
    step.direction = (targetPos - viewPos).Normalized();
    return step;
}

bool HomingStep::Advance(engine::Transform& view, engine::Vec3 targetPos, float speed, float dt) {
    // While touching, the view holds its place but still turns its direction to the target, and it
    // can still be reported as arrived.
    const float length = touching ? 0.f : speed * dt;
    const float left = Distance2D(view.Position(), targetPos);
    if (length > 0.f && length >= left) {
        // Would fly past the target within this step.
        view.SetPosition({targetPos.x, targetPos.y, view.Position().z});
        return true;
    }
    ViewHelp::TranslateSelf(view, direction * length);
    if (Distance2D(view.Position(), targetPos) < kArrivedDistance)
        return true;
    // The new heading serves the next call; this one flew along the direction left by Aim or by
    // the call before.
    direction = (targetPos - view.Position()).Normalized();
    return false;
}

// z is dropped before normalizing, so a height difference does not reduce the speed in the plane.
engine::Vec2 HomingVelocity(engine::Vec3 bodyPos, engine::Vec3 targetPos, float speed, bool touching) {
    return (targetPos - bodyPos).XY().Normalized() * (touching ? 0.f : speed);
}

}  // namespace Game
