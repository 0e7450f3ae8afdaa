/*
 * Poses one instance of a shared rig and draws it. Timelines write local bone values and slot
 * colours, a separate pass turns the locals into world matrices, and drawing reads only the
 * matrices and colours. After a change to a local value or to scaleX or scaleY,
 * UpdateWorldTransform must therefore run before DrawSkeleton can show it.
 */
#include "engine/anim/Skeleton.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    slots_.resize(data_->slots.size());
    SetToSetupPose();
    UpdateWorldTransform();
}

const Skeleton::Bone* Skeleton::FindBone(std::string_view name) const {
    int i = data_->FindBone(name);
    return i >= 0 ? &bones_[static_cast<size_t>(i)] : nullptr;
}

void Skeleton::SetToSetupPose() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& d = data_->bones[i];
        Bone& b = bones_[i];
        b.x = d.x, b.y = d.y, b.rotation = d.rotation, b.scaleX = d.scaleX, b.scaleY = d.scaleY;
    }
    for (size_t i = 0; i < slots_.size(); ++i)
        slots_[i].color = data_->slots[i].color;
}

// Keys are relative to the setup pose: rotation and translation add to it, scale multiplies it. A
// setup x of 10 with a sampled 5 gives 15 however often it is applied, because nothing
// accumulates. A channel without keys leaves the bone's present value alone.
void Skeleton::Apply(const AnimationData& animation, float time) {
    for (const BoneTimeline& tl : animation.bones) {
        const BoneData& setup = data_->bones[static_cast<size_t>(tl.bone)];
        Bone& b = bones_[static_cast<size_t>(tl.bone)];
        if (!tl.rotate.empty())
            b.rotation = setup.rotation + SampleKeys(tl.rotate, time).x;
        if (!tl.translate.empty()) {
            Vec2 t = SampleKeys(tl.translate, time);
            b.x = setup.x + t.x;
            b.y = setup.y + t.y;
        }
        if (!tl.scale.empty()) {
            Vec2 s = SampleKeys(tl.scale, time);
            b.scaleX = setup.scaleX * s.x;
            b.scaleY = setup.scaleY * s.y;
        }
    }
    for (const SlotTimeline& tl : animation.slots)
        if (!tl.color.empty())
            slots_[static_cast<size_t>(tl.slot)].color = SampleColorKeys(tl.color, time);
}

void Skeleton::UpdateWorldTransform() {
    // The whole-skeleton scale acts as the parent of the root bones, so it reaches every bone
    // through the chain and leaves the local values untouched.
    Affine2 root{scaleX, 0.f, 0.f, scaleY, 0.f, 0.f};
    for (size_t i = 0; i < bones_.size(); ++i) {
        Bone& b = bones_[i];
        Affine2 local = Affine2::Trs({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
        int parent = data_->bones[i].parent;
        // Parents come first in the rig, so theirs is already current.
        b.world = (parent >= 0 ? bones_[static_cast<size_t>(parent)].world : root) * local;
    }
}

void DrawSkeleton(const Skeleton& skeleton, const Affine2& toTarget, Color tint, MeshSink& sink) {
    const SkeletonData& d = skeleton.Data();
    for (size_t i = 0; i < d.slots.size(); ++i) {
        const SlotData& slot = d.slots[i];
        if (slot.sprite.empty())
            continue;
        Color c = skeleton.Slots()[i].color;
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        if (c.a <= 0.f)
            continue;
        sink.SpriteQuad(slot.sprite, toTarget * skeleton.Bones()[static_cast<size_t>(slot.bone)].world, c);
    }
}

}  // namespace engine
