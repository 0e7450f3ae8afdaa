#pragma once

#include <vector>

#include "skills/SkillExcuteCDView.h"
#include "skills/SkillItemView.h"
#include "skills/WeaponSkillModel.h"
#include "tables/rows/WeaponLevelRows.h"

namespace Game {

// Bone: ricochets from monster to monster, each throw and each bounce aimed at a random monster on
// screen, until the screen edge or the end of its duration.
class Skill30012 : public WeaponSkillModel<BoneTableTable, WeaponCd::WithDuration> {
  public:
    using WeaponSkillModel::WeaponSkillModel;
};

class Skill30012ItemView : public SkillItemView {};

class Skill30012View : public SkillExcuteCDView {
  public:
    static constexpr const char* HitKey = "93012ItewHit";
    static constexpr float kInterval = 0.1f;

    void Init() override;
    void LevelUp(ActiveSkillModel& model) override;
    void Excute() override;

    // The bones in flight.
    std::vector<Skill30012ItemView*> Bones() const;

  protected:
    void OnItemTrigger(TriggerView* item, ViewBase* other) override;

  private:
    void Spawn();
};

}  // namespace Game
