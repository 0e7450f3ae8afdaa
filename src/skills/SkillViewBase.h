#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battle/views/TriggerView.h"
#include "world/PoolMgr.h"
#include "world/ViewRef.h"
#include "world/injection/Injector.h"

namespace Game {

class ActiveSkillModel;
class PlayerView;
class EntityBase;

// The scene side of a weapon: it rides under the hero, fires its items and reports what they touch.
// Only monsters and decorations reach the weapon's entity; a screen edge or anything else stops here.
class SkillViewBase : public TriggerView {
  public:
    SkillViewBase();

    void Init() override;
    void Dispose() override;
    void SendTriggerEnterEvent(TriggerView* trigger, ViewBase* other) override;

    // The hero's view; setting it finds the hero's entity and starts the weapon.
    PlayerView* Target() const;
    void SetTarget(PlayerView* view);
    EntityBase* TargetEntity() const;

    // Knocks the monster back when both sides allow it, then reports the contact.
    virtual void AttackOther(TriggerView* triggerView, ViewBase* monsterView);
    virtual void OnInitTarget() = 0;
    // Takes the model's current attributes over.
    virtual void LevelUp(ActiveSkillModel& model) = 0;

    std::string ItemName = "ItemView";
    int Level = 0;
    int MaxLevel = 0;
    int Damage = 0;
    float Duration = 0.f;
    float Cd = 0.f;
    float Scope = 0.f;
    int Amount = 0;
    bool RepelType = false;
    bool EvolutionType = false;
    std::string ResourceId;
    int Penetrate = 0;
    int AudioId = 0;

  protected:
    // The attributes every weapon copies: level, knock-back, evolution and art.
    void CopyCommon(ActiveSkillModel& model);
    // Duration and Cd from the model, the cool-down never shorter than the duration.
    void CopyDurationCd(ActiveSkillModel& model);

    // Takes an effect item of `key` from the pool, injected and initialised, for `ready`. An item that
    // arrives after this spawn of the view ended goes straight back.
    template <class TItem>
    void SpawnFromPool(const std::string& key, std::function<void(TItem&)> ready) {
        PoolMgr* pool = poolMgr;
        if (!pool)
            return;
        std::weak_ptr<bool> alive = alive_;
        const uint64_t serial = SpawnSerial();
        pool->Spawn<TItem>(GlobalEnum::PoolType::ParticalEntity, key,
                           [this, pool, alive, serial, ready = std::move(ready)](TItem* item) {
                               if (!item)
                                   return;
                               if (alive.expired() || Disposed() || SpawnSerial() != serial) {
                                   pool->DeSpawn(item, true);
                                   return;
                               }
                               if (injector)
                                   injector->Inject(item);
                               item->Init();
                               ready(*item);
                           });
    }
    // From here on no spawn asked for reaches this view; a dispose calls it before giving items back,
    // since a pool may hand a waiting request the item it just got home.
    void EndSpawns() { alive_.reset(); }

    ViewRef<PlayerView> target;
    int targetEntityGuid = 0;

  private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// An inert weapon view, for a skill without anything to show.
class Skill01View : public SkillViewBase {
  public:
    void OnInitTarget() override {}
    void LevelUp(ActiveSkillModel&) override {}
};

}  // namespace Game
