#pragma once

#include <span>

#include "core/GlobalEnum.h"
#include "world/GameModel.h"

namespace Game {

struct MonsterTableTable;
class SceneMapMgr;

// A monster's numbers: life, damage and speed scaled by the talents and the current group's factors
// (formation members keep their row's), and the drop it will leave.
class MonsterModel : public GameModel {
  public:
    MonsterModel(int guid, const ModelInitPropBase* prop);
    MonsterModel(int guid, const BaseTable* table);

    void InjectFields(Injection::Injector& injector) override;
    void Init() override;
    void Refresh() override;
    void Dispose() override;

    // A positive value is stored; 0 or below kills the monster once, and a dead boss wins the battle.
    void SetHp(int value) override;
    // Rolls the drop on parallel id and weight lists; the shorter list bounds the candidates.
    void ChangeDrop(std::span<const int> dropIds, std::span<const float> dropProbabilityPercent);
    // The same with the draw given (one candidate: 0..100; several: 1..100).
    void ChangeDrop(std::span<const int> dropIds, std::span<const float> dropProbabilityPercent, int draw);

    // None when the creation row is not a monster row.
    const MonsterTableTable* Table() const { return monsterTable; }
    GlobalEnum::MonsterType Type() const;
    GlobalEnum::SpawnDir SpawnDir() const { return spawnDir; }
    bool Special() const { return special; }
    int SpecialGroupId() const { return specialGroupId; }
    int SpecialGroupIndex() const { return specialGroupIndex; }
    GlobalEnum::SpecialGroupType SpecialGroupType() const { return specialGroupType; }
    float LifeTime() const { return lifeTime; }
    int MonsterRefreshId() const { return monsterRefreshId; }
    int SpeedOffset() const { return speedOffset; }
    bool IsDrop() const { return isDrop; }
    int DropId() const { return dropId; }

  private:
    SceneMapMgr* mapMgr = nullptr;
    const MonsterTableTable* monsterTable = nullptr;
    GlobalEnum::SpawnDir spawnDir = GlobalEnum::SpawnDir::None;
    bool special = false;
    int specialGroupId = 0;
    int specialGroupIndex = 0;
    GlobalEnum::SpecialGroupType specialGroupType = GlobalEnum::SpecialGroupType::Heart;
    float lifeTime = 0.f;
    int monsterRefreshId = 0;
    int speedOffset = 5;
    bool isDrop = false;
    int dropId = -1;
};

}  // namespace Game
