/*
 * Plays a rig's animations by name, loading the rig on first need. Calls that depend on the rig go
 * through Valid, which loads again when rigName has changed. Advance then moves the track, and
 * Pose writes the result into the skeleton and refreshes its world transforms.
 */
#include "engine/anim/SkeletonPlayer.h"

#include "engine/Engine.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

AnimationSystem* System() {
    Engine* e = Engine::TryGet();
    return e ? &e->GetOrAddSystem<AnimationSystem>() : nullptr;
}

}  // namespace

SkeletonPlayer::SkeletonPlayer() {
    System();
    state_.completeListener = [this](TrackEntry& e) { completed.Emit(e); };
    state_.eventListener = [this](TrackEntry& e, const AnimationEventData& ev) { eventFired.Emit(e, ev); };
}

bool SkeletonPlayer::Valid() {
    // A failed load is remembered as well, so a missing rig is not asked for again until rigName
    // changes.
    if (loadTried_ && loadedRig_ == rigName)
        return skeleton_ != nullptr;
    // Both fields must be set before SetAnimation below, which comes back into Valid through Find;
    // the early return above then ends the recursion.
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

Skeleton* SkeletonPlayer::GetSkeleton() {
    return Valid() ? skeleton_.get() : nullptr;
}

const AnimationData* SkeletonPlayer::Find(std::string_view name) {
    if (!Valid())
        return nullptr;
    if (const AnimationData* a = data_->FindAnimation(name))
        return a;
    AnimationSystem* sys = System();
    std::string key = rigName + "/" + std::string(name);
    if (!sys || sys->FirstReport(key))
        Log::Error("rig " + rigName + " has no animation '" + std::string(name) + "' (on " + PlayerPath() +
                   ")");
    return nullptr;
}

bool SkeletonPlayer::HasAnimation(std::string_view name) {
    return Valid() && data_->FindAnimation(name) != nullptr;
}

std::shared_ptr<TrackEntry> SkeletonPlayer::SetAnimation(std::string_view name, bool loopIt) {
    const AnimationData* a = Find(name);
    if (!a)
        return nullptr;
    auto e = state_.SetAnimation(data_, *a, loopIt);
    Pose();
    return e;
}

std::shared_ptr<TrackEntry> SkeletonPlayer::AddAnimation(std::string_view name, bool loopIt, float delay) {
    const AnimationData* a = Find(name);
    if (!a)
        return nullptr;
    // Must be read before the add, which may fill the track. An animation queued behind another
    // leaves the pose alone, while on an idle track the pose is refreshed at once.
    bool idle = !state_.Current();
    auto e = state_.AddAnimation(data_, *a, loopIt, delay);
    if (idle)
        Pose();
    return e;
}

void SkeletonPlayer::ClearTrack() {
    state_.ClearTrack();
}

std::string SkeletonPlayer::CurrentName() const {
    const TrackEntry* e = state_.Current();
    return e ? e->Name() : std::string();
}

float SkeletonPlayer::CurrentTime() const {
    const TrackEntry* e = state_.Current();
    return e ? e->AnimationTime() : 0.f;
}

void SkeletonPlayer::SetToSetupPose() {
    if (!Valid())
        return;
    skeleton_->SetToSetupPose();
    skeleton_->UpdateWorldTransform();
}

void SkeletonPlayer::Advance(float dt) {
    if (!Valid())
        return;
    if (!paused && timeScale > 0.f && dt > 0.f) {
        // Update can run listeners that destroy this player. The weak token is a local, so it can
        // still be checked afterwards, before any member is touched.
        auto keep = PlayerLife();
        state_.Update(dt * timeScale);
        if (keep.expired())
            return;
    }
    // Also reached while paused or with a zero step, so the bones still follow the track's present
    // state.
    Pose();
}

void SkeletonPlayer::Pose() {
    if (!skeleton_)
        return;
    state_.Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

}  // namespace engine
