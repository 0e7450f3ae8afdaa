/*
 * Supplies the maths behind the battle views' motions and screen tests, keeping no state between
 * calls. The work sits in overloads that take plain positions; those that take transforms or use
 * the main camera read the positions out, test any pointers for null and forward.
 */
#include "ui/motion/ViewHelp.h"

#include <algorithm>
#include <cmath>

#include "core/GameEntry.h"
#include "core/Tools.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace Game {

namespace {

// Counterclockwise for positive degrees, leaving z alone: (0, 1, 0) turned by 90 becomes (-1, 0,
// 0).
engine::Vec3 RotateZ(engine::Vec3 v, float degrees) {
    const float r = degrees * engine::kDeg2Rad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

const engine::Transform* MainCamera() {
    engine::Camera* cam = engine::Camera::Main();
    return cam ? &cam->GetTransform() : nullptr;
}

}  // namespace

float ViewHelp::Heading(engine::Vec3 from, engine::Vec3 to) {
    return Tools::GetAngle(to, from);
}

void ViewHelp::TranslateSelf(engine::Transform& view, engine::Vec3 localDelta) {
    // Only x and y follow the view's own axes; the z delta is added to world z unturned.
    const engine::Vec3 world = view.Right() * localDelta.x + view.Up() * localDelta.y;
    view.SetPosition(view.Position() + engine::Vec3{world.x, world.y, localDelta.z});
}

bool ViewHelp::NeedMarrior(engine::Vec3 viewPos, engine::Vec3 targetPos, engine::Vec3 targetUp) {
    // The sign tells on which side of the target's up axis the view is: with up (0, 1, 0), a view
    // to the right of the target gives true, and one exactly on the axis gives false.
    return engine::Vec3::Cross(viewPos - targetPos, targetUp).z > 0.f;
}

bool ViewHelp::NeedMarrior(const engine::Transform& view, const engine::Transform& target) {
    return NeedMarrior(view.Position(), target.Position(), target.Up());
}

std::vector<engine::Vec3> ViewHelp::AverageCircle(engine::Vec3 targetLocalPos, float radius, int num) {
    std::vector<engine::Vec3> points;
    if (num <= 0)
        return points;
    engine::Vec3 n = (targetLocalPos + engine::Vec3{0.f, radius, 0.f}).Normalized();
    if (n == engine::Vec3{})
        n = {0.f, 1.f, 0.f};
    const float step = 360.f / static_cast<float>(num);
    points.reserve(static_cast<size_t>(num));
    // The first point lies one step clockwise of the base direction. With the target at the local
    // origin, radius 2 and num 4, the turns are -90, 0, 90 and 180, giving (2, 0), (0, 2), (-2, 0)
    // and (0, -2).
    for (int i = 0; i < num; ++i)
        points.push_back(RotateZ(n, step * static_cast<float>(i - 1)) * radius);
    return points;
}

std::vector<engine::Vec3> ViewHelp::AverageCircle(const engine::Transform& target, float radius, int num) {
    return AverageCircle(target.localPosition, radius, num);
}

engine::Vec3 ViewHelp::OrbitStep(engine::Vec3 center, engine::Vec3 current, float degrees, float radius) {
    engine::Vec3 dir = (current - center).Normalized();
    if (dir == engine::Vec3{})
        dir = {0.f, 1.f, 0.f};
    return center + RotateZ(dir, degrees) * radius;
}

float ViewHelp::GetReflectionDir(engine::Vec3 viewPos, engine::Vec3 lastPos,
                                 GlobalEnum::SkillTriggerDir dir) {
    const engine::Vec3 v = (viewPos - lastPos).Normalized();
    // Rounding can leave the dot product just beyond 1, where acos yields NaN, hence the clamp.
    const float a =
        std::acos(std::clamp(engine::Vec3::Dot(v, {0.f, 1.f, 0.f}), -1.f, 1.f)) * engine::kRad2Deg;
    switch (dir) {
        case GlobalEnum::SkillTriggerDir::Right:
            return a;
        case GlobalEnum::SkillTriggerDir::Left:
            return -a;
        case GlobalEnum::SkillTriggerDir::Up:
        case GlobalEnum::SkillTriggerDir::Down:
            break;
    }
    // Top and bottom edges flip y and keep x: moving along (0.6, 0.8), a is about 36.9, and the
    // result of about -143.1 points the up axis along (0.6, -0.8).
    return engine::Vec3::Dot(v, {1.f, 0.f, 0.f}) <= 0.f ? 180.f - a : a - 180.f;
}

float ViewHelp::GetReflectionDir(const engine::Transform& view, engine::Vec3 lastPos,
                                 GlobalEnum::SkillTriggerDir dir) {
    return GetReflectionDir(view.Position(), lastPos, dir);
}

bool ViewHelp::InScreenRange(engine::Vec3 viewPos, engine::Vec3 playerPos) {
    return std::fabs(viewPos.x - playerPos.x) <= GameEntry::ScreenRatio * kScreenWidth &&
           std::fabs(viewPos.y - playerPos.y) <= kScreenHeight;
}

bool ViewHelp::InScreenRange(const engine::Transform* view, const engine::Transform* player) {
    return view && player && InScreenRange(view->Position(), player->Position());
}

engine::Vec2 ViewHelp::ShrunkHalfScreen(engine::Vec2 offset) {
    return {GameEntry::ScreenRatio * kHalfScreenWidth - offset.x, kHalfScreenHeight - offset.y};
}

bool ViewHelp::InScreenRange(engine::Vec3 viewPos, engine::Vec3 cameraPos, engine::Vec2 offset) {
    // An offset wider than the half screen makes half negative, so nothing is in range;
    // RandomScreenPos clamps the same value to zero instead.
    const engine::Vec2 half = ShrunkHalfScreen(offset);
    return std::fabs(viewPos.x - cameraPos.x) <= half.x && std::fabs(viewPos.y - cameraPos.y) <= half.y;
}

bool ViewHelp::InScreenRange(const engine::Transform* view, engine::Vec2 offset) {
    const engine::Transform* cam = MainCamera();
    return view && cam && InScreenRange(view->Position(), cam->Position(), offset);
}

engine::Vec3 ViewHelp::RandomScreenPos(engine::Vec3 cameraPos, engine::Vec2 offset) {
    const engine::Vec2 half = ShrunkHalfScreen(offset);
    const float hx = std::max(half.x, 0.f);
    const float hy = std::max(half.y, 0.f);
    return {Tools::RandomFloat(cameraPos.x - hx, cameraPos.x + hx),
            Tools::RandomFloat(cameraPos.y - hy, cameraPos.y + hy), 0.f};
}

engine::Vec3 ViewHelp::RandomScreenPos(const engine::Transform* view, engine::Vec2 offset) {
    const engine::Transform* cam = MainCamera();
    // The view is only tested for presence; its position plays no part.
    if (!view || !cam)
        return {};
    return RandomScreenPos(cam->Position(), offset);
}

engine::Vec2 ViewHelp::AttackBackForce(engine::Vec3 viewPos, engine::Vec3 targetPos, float intensity) {
    // Dropping z before normalising keeps depth from weakening the push: intensity 2 gives 1200
    // for any two separate points, near or far.
    return (targetPos - viewPos).XY().Normalized() * (intensity * kKnockBackFactor);
}

}  // namespace Game
