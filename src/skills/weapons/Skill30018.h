#pragma once

#include "skills/SkillExcuteCDView.h"
#include "skills/SkillItemView.h"
#include "skills/WeaponSkillModel.h"
#include "tables/rows/WeaponLevelRows.h"
#include "world/GameModel.h"

namespace Game {

// Laurel shield: keeps the hero from harm for a while, again and again.
class Skill30018 : public WeaponSkillModel<LaurelTableTable, WeaponCd::WithDuration> {
  public:
    using WeaponSkillModel::WeaponSkillModel;
};

// The wreath around the hero; it touches nothing.
class Skill30018ItemView : public SkillItemView {
  public:
    void Init() override;
};

// Every 20 s a wreath goes round the hero for 6 s, whatever the table and the talents say. While it
// is up the shield holds one block on the hero's hurt, given back once when the wreath goes.
class Skill30018View : public SkillExcuteCDView {
  public:
    static constexpr float kInterval = 0.1f;
    static constexpr int kAmount = 1;
    static constexpr float kDuration = 6.f;
    static constexpr float kCd = 20.f;

    void Init() override;
    void LevelUp(ActiveSkillModel& model) override;
    void Excute() override;
    void DisposeAllItems() override;
    void Dispose() override;

    bool Shielding() const { return block_.Held(); }

  protected:
    void OnItemTrigger(TriggerView*, ViewBase*) override {}

  private:
    void Spawn();

    HurtBlock block_;
};

}  // namespace Game
