#pragma once

#include "core/GlobalEnum.h"
#include "world/Model.h"

namespace Game {

// What a monster is made from: its row, and either the side it comes from with its refresh group, or
// its place in a formation with the formation's lifetime.
class MonsterModelInitProp : public ModelInitPropBase {
  public:
    explicit MonsterModelInitProp(const BaseTable* table);
    MonsterModelInitProp(const BaseTable* table, GlobalEnum::SpawnDir spawnDir, int monsterRefrehId);
    // A formation member; sets Special.
    MonsterModelInitProp(const BaseTable* table, int specialGroupId, int specialGroupIndex, float lifeTime);

    GlobalEnum::SpawnDir spawnDir = GlobalEnum::SpawnDir::None;
    int MonsterRefreshId = 0;
    bool Special = false;
    int SpecialGroupId = 0;
    int SpecialGroupIndex = 0;
    float LiveTime = 0.f;
};

}  // namespace Game
