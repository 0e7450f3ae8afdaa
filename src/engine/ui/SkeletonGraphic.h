#pragma once

#include <memory>
#include <string>

#include "engine/anim/SkeletonPlayer.h"
#include "engine/render/WorldMesh.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct UiLayout;

// A rig drawn by a canvas, in the UI order and under its masks: the skeleton's root sits on the
// RectTransform's pivot and one rig unit spans `scale` canvas units. Advanced with the world
// skeletons. It takes the pointer only when raycastTarget is set.
class SkeletonGraphic : public Graphic, public SkeletonPlayer {
  public:
    SkeletonGraphic();
    ~SkeletonGraphic() override;

    float scale = 100.f;  // canvas units per rig unit

    void Awake() override { Valid(); }
    void Start() override { Valid(); }

    // Rig space to screen pixels for a node laid out as `layout`.
    Affine2 RigToScreen(const UiLayout& layout) const;
    // The slots as screen-space quads, tinted by `tint` (the drawn colour); nothing without a rig.
    void BuildUiMesh(const UiLayout& layout, Color tint, MeshSink& sink) const;

    std::string PlayerPath() const override;

  protected:
    std::weak_ptr<const void> PlayerLife() const override { return LifeToken(); }
};

}  // namespace engine
