#pragma once

#include <memory>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/render/WorldMesh.h"

namespace engine {

// The posed instance of a rig: local bone values, their world transforms in skeleton space (y up,
// root at the origin) and slot colours.
class Skeleton {
  public:
    struct Bone {
        float x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f;
        Affine2 world;
    };
    struct Slot {
        Color color;
    };

    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *data_; }
    std::vector<Bone>& Bones() { return bones_; }
    const std::vector<Bone>& Bones() const { return bones_; }
    std::vector<Slot>& Slots() { return slots_; }
    const std::vector<Slot>& Slots() const { return slots_; }
    const Bone* FindBone(std::string_view name) const;

    // Whole-skeleton scale; -1 on x mirrors it.
    float scaleX = 1.f;
    float scaleY = 1.f;

    void SetToSetupPose();
    // Poses the bones and slots as `animation` is at `time` (seconds into it, already wrapped).
    void Apply(const AnimationData& animation, float time);
    void UpdateWorldTransform();

  private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
};

// Each slot's sprite on its bone, mapped by `toTarget` (world or screen space), tinted by the slot
// colour × `tint`; fully transparent slots are left out.
void DrawSkeleton(const Skeleton& skeleton, const Affine2& toTarget, Color tint, MeshSink& sink);

}  // namespace engine
