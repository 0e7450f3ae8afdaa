#pragma once

#include "core/events/IRelease.h"
#include "skills/SkillExcuteCDView.h"
#include "skills/SkillItemView.h"
#include "skills/WeaponSkillModel.h"
#include "tables/rows/WeaponLevelRows.h"

namespace Game {

// Knives: thrown the way the stick last pointed, the later ones of a volley spread across the way the
// hero last walked. They pierce, ignore the screen edges and fall at the end of the volley's duration.
class Skill30004 : public WeaponSkillModel<KnifeTableTable, WeaponCd::WithDuration> {
  public:
    using WeaponSkillModel::WeaponSkillModel;
};

// A knife; its spawn starts it at scale one.
class Skill30004ItemView : public SkillItemView {};

class Skill30004View : public SkillExcuteCDView {
  public:
    static constexpr float kInterval = 0.1f;
    // The heading before the stick was ever touched: to the right.
    static constexpr float kStartAngle = -90.f;
    static constexpr float xoffset = 0.45f;
    static constexpr float yoffset = 0.55f;

    void Init() override;
    void Dispose() override;
    void LevelUp(ActiveSkillModel& model) override;
    void Excute() override;

    float RotateAngle() const { return rotateAngle; }

  protected:
    void OnItemTrigger(TriggerView* item, ViewBase* other) override;

  private:
    void Spawn(int index);
    // Where knife `index` leaves: the hero, the later knives moved across the hero's last way.
    engine::Vec3 LaunchPosition(int index) const;

    float rotateAngle = kStartAngle;
    EventHandle joystickHandle_;
};

}  // namespace Game
