#pragma once

#include "skills/SkillExcuteCDView.h"
#include "skills/SkillItemView.h"
#include "skills/WeaponSkillModel.h"
#include "tables/rows/WeaponLevelRows.h"

namespace Game {

// Wand: bolts at the nearest monster on screen, the later ones of a volley at random screen points.
class Skill30002 : public WeaponSkillModel<WandTableTable, WeaponCd::Plain> {
  public:
    using WeaponSkillModel::WeaponSkillModel;
};

class Skill30002ItemView : public SkillItemView {};

class Skill30002View : public SkillExcuteCDView {
  public:
    static constexpr const char* HitKey = "93002ItewHit";
    static constexpr float kInterval = 0.1f;
    static constexpr float kArrivedDistance = 0.2f;

    void Init() override;
    void LevelUp(ActiveSkillModel& model) override;
    void Excute() override;

  protected:
    void OnItemTrigger(TriggerView* item, ViewBase* other) override;

  private:
    void Spawn(engine::Vec3 point);
};

}  // namespace Game
