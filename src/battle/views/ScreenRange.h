#pragma once

#include "battle/views/TriggerView.h"
#include "engine/scene/Component.h"

namespace Game {

// A ring of four edges ("Top", "Bottom", "Left", "Right") around the camera's view, stretched to the
// screen's width, that moves with the main camera.
class ScreenRange : public engine::Component {
  public:
    void Start() override;
    void LateUpdate() override;

    bool IsCameraChild = true;

  private:
    engine::Transform* followTrans = nullptr;
    engine::Transform* selfTrans = nullptr;
};

// One edge of the ring: a trigger view whose collider is a trigger while `Trigger` is set.
class ScreenRangeItemView : public TriggerView {
  public:
    void Init() override;

    bool Trigger = true;
    // Which screen edge this is; taken from the edge's name ("Top", "Bottom", "Left", "Right").
    GlobalEnum::SkillTriggerDir TriggerDir = GlobalEnum::SkillTriggerDir::Up;
};

}  // namespace Game
