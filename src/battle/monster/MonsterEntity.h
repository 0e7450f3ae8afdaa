#pragma once

#include <cstdint>
#include <memory>

#include "battle/views/RigidbodyEntity.h"
#include "core/events/FEvent.h"
#include "core/events/IRelease.h"
#include "engine/core/Math.h"

namespace Game {

class AudioMgr;
class MonsterModel;
class MonsterView;
class PlayerModel;
class ViewBase;

// A monster on the field: chases its target, hits what it touches on the row's cool-down, slows down
// for a moment when hit, freezes with the freeze drop, jumps ahead of the hero when it falls behind the
// outer screen ring, and on death dissolves, counts as a kill and drops its loot.
class MonsterEntity : public RigidbodyEntity {
  public:
    static constexpr float kAtkShutDown = 0.4f;
    static constexpr float kHitSlowTime = 0.15f;
    static constexpr float kWrapPauseTime = 0.2f;

    using RigidbodyEntity::RigidbodyEntity;

    void InjectFields(Injection::Injector& injector) override;
    void Init() override;
    void Dispose() override;

    MonsterView* GetMonsterView() const;
    MonsterModel* GetMonsterModel() const { return model_; }
    float DistanceFromPlayer() const { return distanceFromPlayer; }

    void OnModelChangeEvent() override;
    void OnModelDieEvent() override;
    void OnTargetChangeEvent(Model* target) override;
    void OnStartTouchView(ViewBase* otherView) override;
    void OnStartLeaveView(ViewBase* otherView) override;
    // Ignored while frozen; the last request is kept and applied when the freeze ends.
    void Pause(bool pause) override;
    void Freeze(bool freeze) override;
    void HitOther();
    void HpDown(int downNum, bool die);
    void Drop();
    void CheckDisappear();

    bool Freezed() const { return freezed; }
    bool Attacking() const { return attacking; }
    bool Paused() const { return paused; }
    // The speed the model had when it was created.
    float BaseSpeed() const { return speed; }
    ViewBase* HitTarget() const;

    // A killed monster's drop (drop id, where), raised beside the drop itself for whoever counts them.
    static inline constinit FEvent<int, engine::Vec3> DropEvent;

    float atkShutDown = kAtkShutDown;
    float outScreenCheckTime = 2.f;

  protected:
    PlayerModel* PlayerModelOfStage() const;
    void RemoveHitTask();
    void RemoveSlowTask();
    void EndSlow();
    void EndWrap();

    MonsterModel* model_ = nullptr;
    AudioMgr* audioMgr = nullptr;
    bool freezed = false;
    bool paused = false;
    bool attacking = false;
    bool dropped_ = false;
    float speed = 0.f;
    // The model's speed when the running slow-down began: what the slow-down gives back.
    float preSlowSpeed = 0.f;

  private:
    // The touched view, held by its spawn so that a reused view is not taken for the old one.
    ViewBase* hitTarget = nullptr;
    uint64_t hitTargetSerial = 0;
    EventHandle freezeHandle_;
    // Expires with the entity: a dissolve that ends later finds nothing to hand back.
    std::shared_ptr<bool> life_;
};

}  // namespace Game
