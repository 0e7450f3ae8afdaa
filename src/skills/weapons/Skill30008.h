#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/events/IRelease.h"
#include "engine/core/Object.h"
#include "skills/SkillItemView.h"
#include "skills/SkillViewBase.h"
#include "skills/WeaponSkillModel.h"
#include "skills/weapons/AreaContacts.h"
#include "tables/rows/WeaponLevelRows.h"
#include "world/ViewRef.h"

namespace engine {
class SceneObject;
}

namespace Game {

// Aura: a ring around the hero that hurts and pushes back everything inside it every Cd seconds.
class Skill30008 : public WeaponSkillModel<GarlicTableTable, WeaponCd::Unclamped> {
  public:
    using WeaponSkillModel::WeaponSkillModel;
};

// The ring itself. Its decorations show the weapon's level: "View2" from half the top level on,
// "View2/View3" at the top level.
class Skill30008ItemView : public SkillItemView {
  public:
    static constexpr const char* kView2Path = "View2";
    static constexpr const char* kView3Path = "View2/View3";

    void Init() override;
    // The ring lives only as long as its object is shown.
    void OnDisableView() override;

    void ShowLevel(int level, int maxLevel);
    bool View2Shown() const;
    bool View3Shown() const;

  private:
    engine::SceneObject* view2_ = nullptr;
    engine::SceneObject* view3_ = nullptr;
};

// No fire cycle: the single ring rides with the hero from the moment it is attached, and a repeating
// timer task strikes what stands inside it.
class Skill30008View : public SkillViewBase {
  public:
    void Init() override;
    void Dispose() override;
    void Pause(bool pause) override;
    void OnInitTarget() override;
    void LevelUp(ActiveSkillModel& model) override;

    // One strike: each monster inside is pushed back and takes one roll; anything else is reported once.
    void Attack();

    Skill30008ItemView* Aura() const { return itemView.Get(); }
    const AreaContacts& Inside() const { return others; }

  private:
    void OnAuraArrived(Skill30008ItemView& aura);
    void ApplyLooks();
    void GiveBackAura();
    void OnAuraEnter(TriggerView* aura, ViewBase* other);
    void OnAuraExit(TriggerView* aura, ViewBase* other);

    ViewRef<Skill30008ItemView> itemView;
    // Kept apart from the handle: a ring that disposed itself must still go back to its pool.
    engine::Ref<Skill30008ItemView> auraObject_;
    uint64_t auraSerial_ = 0;
    EventHandle auraEnter_;
    EventHandle auraExit_;
    AreaContacts others;
    // Reused by every strike, so a tick over hundreds of monsters allocates nothing.
    std::vector<ViewRef<ViewBase>> strike_;
    bool attacking_ = false;
    bool auraAsked_ = false;
};

}  // namespace Game
