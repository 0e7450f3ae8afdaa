#pragma once

#include "core/events/IRelease.h"
#include "engine/core/Math.h"
#include "world/GameEntity.h"

namespace Game {

class RigidbodyView;

// The entity of a solid battle view: passes its model's speed and mass to the body, turns the view's
// contacts into OnStartTouchView / OnStartLeaveView, and leaves both registries when its model dies.
class RigidbodyEntity : public GameEntity {
  public:
    using GameEntity::GameEntity;

    void Init() override;
    void RegisterEvent() override;
    void UnRegisterEvent() override;
    void OnModelDieEvent() override;
    void OnModelChangeEvent() override;
    void OnTargetDieEvent() override {}

    using GameEntity::ChangeModel;
    void ChangeModel(int hp, float speed);
    // Through the body, so contacts on the way still happen.
    void SetPosition(engine::Vec3 pos);
    void SetParent(engine::Transform* parent) override;
    using GameEntity::SetParent;

    RigidbodyView* GetRigidbodyView() const;

  private:
    void OnTouch(ViewBase* other) { OnStartTouchView(other); }
    void OnLeave(ViewBase* other) { OnStartLeaveView(other); }

    EventHandle enterHandle_;
    EventHandle exitHandle_;
};

}  // namespace Game
