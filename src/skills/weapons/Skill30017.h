#pragma once

#include <vector>

#include "skills/SkillExcuteCDView.h"
#include "skills/SkillItemView.h"
#include "skills/WeaponSkillModel.h"
#include "tables/rows/WeaponLevelRows.h"

namespace Game {

// Lancet: one lance a volley at a random monster on screen; every monster it passes through freezes
// until the volley's duration ends. It deals no damage.
class Skill30017 : public WeaponSkillModel<LancetTableTable, WeaponCd::WithDuration> {
  public:
    static constexpr int kAmount = 1;
    static constexpr float kSpeed = 20.f;

    using WeaponSkillModel::WeaponSkillModel;

    // Fixed whatever the table and the hero's factors say.
    int Amount() override { return kAmount; }
    float Speed() override { return kSpeed; }
};

class Skill30017ItemView : public SkillItemView {};

class Skill30017View : public SkillExcuteCDView {
  public:
    static constexpr float kInterval = 0.1f;

    void Init() override;
    void LevelUp(ActiveSkillModel& model) override;
    void Excute() override;
    // Takes the lances back, then thaws every monster they froze.
    void DisposeAllItems() override;

    // The guids of the monster entities frozen by this volley, each once.
    const std::vector<int>& Frozen() const { return others; }

  protected:
    void OnItemTrigger(TriggerView* item, ViewBase* other) override;

  private:
    void Spawn();

    // By entity guid: a monster gone meanwhile is simply not found, and its recycled view is never
    // taken for it.
    std::vector<int> others;
};

}  // namespace Game
