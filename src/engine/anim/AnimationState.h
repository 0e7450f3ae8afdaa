#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Skeleton.h"

namespace engine {

// One animation playing (or queued) on the track. Callers may keep the shared pointer: an entry that
// left the track stays valid and simply no longer plays.
struct TrackEntry {
    std::shared_ptr<const SkeletonData> rig;  // keeps `animation` alive
    const AnimationData* animation = nullptr;
    bool loop = false;
    float timeScale = 1.f;
    float trackTime = 0.f;  // seconds played (after time scales), not wrapped
    float delay = 0.f;      // queued: starts once the entry before it has played this long

    // Called once per loop (looping) or once at the end (not looping).
    std::function<void(TrackEntry&)> onComplete;
    // Called when the entry leaves the track (replaced, cleared, or followed by a queued one).
    std::function<void(TrackEntry&)> onEnd;
    std::function<void(TrackEntry&, const AnimationEventData&)> onEvent;

    const std::string& Name() const { return animation->name; }
    float Duration() const { return animation->duration; }
    // Position inside the animation: wrapped when looping, held at the end otherwise.
    float AnimationTime() const;
    bool IsComplete() const { return completed_; }
    bool OnTrack() const { return onTrack_; }

  private:
    friend class AnimationState;
    float lastTime_ = -1.f;  // events after this time are still due; -1 also takes those at 0
    bool completed_ = false;
    bool onTrack_ = false;
};

// The single track of a skeleton: the current entry, the queue after it, time, events, completion.
class AnimationState {
  public:
    AnimationState();
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    std::shared_ptr<TrackEntry> SetAnimation(std::shared_ptr<const SkeletonData> rig,
                                             const AnimationData& animation, bool loop);
    // Plays after the current entry: `delay` seconds into it, or (delay <= 0) at its end plus delay.
    std::shared_ptr<TrackEntry> AddAnimation(std::shared_ptr<const SkeletonData> rig,
                                             const AnimationData& animation, bool loop, float delay);
    void ClearTrack();
    TrackEntry* Current() const { return current_.get(); }
    const std::shared_ptr<TrackEntry>& CurrentShared() const { return current_; }

    // Runs after each entry's own callbacks.
    std::function<void(TrackEntry&)> completeListener;
    std::function<void(TrackEntry&, const AnimationEventData&)> eventListener;

    // Advances the current entry by dt (× its time scale); callbacks run from here.
    void Update(float dt);
    // Setup pose, then the current entry's pose at its time.
    void Apply(Skeleton& skeleton) const;

  private:
    // False when a callback destroyed this state or replaced the entry.
    bool Advance(const std::shared_ptr<TrackEntry>& e, float delta);
    void End(std::shared_ptr<TrackEntry> e);

    std::shared_ptr<TrackEntry> current_;
    std::deque<std::shared_ptr<TrackEntry>> queue_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
