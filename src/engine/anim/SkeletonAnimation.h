#pragma once

#include <memory>
#include <string>

#include "engine/anim/SkeletonPlayer.h"
#include "engine/render/WorldMesh.h"
#include "engine/scene/Component.h"

namespace engine {

// A rig from data/rigs/ posed by one animation track and drawn among the sprites: each slot's sprite
// centred on its bone. Mirror it with a negative x scale on the object (or Skeleton().scaleX).
// A missing rig or animation is logged once and the component draws nothing.
class SkeletonAnimation : public Component, public WorldMesh, public SkeletonPlayer {
  public:
    SkeletonAnimation();
    ~SkeletonAnimation() override;

    Color color = Color::White();
    int sortingLayer = 0;
    int sortingOrder = 0;

    // A rig named by a document loads (and its animation starts) when the object wakes.
    void Awake() override { Valid(); }
    void Start() override { Valid(); }

    const Component& MeshOwner() const override { return *this; }
    int MeshSortingLayer() const override { return sortingLayer; }
    int MeshSortingOrder() const override { return sortingOrder; }
    void BuildMesh(MeshSink& sink) const override;

    std::string PlayerPath() const override;

  protected:
    std::weak_ptr<const void> PlayerLife() const override { return LifeToken(); }
};

}  // namespace engine
