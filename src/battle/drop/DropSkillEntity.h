#pragma once

#include "core/events/IRelease.h"
#include "world/GameEntity.h"

namespace Game {

class DropSkillView;
class TriggerView;

// The jet on the field: every monster that enters its flame dies (and drops and counts as a kill as
// any other death). Its owner turns it with the stick and removes it when its time is up.
class DropSkillEntity : public NoModelEntity {
  public:
    using NoModelEntity::NoModelEntity;

    void Init() override;
    void Dispose() override;

    void OnTriggerEnter(TriggerView* view, ViewBase* other);
    DropSkillView* GetSkillView() const;

  private:
    EventHandle enterHandle_;
};

}  // namespace Game
