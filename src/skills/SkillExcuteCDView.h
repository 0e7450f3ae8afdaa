#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/IRelease.h"
#include "skills/SkillViewBase.h"
#include "world/PoolMgr.h"

namespace Game {

class ParticleView;
class SkillItemView;

// The fire cycle every weapon but the aura shares: fire when attached, then every Cd seconds; remove
// the volley's items when Duration has passed; spawn the queued items one per `interval`. The view
// keeps its live items and hit effects, pauses them with itself and gives them back on Dispose.
class SkillExcuteCDView : public SkillViewBase {
  public:
    // Below one logic frame a cool-down would ask for a volley more often than the frame runs.
    static constexpr float kMinCd = 1.f / 60.f;
    static constexpr float kMinDuration = 0.05f;

    void Init() override;
    void UpdateView() override;
    void Pause(bool pause) override;
    void Dispose() override;
    void OnInitTarget() override { ExcuteSkill(); }

    // One volley: the weapon's Excute, then its firing sound.
    void ExcuteSkill();
    virtual void Excute() = 0;
    // Removes every live item of this weapon.
    virtual void DisposeAllItems();

    size_t PendingSpawns() const { return spawnQueue.size(); }
    size_t ItemCount() const;
    size_t HitEffectCount() const;
    float PassedTime() const { return passedTime; }
    // Volleys fired since this spawn of the view began.
    int VolleyCount() const { return volleyCount_; }
    // The live items, for whoever looks on.
    std::vector<TriggerView*> LiveItems() const;
    template <class TItem>
    std::vector<TItem*> LiveItemsOf() const {
        std::vector<TItem*> out;
        for (TriggerView* v : LiveItems())
            if (auto* item = dynamic_cast<TItem*>(v))
                out.push_back(item);
        return out;
    }

    float interval = 0.05f;

  protected:
    using Action = std::function<void()>;
    // Spawns run one per interval; a volley that starts while the last one still queues first runs
    // what is left of it, so the queue never holds more than one volley.
    void Enqueue(Action action) { spawnQueue.push_back(std::move(action)); }

    // Takes an item of `ResourceId + ItemName` from the pool; `place` runs once it is listed, initialised
    // and subscribed. An item that arrives after this spawn of the view ended goes straight back.
    template <class TItem>
    void SpawnItem(std::function<void(TItem&)> place) {
        SpawnFromPool<TItem>(ResourceId + ItemName, [this, place = std::move(place)](TItem& item) {
            AddItem(item);
            if (place)
                place(item);
        });
    }
    // The item's contacts; the weapon's own rules.
    virtual void OnItemTrigger(TriggerView* item, ViewBase* other) = 0;
    void AddItem(TriggerView& item);
    // Idempotent: an item already gone is left alone.
    void RemoveItem(TriggerView* item);
    bool HasItem(const TriggerView* item) const;

    enum class Contact { Monster, Border, Other };
    // The common contact rule: a monster is attacked and reported, the screen border takes the item
    // back, anything else is reported. The weapon adds its own steps by what it was.
    Contact HitOrLeave(TriggerView& item, ViewBase* other);

    // A fresh item at the hero, awake, seeing the screen edges and flying at `speed`.
    void PlaceAtHero(SkillItemView& item, float speed);
    // A random monster on screen, or null.
    ViewBase* RandomMonsterOnScreen() const;
    // A random point of the screen around the hero.
    engine::Vec3 RandomScreenPoint() const;
    engine::Vec3 RandomMonsterOrScreenPoint() const;
    // A straight flight follows the heading: this turns it toward `point`.
    static void TurnToward(ViewBase& item, engine::Vec3 point);

    // A one-shot effect (hit spark, explosion) at `pos`, kept until its particles end.
    void ShowHitEffect(const std::string& key, engine::Vec3 pos,
                       std::function<void(ParticleView&)> onShown = {});
    void RemoveHitEffect(ParticleView* effect);

    engine::Vec3 HeroPosition() const;

    float intervalPassTime = 0.f;
    std::deque<Action> spawnQueue;
    float passedTime = 0.f;
    bool disposeAllItems = false;

  private:
    struct ItemRecord {
        ViewRef<TriggerView> item;
        TriggerView* key = nullptr;
        EventHandle enter;
    };
    struct EffectRecord {
        ViewRef<ParticleView> effect;
        ParticleView* key = nullptr;
        EventHandle finish;
    };
    void RunQueued();
    // Ends the record's subscription and returns its view, if it is still this spawn's, to the pool.
    void GiveBack(EventHandle& subscription, ViewBase* live);

    int volleyCount_ = 0;
    std::vector<ItemRecord> itemViews;
    std::vector<EffectRecord> hitItems;
};

}  // namespace Game
