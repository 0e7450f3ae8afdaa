#pragma once

#include <string>
#include <string_view>

#include "core/events/IRelease.h"
#include "world/GameEntity.h"

namespace Game {

class DropSkillAnimView;

// A one-off drop effect on the field. Played with autoDispose it leaves as soon as its clip ends;
// without, it stays until its owner removes it (the freeze keeps its ring until it thaws).
class DropSkillAnimEntity : public NoModelEntity {
  public:
    using NoModelEntity::NoModelEntity;

    void Init() override;
    void Dispose() override;

    void PlayAnim(std::string_view anim, bool rewind, bool autoDispose);
    void OnAnimationEnd();
    DropSkillAnimView* GetAnimView() const;

  private:
    EventHandle endHandle_;
};

}  // namespace Game
