#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Signal.h"

namespace engine {

// The playing state of one rig on one track, shared by the world skeleton and the interface one:
// the rig is loaded by name on first use, and a missing rig or animation is logged once.
class SkeletonPlayer {
  public:
    SkeletonPlayer();
    virtual ~SkeletonPlayer() = default;
    SkeletonPlayer(const SkeletonPlayer&) = delete;
    SkeletonPlayer& operator=(const SkeletonPlayer&) = delete;

    std::string rigName;
    std::string animationName;  // played when the rig loads, if set
    bool loop = true;           // for animationName
    float timeScale = 1.f;
    bool paused = false;
    bool autoUpdate = true;     // false: the owner calls Advance (a fixed-step driver)
    bool unscaledTime = false;  // interface figures keep moving while the game is paused

    Signal<TrackEntry&> completed;
    Signal<TrackEntry&, const AnimationEventData&> eventFired;

    // Loads the rig named by rigName if it is not loaded yet; false when it cannot be.
    bool Valid();
    Skeleton* GetSkeleton();
    bool HasAnimation(std::string_view name);

    // Null (logged once per name) when the rig or the animation is missing.
    std::shared_ptr<TrackEntry> SetAnimation(std::string_view name, bool loop);
    std::shared_ptr<TrackEntry> AddAnimation(std::string_view name, bool loop, float delay = 0.f);
    void ClearTrack();
    TrackEntry* Current() const { return state_.Current(); }
    const std::shared_ptr<TrackEntry>& CurrentShared() const { return state_.CurrentShared(); }
    // Empty when nothing plays.
    std::string CurrentName() const;
    float CurrentTime() const;
    void SetToSetupPose();

    // Moves the track by dt × timeScale (nothing while paused) and poses the bones.
    void Advance(float dt);

    // Where the player sits, for log lines.
    virtual std::string PlayerPath() const = 0;

  protected:
    // Expires when the owner is destroyed (a completion callback may destroy it).
    virtual std::weak_ptr<const void> PlayerLife() const = 0;
    // The posed skeleton, null while no rig is loaded.
    const Skeleton* Posed() const { return skeleton_.get(); }

  private:
    const AnimationData* Find(std::string_view name);
    void Pose();

    std::string loadedRig_;
    bool loadTried_ = false;
    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    AnimationState state_;
};

}  // namespace engine
