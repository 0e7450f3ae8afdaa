#pragma once

#include "battle/monster/MonsterEntity.h"

namespace Game {

// A formation member: it lives for the formation's time and then dies by itself (no number, no drop),
// and flies straight (top-and-down, diagonal) or chases (heart) by the formation's shape.
class SpecialMonsterEntity : public MonsterEntity {
  public:
    using MonsterEntity::MonsterEntity;

    void Init() override;
    void DisposeSelf();
    void Dispose() override;
    void OnTargetChangeEvent(Model* target) override;
};

}  // namespace Game
