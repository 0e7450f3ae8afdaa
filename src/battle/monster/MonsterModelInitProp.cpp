/*
 * Carries a monster's spawn details to the model, whose constructor copies them; the constructor
 * chosen here decides between an ordinary monster and a formation member.
 */
#include "battle/monster/MonsterModelInitProp.h"

namespace Game {

MonsterModelInitProp::MonsterModelInitProp(const BaseTable* table) : ModelInitPropBase(table) {}

MonsterModelInitProp::MonsterModelInitProp(const BaseTable* table, GlobalEnum::SpawnDir spawnDir,
                                           int monsterRefrehId)
    : ModelInitPropBase(table), spawnDir(spawnDir), MonsterRefreshId(monsterRefrehId) {}

// spawnDir stays None and MonsterRefreshId 0, since the model looks up no refresh group for
// special monsters.
MonsterModelInitProp::MonsterModelInitProp(const BaseTable* table, int specialGroupId, int specialGroupIndex,
                                           float lifeTime)
    : ModelInitPropBase(table),
      Special(true),
      SpecialGroupId(specialGroupId),
      SpecialGroupIndex(specialGroupIndex),
      LiveTime(lifeTime) {}

}  // namespace Game
