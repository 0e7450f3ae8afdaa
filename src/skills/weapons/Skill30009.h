#pragma once

#include <vector>

#include "skills/SkillExcuteCDView.h"
#include "skills/SkillItemView.h"
#include "skills/WeaponSkillModel.h"
#include "skills/weapons/AreaContacts.h"
#include "tables/rows/WeaponLevelRows.h"
#include "world/ViewRef.h"

namespace engine {
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace Game {

// Holy water: flasks thrown at random points of the screen, each leaving a pool that hurts whatever
// stands in it every Frequency seconds until the volley's duration ends.
class Skill30009 : public WeaponSkillModel<HolyWaterTableTable, WeaponCd::WithDuration> {
  public:
    using WeaponSkillModel::WeaponSkillModel;

    // Rounded up, unlike the other weapons' counts: a bonus of a fraction already adds a flask.
    int Amount() override;
};

// A flask in flight and, once it lands, its pool: the inner child "ItemView". Whatever enters either
// is listed, each once, until it leaves.
class Skill30009ItemView : public SkillItemView {
  public:
    static constexpr const char* kPoolPath = "ItemView";

    void Init() override;
    void Dispose() override;
    void Pause(bool pause) override;
    void SendTriggerEnterEvent(TriggerView* trigger, ViewBase* other) override;
    void SendTriggerExitEvent(TriggerView* trigger, ViewBase* other) override;

    void SetPoolRadius(float radius);
    // The flask breaks: it stops, its own looks go and the pool shows.
    void Land();
    bool Landed() const { return landed_; }

    SkillItemView* Pool() const { return itemView; }
    AreaContacts& Inside() { return others; }

  private:
    void ShowChildren(bool show);

    SkillItemView* itemView = nullptr;
    std::vector<engine::SceneObject*> childs;
    engine::ParticleSystem* self = nullptr;
    AreaContacts others;
    bool landed_ = false;
};

class Skill30009View : public SkillExcuteCDView {
  public:
    static constexpr float kInterval = 0.1f;
    static constexpr float kArrivedDistance = 0.3f;
    // Flasks land at least this far inside the screen edges.
    static constexpr float kScreenMargin = 1.f;

    void Init() override;
    void Dispose() override;
    void LevelUp(ActiveSkillModel& model) override;
    void Excute() override;

    // One tick: every pool strikes what stands in it, so a monster in two pools is struck twice.
    void Attack();

    std::vector<Skill30009ItemView*> Flasks() const { return LiveItemsOf<Skill30009ItemView>(); }

    float Frequency = 0.f;

  protected:
    void OnItemTrigger(TriggerView* item, ViewBase* other) override;

  private:
    struct Strike {
        ViewRef<Skill30009ItemView> pool;
        ViewRef<ViewBase> other;
    };
    void Spawn();
    void RestartTicks();

    // The item that reported last.
    ViewRef<Skill30009ItemView> self;
    // Reused by every tick, so hundreds of monsters in the pools allocate nothing.
    std::vector<Strike> others;
    std::vector<ViewRef<ViewBase>> gather_;
    bool attacking_ = false;
};

}  // namespace Game
