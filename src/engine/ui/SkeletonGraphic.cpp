#include "engine/ui/SkeletonGraphic.h"

#include "engine/render/InstanceList.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiLayout.h"

namespace engine {

SkeletonGraphic::SkeletonGraphic() {
    InstanceList<SkeletonGraphic>::Join(this);
}

SkeletonGraphic::~SkeletonGraphic() {
    InstanceList<SkeletonGraphic>::Leave(this);
}

std::string SkeletonGraphic::PlayerPath() const {
    return GetObject().Path();
}

Affine2 SkeletonGraphic::RigToScreen(const UiLayout& layout) const {
    // The node's local space (origin on the pivot) is affine in screen space: sample its axes.
    Vec2 o = layout.LocalToScreen({0.f, 0.f});
    Vec2 ex = layout.LocalToScreen({scale, 0.f}) - o;
    Vec2 ey = layout.LocalToScreen({0.f, scale}) - o;
    return {ex.x, ex.y, ey.x, ey.y, o.x, o.y};
}

void SkeletonGraphic::BuildUiMesh(const UiLayout& layout, Color tint, MeshSink& sink) const {
    if (const Skeleton* s = Posed())
        DrawSkeleton(*s, RigToScreen(layout), tint, sink);
}

}  // namespace engine
