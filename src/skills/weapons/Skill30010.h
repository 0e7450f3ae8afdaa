#pragma once

#include "skills/SkillExcuteCDView.h"
#include "skills/SkillItemView.h"
#include "skills/WeaponSkillModel.h"
#include "tables/rows/WeaponLevelRows.h"

namespace engine {
class ParticleSystem;
}

namespace Game {

// Orbiting books: a circle of books around the hero, turning Speed degrees a frame at radius Scope,
// hitting whatever they sweep through until the volley's duration takes them all.
class Skill30010 : public WeaponSkillModel<BibleTableTable, WeaponCd::WithDuration> {
  public:
    using WeaponSkillModel::WeaponSkillModel;
};

// One book. Its glow trail is the particle system of its child "Particle": pausing the book holds it.
class Skill30010ItemView : public SkillItemView {
  public:
    static constexpr const char* kParticlePath = "Particle";

    void Init() override;

    engine::ParticleSystem* Glow() const { return particleSystem; }
};

class Skill30010View : public SkillExcuteCDView {
  public:
    void LevelUp(ActiveSkillModel& model) override;
    // The whole circle at once, not one book per interval.
    void Excute() override;

  protected:
    void OnItemTrigger(TriggerView* item, ViewBase* other) override;

  private:
    void Spawn(engine::Vec3 localPoint);
};

}  // namespace Game
