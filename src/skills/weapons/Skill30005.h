#pragma once

#include "skills/SkillExcuteCDView.h"
#include "skills/SkillItemView.h"
#include "skills/WeaponSkillModel.h"
#include "tables/rows/WeaponLevelRows.h"

namespace Game {

// Fire staff: a fan of flames around a random monster on screen (or a random heading), gathered
// unseen at the hero and let go all at once. Flames pass through monsters and end at the screen edge.
class Skill30005 : public WeaponSkillModel<FireStaffTableTable, WeaponCd::WithDuration> {
  public:
    using WeaponSkillModel::WeaponSkillModel;
};

// A flame. While it waits for the rest of its fan it is neither drawn nor touching anything.
class Skill30005ItemView : public SkillItemView {
  public:
    void Init() override;
    void SetShown(bool shown);
    bool Shown() const { return shown_; }

  private:
    bool shown_ = true;
};

class Skill30005View : public SkillExcuteCDView {
  public:
    static constexpr float kInterval = 0.1f;
    // The whole fan's width in degrees.
    static constexpr float rangeAngle = 40.f;

    void Init() override;
    void LevelUp(ActiveSkillModel& model) override;
    void Excute() override;

  protected:
    void OnItemTrigger(TriggerView* item, ViewBase* other) override;

  private:
    // The fan's centre: toward a random monster on screen, else a random heading.
    float CentreAngle();
    void Spawn(float angle, bool last);
    void Launch();
};

}  // namespace Game
