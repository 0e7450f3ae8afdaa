#pragma once

#include "core/events/IRelease.h"
#include "world/GameEntity.h"

namespace Game {

class ParticleView;

// An effect without a model: it leaves the registry as soon as its particles are done.
class ParticleEntity : public NoModelEntity {
  public:
    using NoModelEntity::NoModelEntity;

    void RegisterEvent() override;
    void UnRegisterEvent() override;
    // Rides along under the entity's "Root" child (the hero's), or its view, and plays on.
    void AttachToEntity(IEntity* entity) override;
    void Pause(bool pause) override;
    void OnParticleFinish();

    ParticleView* ItemView() const;

  private:
    EventHandle finishHandle_;
};

}  // namespace Game
