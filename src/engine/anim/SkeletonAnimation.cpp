#include "engine/anim/SkeletonAnimation.h"

#include "engine/Engine.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/log/Log.h"
#include "engine/render/InstanceList.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

AnimationSystem* System() {
    Engine* e = Engine::TryGet();
    return e ? &e->GetOrAddSystem<AnimationSystem>() : nullptr;
}

Affine2 ObjectToWorld(const Transform& t) {
    Vec3 o = t.TransformPoint({0.f, 0.f, 0.f});
    Vec3 ex = t.TransformPoint({1.f, 0.f, 0.f}) - o;
    Vec3 ey = t.TransformPoint({0.f, 1.f, 0.f}) - o;
    return {ex.x, ex.y, ey.x, ey.y, o.x, o.y};
}

}  // namespace

SkeletonAnimation::SkeletonAnimation() {
    InstanceList<SkeletonAnimation>::Join(this);
    System();
    state_.completeListener = [this](TrackEntry& e) { completed.Emit(e); };
    state_.eventListener = [this](TrackEntry& e, const AnimationEventData& ev) { eventFired.Emit(e, ev); };
}

SkeletonAnimation::~SkeletonAnimation() {
    InstanceList<SkeletonAnimation>::Leave(this);
}

bool SkeletonAnimation::Valid() {
    if (loadTried_ && loadedRig_ == rigName)
        return skeleton_ != nullptr;
    loadTried_ = true;
    loadedRig_ = rigName;
    state_.ClearTrack();
    skeleton_.reset();
    data_.reset();
    if (rigName.empty())
        return false;
    AnimationSystem* sys = System();
    data_ = sys ? sys->Rig(rigName) : nullptr;
    if (!data_)
        return false;
    skeleton_ = std::make_unique<Skeleton>(data_);
    if (!animationName.empty())
        SetAnimation(animationName, loop);
    return true;
}

Skeleton* SkeletonAnimation::GetSkeleton() {
    return Valid() ? skeleton_.get() : nullptr;
}

const AnimationData* SkeletonAnimation::Find(std::string_view name) {
    if (!Valid())
        return nullptr;
    if (const AnimationData* a = data_->FindAnimation(name))
        return a;
    AnimationSystem* sys = System();
    std::string key = rigName + "/" + std::string(name);
    if (!sys || sys->FirstReport(key))
        Log::Error("rig " + rigName + " has no animation '" + std::string(name) + "' (on " +
                   GetObject().Path() + ")");
    return nullptr;
}

bool SkeletonAnimation::HasAnimation(std::string_view name) {
    return Valid() && data_->FindAnimation(name) != nullptr;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(std::string_view name, bool loopIt) {
    const AnimationData* a = Find(name);
    if (!a)
        return nullptr;
    auto e = state_.SetAnimation(data_, *a, loopIt);
    Pose();
    return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(std::string_view name, bool loopIt, float delay) {
    const AnimationData* a = Find(name);
    if (!a)
        return nullptr;
    bool idle = !state_.Current();
    auto e = state_.AddAnimation(data_, *a, loopIt, delay);
    if (idle)
        Pose();
    return e;
}

void SkeletonAnimation::ClearTrack() {
    state_.ClearTrack();
}

std::string SkeletonAnimation::CurrentName() const {
    const TrackEntry* e = state_.Current();
    return e ? e->Name() : std::string();
}

float SkeletonAnimation::CurrentTime() const {
    const TrackEntry* e = state_.Current();
    return e ? e->AnimationTime() : 0.f;
}

void SkeletonAnimation::SetToSetupPose() {
    if (!Valid())
        return;
    skeleton_->SetToSetupPose();
    skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::Advance(float dt) {
    if (!Valid())
        return;
    if (!paused && timeScale > 0.f && dt > 0.f) {
        auto keep = LifeToken();
        state_.Update(dt * timeScale);
        if (keep.expired())
            return;
    }
    Pose();
}

void SkeletonAnimation::Pose() {
    if (!skeleton_)
        return;
    state_.Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::BuildMesh(MeshSink& sink) const {
    if (!skeleton_)
        return;
    Affine2 toWorld = ObjectToWorld(GetTransform());
    const SkeletonData& d = skeleton_->Data();
    for (size_t i = 0; i < d.slots.size(); ++i) {
        const SlotData& slot = d.slots[i];
        if (slot.sprite.empty())
            continue;
        Color c = skeleton_->Slots()[i].color;
        c = {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
        if (c.a <= 0.f)
            continue;
        sink.SpriteQuad(slot.sprite, toWorld * skeleton_->Bones()[static_cast<size_t>(slot.bone)].world, c);
    }
}

}  // namespace engine
