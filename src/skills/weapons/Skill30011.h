#pragma once

#include "skills/SkillExcuteCDView.h"
#include "skills/SkillItemView.h"
#include "skills/WeaponSkillModel.h"
#include "tables/rows/WeaponLevelRows.h"

namespace Game {

// Cross: one cross toward each of the nearest monsters on screen; each flies a fixed way out, turns
// back through where it was thrown and flies on until the screen edge. It passes through monsters.
class Skill30011 : public WeaponSkillModel<CrossTableTable, WeaponCd::Plain> {
  public:
    using WeaponSkillModel::WeaponSkillModel;
};

class Skill30011ItemView : public SkillItemView {
  public:
    // Where the cross was thrown from; it comes back through here.
    engine::Vec3 MoveStartPos{};
};

class Skill30011View : public SkillExcuteCDView {
  public:
    static constexpr float kInterval = 0.1f;
    // How far a cross flies before it turns. The table's Distance column is for display only.
    static constexpr float kOutDistance = 3.5f;

    void Init() override;
    void LevelUp(ActiveSkillModel& model) override;
    void Excute() override;

  protected:
    void OnItemTrigger(TriggerView* item, ViewBase* other) override;

  private:
    void Spawn(engine::Vec3 point);
    void TurnBack(Skill30011ItemView& item);
};

}  // namespace Game
