/*
 * Turns field-wide drops into events, timer tasks and effect entities. The freeze and the jet
 * share one pattern: a handler requests the entity, an arrival callback attaches it to the hero,
 * and a timer task ends the effect. They differ in timing, since the freeze takes hold at pick-up
 * and its ring is only decoration, while the jet starts when its entity arrives. Callbacks that
 * can outlast this object hold a weak reference to life_ and check it first. Kill-all keeps no
 * state here.
 */
#include "battle/drop/DropEffects.h"

#include <vector>

#include "battle/drop/DropSkillAnimEntity.h"
#include "battle/drop/DropSkillAnimView.h"
#include "battle/drop/DropSkillEntity.h"
#include "battle/drop/DropSkillView.h"
#include "battle/monster/MonsterEntity.h"
#include "battle/views/CameraShake.h"
#include "core/Timer.h"
#include "core/events/EventManager.h"
#include "engine/log/Log.h"
#include "world/EntityMgr.h"
#include "world/ModelMgr.h"

namespace Game {

namespace {

using Core::Delegate;

// Guid 0 stands for no entity, and a manager already disposed is left alone.
void RemoveNow(EntityMgr& entities, int guid) {
    if (guid && !entities.Disposed())
        entities.RemoveEntity(guid, true);
}

}  // namespace

DropEffects::DropEffects(EntityMgr& entities, Core::Timer& timer)
    : entities_(&entities), timer_(&timer), life_(std::make_shared<bool>(true)) {}

DropEffects::~DropEffects() {
    Dispose();
}

// Also called by the destructor; an empty life_ marks the object as disposed, so a second call
// returns at once. The token goes first, so a callback set off by the removals below already finds
// it expired.
void DropEffects::Dispose() {
    if (!life_)
        return;
    life_.reset();
    angleHandle_.Release();
    if (timer_ && !timer_->Disposed()) {
        timer_->RemoveTask(Delegate::From<&DropEffects::EndFreezed>(this));
        timer_->RemoveTask(Delegate::From<&DropEffects::DeleteJet>(this));
    }
    if (entities_) {
        RemoveNow(*entities_, freezeGuid_);
        RemoveNow(*entities_, jetGuid_);
    }
    freezeGuid_ = jetGuid_ = 0;
    freezed = jeted = false;
}

EntityBase* DropEffects::HeroEntity() const {
    const int hero = entities_ ? entities_->PlayerGuid() : 0;
    return hero ? entities_->GetEntity(hero) : nullptr;
}

EntityBase* DropEffects::FreezeEntity() const {
    return freezeGuid_ && entities_ ? entities_->GetEntity(freezeGuid_) : nullptr;
}

EntityBase* DropEffects::JetEntity() const {
    return jetGuid_ && entities_ ? entities_->GetEntity(jetGuid_) : nullptr;
}

// DropEntity::CollectMove answers this event, and only for drops of type Exp.
void DropEffects::HandleDropCollect() {
    if (life_)
        EventManager::GameCollectExpEvent.BroadCastEvent();
}

void DropEffects::HandleDropFreeze(int seconds, const std::string& resId) {
    if (!life_ || !entities_ || !timer_)
        return;
    freezeResId = resId;
    // A ring still loading from a freeze that has since ended is not requested twice: on arrival
    // OnFreezeArrived finds freezed true again and gives it to the new freeze.
    if (!freezed && !freezeGuid_ && !freezeLoading_) {
        freezeLoading_ = true;
        EntityMgr* mgr = entities_;
        std::weak_ptr<bool> alive = life_;
        mgr->CreateEntity<DropSkillAnimEntity, DropSkillAnimView>(
            ModelMgr::GetGuid(), GlobalEnum::PoolType::DropEntity, resId,
            [this, mgr, alive](DropSkillAnimEntity* effect) {
                if (!effect)
                    return;
                // Checked before a member is touched, since this may be gone; mgr is captured
                // separately so that the late ring can still be removed.
                if (alive.expired()) {
                    mgr->RemoveEntity(effect->Guid(), true);
                    return;
                }
                OnFreezeArrived(effect);
            });
    }
    // The same method and object make the same delegate, which is how ChangeTaskTime and
    // RemoveTask find the task added here.
    const auto end = Delegate::From<&DropEffects::EndFreezed>(this);
    if (freezed) {
        timer_->ChangeTaskTime(seconds, end);
        return;
    }
    // The freeze counts on while a panel pauses the battle.
    timer_->AddTask(seconds, false, end, false, true);
    // Set before the events, so handlers that ask Freezed() get the new state. EndFreezed sends
    // the same two events with opposite values.
    freezed = true;
    EventManager::GameRefreshMonstersEvent.BroadCastEvent(false);
    EventManager::GameFreezeEvent.BroadCastEvent(true);
}

void DropEffects::OnFreezeArrived(EntityBase* effect) {
    // Cleared before the checks, so a rejected ring does not block the next request.
    freezeLoading_ = false;
    auto* anim = dynamic_cast<DropSkillAnimEntity*>(effect);
    // The freeze ended while its ring was loading: nothing to show it on.
    if (!anim || !freezed) {
        entities_->RemoveEntity(effect->Guid(), true);
        return;
    }
    freezeGuid_ = anim->Guid();
    anim->PlayAnim(freezeResId, false, false);
    if (EntityBase* hero = HeroEntity()) {
        anim->SetParent(hero);
        if (ViewBase* v = anim->View())
            v->SetLocalPosition({});
    }
}

void DropEffects::EndFreezed() {
    if (!freezed)
        return;
    freezed = false;
    EventManager::GameRefreshMonstersEvent.BroadCastEvent(true);
    EventManager::GameFreezeEvent.BroadCastEvent(false);
    auto* anim = dynamic_cast<DropSkillAnimEntity*>(FreezeEntity());
    const int guid = freezeGuid_;
    // Given up before the fade, so a freeze that starts within the next half second can request
    // its own ring while this one fades.
    freezeGuid_ = 0;
    // A ring that has not arrived yet is left to OnFreezeArrived, which removes it if no freeze is
    // running.
    if (!anim)
        return;
    anim->PlayAnim(freezeResId, true, false);
    // This ring, not whichever a new freeze brings meanwhile.
    EntityMgr* mgr = entities_;
    std::weak_ptr<bool> alive = life_;
    // Dispose does not take this task off the timer; the expired token turns it into a no-op
    // instead.
    timer_->AddTask(kFreezeFadeTime, false, Delegate([mgr, alive, guid] {
                        if (!alive.expired())
                            RemoveNow(*mgr, guid);
                    }),
                    false, true);
}

// The jet's time runs from its arrival, so seconds picked up during loading are summed: 5 and then
// 3 make OnJetArrived add a task of 8. Once the jet runs, further seconds go to that task.
void DropEffects::HandleDropJet(int seconds, const std::string& resId) {
    if (!life_ || !entities_ || !timer_)
        return;
    if (jeted) {
        timer_->ChangeTaskTime(seconds, Delegate::From<&DropEffects::DeleteJet>(this));
        return;
    }
    if (jetLoading_) {
        jetSeconds_ += seconds;
        return;
    }
    jetLoading_ = true;
    jetSeconds_ = seconds;
    EntityMgr* mgr = entities_;
    std::weak_ptr<bool> alive = life_;
    mgr->CreateEntity<DropSkillEntity, DropSkillView>(ModelMgr::GetGuid(), GlobalEnum::PoolType::DropEntity,
                                                      resId, [this, mgr, alive](DropSkillEntity* jet) {
                                                          if (!jet)
                                                              return;
                                                          if (alive.expired()) {
                                                              mgr->RemoveEntity(jet->Guid(), true);
                                                              return;
                                                          }
                                                          OnJetArrived(jet);
                                                      });
}

void DropEffects::OnJetArrived(EntityBase* jet) {
    jetLoading_ = false;
    EntityBase* hero = HeroEntity();
    // The jet hangs on the hero's transform, so without a hero or either view it is removed and
    // jeted stays false; the next pick-up starts over with its own seconds.
    if (!hero || !hero->View() || !jet->View()) {
        engine::Log::Warning("drops: the jet arrived with no hero to ride on");
        entities_->RemoveEntity(jet->Guid(), true);
        return;
    }
    angleHandle_ = EventManager::GameInputJoystickAngleEvent.Subscribe([this](float a) { UpdateJet(a); });
    jetGuid_ = jet->Guid();
    jet->SetParent(&hero->View()->GetTransform());
    jet->View()->SetLocalPosition({});
    jet->View()->SetLocalEulerAngles({});
    timer_->AddTask(jetSeconds_, false, Delegate::From<&DropEffects::DeleteJet>(this));
    jeted = true;
}

void DropEffects::UpdateJet(float angle) {
    if (EntityBase* jet = JetEntity(); jet && jet->View())
        jet->View()->SetLocalEulerAngles({0.f, 0.f, angle});
}

// Runs as the timer task. Releasing the handle at the end stops joystick events from reaching
// UpdateJet until another jet arrives.
void DropEffects::DeleteJet() {
    jeted = false;
    const int guid = jetGuid_;
    jetGuid_ = 0;
    if (entities_)
        RemoveNow(*entities_, guid);
    angleHandle_.Release();
}

void DropEffects::HandleDropKillAll(const std::string& resId) {
    if (!life_ || !entities_)
        return;
    CameraShake::ShakeMain(CameraShake::kBlast);
    // By guid from a copy: each death runs handlers that may query the entities again or remove more.
    std::vector<int> guids;
    for (MonsterEntity* m : entities_->GetInScreenEntity<MonsterEntity>())
        guids.push_back(m->Guid());
    EntityMgr* mgr = entities_;
    for (int guid : guids) {
        // Looked up afresh, since an earlier death in this loop may have removed this monster.
        auto* m = dynamic_cast<MonsterEntity*>(mgr->GetEntity(guid));
        if (!m || m->Disposed() || !m->View())
            continue;
        // Read before Die, after which the view may no longer be there.
        const engine::Vec3 at = m->View()->Position();
        m->Die();
        // The callback holds copies of the position and resource id and uses no member, so it
        // needs no life_ check.
        mgr->CreateEntity<DropSkillAnimEntity, DropSkillAnimView>(ModelMgr::GetGuid(),
                                                                  GlobalEnum::PoolType::DropEntity, resId,
                                                                  [at, resId](DropSkillAnimEntity* effect) {
                                                                      if (!effect || !effect->View())
                                                                          return;
                                                                      effect->View()->SetPosition(at);
                                                                      effect->PlayAnim(resId, false, true);
                                                                  });
    }
}

}  // namespace Game
