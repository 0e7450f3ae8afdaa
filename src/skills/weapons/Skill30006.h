#pragma once

#include <vector>

#include "skills/SkillExcuteCDView.h"
#include "skills/SkillItemView.h"
#include "skills/WeaponSkillModel.h"
#include "tables/rows/WeaponLevelRows.h"

namespace Game {

class MonsterEntity;

// Strike: lightning falls on monsters on screen, one roll each, without knock-back.
class Skill30006 : public WeaponSkillModel<RingTableTable, WeaponCd::Plain> {
  public:
    using WeaponSkillModel::WeaponSkillModel;
};

// The bolt and its flash ring; its scale is the strike's reach. It touches nothing by itself.
class Skill30006ItemView : public SkillItemView {
  public:
    void Init() override;
};

class Skill30006View : public SkillExcuteCDView {
  public:
    static constexpr float kInterval = 0.1f;

    void Init() override;
    void LevelUp(ActiveSkillModel& model) override;
    void Excute() override;

  protected:
    // The strike's damage is dealt when it lands, so its own contacts are not listened to.
    void OnItemTrigger(TriggerView*, ViewBase*) override {}

  private:
    void Strike();
    // A random monster on screen this volley has not struck yet, or null.
    MonsterEntity* PickTarget() const;

    // Entity guids struck this volley: a volley never strikes one monster twice.
    std::vector<int> struck;
};

}  // namespace Game
