#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Signal.h"
#include "engine/render/WorldMesh.h"
#include "engine/scene/Component.h"

namespace engine {

// A rig from data/rigs/ posed by one animation track and drawn among the sprites: each slot's sprite
// centred on its bone. Mirror it with a negative x scale on the object (or Skeleton().scaleX).
// A missing rig or animation is logged once and the component draws nothing.
class SkeletonAnimation : public Component, public WorldMesh {
  public:
    SkeletonAnimation();
    ~SkeletonAnimation() override;

    std::string rigName;
    std::string animationName;  // played when the rig loads, if set
    bool loop = true;           // for animationName
    float timeScale = 1.f;
    bool paused = false;
    bool autoUpdate = true;     // false: the owner calls Advance (a fixed-step driver)
    bool unscaledTime = false;  // interface figures keep moving while the game is paused
    Color color = Color::White();
    int sortingLayer = 0;
    int sortingOrder = 0;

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

    // A rig named by a document loads (and its animation starts) when the object wakes.
    void Awake() override { Valid(); }
    void Start() override { Valid(); }

    const Component& MeshOwner() const override { return *this; }
    int MeshSortingLayer() const override { return sortingLayer; }
    int MeshSortingOrder() const override { return sortingOrder; }
    void BuildMesh(MeshSink& sink) const override;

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
