/*
 * Draws a played skeleton among the scene's sprites, reading only the pose already computed, so
 * building the mesh neither loads a rig nor advances time.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/render/InstanceList.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Subtracting the mapped origin leaves pure axis vectors, with rotation and scale but no
// translation; z is dropped.
Affine2 ObjectToWorld(const Transform& t) {
    Vec3 o = t.TransformPoint({0.f, 0.f, 0.f});
    Vec3 ex = t.TransformPoint({1.f, 0.f, 0.f}) - o;
    Vec3 ey = t.TransformPoint({0.f, 1.f, 0.f}) - o;
    return {ex.x, ex.y, ey.x, ey.y, o.x, o.y};
}

}  // namespace

SkeletonAnimation::SkeletonAnimation() {
    InstanceList<SkeletonAnimation>::Join(this);
}

SkeletonAnimation::~SkeletonAnimation() {
    InstanceList<SkeletonAnimation>::Leave(this);
}

std::string SkeletonAnimation::PlayerPath() const {
    return GetObject().Path();
}

void SkeletonAnimation::BuildMesh(MeshSink& sink) const {
    if (const Skeleton* s = Posed())
        DrawSkeleton(*s, ObjectToWorld(GetTransform()), color, sink);
}

}  // namespace engine
