#pragma once

#include "core/events/IRelease.h"
#include "skills/SkillExcuteCDView.h"
#include "skills/SkillItemView.h"
#include "skills/WeaponSkillModel.h"
#include "tables/rows/WeaponLevelRows.h"
#include "world/ViewRef.h"

namespace Game {

// Pentagram: a blast over the whole screen. Its damage is the level row's single number as it stands:
// no roll, no attack factor.
class Skill30016 : public WeaponSkillModel<PentagramTableTable, WeaponCd::Unclamped> {
  public:
    using WeaponSkillModel::WeaponSkillModel;

    int Damage() override { return relationTable ? relationTable->Damage : 0; }
    const RelationInfo* GetRelationInfo(int level) override;
};

// The blast: an effect with no collider of its own, given back when its particles end.
class Skill30016ItemView : public SkillItemView {
  public:
    void Init() override;
};

// Fires a blast 0.2 s after each volley starts. The blast reports one monster on screen to the weapon's
// entity, which then strikes every monster on screen.
class Skill30016View : public SkillExcuteCDView {
  public:
    static constexpr float kBlastDelay = 0.2f;

    void LevelUp(ActiveSkillModel& model) override;
    void Excute() override;
    void DisposeAllItems() override;
    void Dispose() override;

    // The live blast, or null.
    Skill30016ItemView* Blast() const { return itemView.Get(); }
    bool BlastPending();

  protected:
    void OnItemTrigger(TriggerView*, ViewBase*) override {}

  private:
    void OnBlastTime();
    void OnBlastShown(Skill30016ItemView& blast);
    void EndBlast();
    void CancelBlast();

    ViewRef<Skill30016ItemView> itemView;
    EventHandle finish_;
};

}  // namespace Game
