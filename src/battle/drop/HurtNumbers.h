#pragma once

#include "core/Lifecycle.h"
#include "core/events/IRelease.h"
#include "engine/core/Math.h"

namespace Game {

class EntityMgr;

// Turns every hit on a monster (MonsterHurtTexChangeEvent) into a damage number from the number pool,
// for as long as it lives, unless the player turned damage numbers off. The battle owns one while the
// hero is on the field.
class HurtNumbers : public Disposable {
  public:
    explicit HurtNumbers(EntityMgr& entities);
    ~HurtNumbers() override;
    void Dispose() override;
    void HurtCount(int count, engine::Vec3 pos);

  private:
    EntityMgr* entities_;
    EventHandle hurtHandle_;
};

}  // namespace Game
