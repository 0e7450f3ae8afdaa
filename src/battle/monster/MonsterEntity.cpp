/*
 * Drives a monster from spawn to removal. Model changes arrive in OnModelChangeEvent, which turns
 * lost hit points into a hit and a short slow-down; touches start a repeating hit task against the
 * hero or, at the screen ring, move the monster to the hero's other side. Death stops the hits,
 * starts the dissolve and pays the drop, and the end of the dissolve leads to disposal. Slow-down,
 * hits and the pause after a wrap are timer tasks bound to this entity, so they must be removed
 * before it goes.
 */
#include "battle/monster/MonsterEntity.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "battle/drop/DropEntity.h"
#include "battle/monster/MonsterModel.h"
#include "battle/monster/MonsterView.h"
#include "battle/player/PlayerModel.h"
#include "battle/views/ScreenRange.h"
#include "core/GameConfig.h"
#include "core/Timer.h"
#include "core/Tools.h"
#include "core/events/EventManager.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tables/AllTables.h"
#include "ui/motion/ViewHelp.h"
#include "world/AudioMgr.h"
#include "world/EntityMgr.h"
#include "world/ModelMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace Game {

namespace {

// A cool-down of zero in a broken row would make the hit task fire without end.
constexpr float kMinHitPeriod = 0.02f;

}  // namespace

void MonsterEntity::InjectFields(Injection::Injector& injector) {
    RigidbodyEntity::InjectFields(injector);
    audioMgr = injector.GetContext().TryGet<AudioMgr>();
}

MonsterView* MonsterEntity::GetMonsterView() const {
    return dynamic_cast<MonsterView*>(View());
}

// The stored pointer counts only while the view is in the same spawn as when it was touched. A
// view that was disposed or spawned again gives null, so hits cannot pass to its new user.
ViewBase* MonsterEntity::HitTarget() const {
    return hitTarget && hitTarget->SpawnSerial() == hitTargetSerial && !hitTarget->Disposed() ? hitTarget
                                                                                              : nullptr;
}

void MonsterEntity::Init() {
    RigidbodyEntity::Init();
    model_ = dynamic_cast<MonsterModel*>(model);
    // A new token on every Init also expires the weak copies held by dissolve callbacks from an
    // earlier life.
    life_ = std::make_shared<bool>(true);
    freezed = false;
    paused = false;
    attacking = false;
    dropped_ = false;
    hitTarget = nullptr;
    MonsterView* v = GetMonsterView();
    if (!v || !model_ || !model_->Table()) {
        engine::Log::Error("monster entity " + std::to_string(Guid()) + " has no monster view or row");
        return;
    }
    const bool special = model_->Special();
    v->SetSortingLayer(GlobalEnum::SortingLayer::Monster);
    v->SetLayer(special ? GlobalEnum::Layer::SpecialMonster : GlobalEnum::Layer::Monster);
    v->AddTargetLayer(GlobalEnum::Layer::Player);
    // Formation members never wrap.
    if (!special)
        v->AddTargetLayer(GlobalEnum::Layer::CameraOutRange);
    SetDelayDisPose(true);
    delayDisposeViewTime = 1.f;
    OnModelChangeEvent();
    freezeHandle_ = EventManager::GameFreezeEvent.Subscribe([this](bool f) { Freeze(f); });
    if (engine::Collider2D* c = v->Collider2d())
        c->SetEnabled(true);
    v->Special = special;
    speed = model_->Speed();
    v->SetSpeed(speed);
    v->Hp = model_->Hp();
    v->SetAnimState(GlobalEnum::SpineAnimState::Walk);
}

void MonsterEntity::OnModelChangeEvent() {
    RigidbodyEntity::OnModelChangeEvent();
    MonsterView* v = GetMonsterView();
    if (!v || !model_ || !model_->Table())
        return;
    v->RepelType = !model_->Table()->SuperArmorType;
    const int hp = model_->Hp();
    // The view holds the hit points last shown: 30 there and 22 in the model make a hit of 8. A
    // rise gives a negative number and only updates the view.
    const int lost = v->Hp - hp;
    // Shown before reacting: the slow-down changes the model again and must not count this hit twice.
    v->Hp = hp;
    if (lost > 0)
        HpDown(lost, false);
}

// Reacts to lost hit points. A deadly hit stops the slow-down, reverses the speed and turns off
// the collider; any other hit slows the monster unless it is already slowed. The hit reaction and
// the damage number follow in both cases, but a self-died model gets none of this.
void MonsterEntity::HpDown(int downNum, bool die) {
    MonsterView* v = GetMonsterView();
    if (!v || !model_ || model_->IsSelfDied())
        return;
    if (die) {
        RemoveSlowTask();
        v->SetSpeed(-speed);
        if (engine::Collider2D* c = v->Collider2d())
            c->SetEnabled(false);
    } else if (!attacking && timer) {
        // Set before the speed changes, because that change can lead back into this class. Hits
        // during the slow-down neither stack nor prolong it, so the speed saved below is never an
        // already slowed one.
        attacking = true;
        preSlowSpeed = model_->Speed();
        model_->SetSpeed(preSlowSpeed * atkShutDown);
        timer->AddTask(kHitSlowTime, false, Core::Delegate::From<&MonsterEntity::EndSlow>(this));
    }
    v->OnHit(downNum);
    EventManager::MonsterHurtTexChangeEvent.BroadCastEvent(downNum, v->Position());
}

// Gives back the saved speed, unless the monster died or was disposed in the meantime.
void MonsterEntity::EndSlow() {
    if (!attacking)
        return;
    attacking = false;
    MonsterView* v = GetMonsterView();
    if (!v || v->Disposed() || !model_ || model_->IsDie() || model_->Disposed())
        return;
    model_->SetSpeed(preSlowSpeed);
}

// Does not restore the model's speed; it is called where the monster dies or is removed.
void MonsterEntity::RemoveSlowTask() {
    if (timer)
        timer->RemoveTask(Core::Delegate::From<&MonsterEntity::EndSlow>(this));
    attacking = false;
}

void MonsterEntity::RemoveHitTask() {
    if (timer)
        timer->RemoveTask(Core::Delegate::From<&MonsterEntity::HitOther>(this));
    hitTarget = nullptr;
}

void MonsterEntity::OnTargetChangeEvent(Model* target) {
    RigidbodyEntity::OnTargetChangeEvent(target);
    GameEntity* te = TargetEntity();
    auto* v = GetRigidbodyView();
    if (!v || !te || !te->View())
        return;
    ViewHelp::MoveToTarget(*v, *te->View());
}

// Prefers the current target when that is a player, then falls back to the stage's hero; null when
// neither has a player model.
PlayerModel* MonsterEntity::PlayerModelOfStage() const {
    if (auto* p = dynamic_cast<PlayerModel*>(TargetModel()))
        return p;
    EntityBase* hero = PlayerEntity();
    return hero ? dynamic_cast<PlayerModel*>(hero->GetModel()) : nullptr;
}

// Sorts touches into three cases: the screen ring triggers the wrap, the current target is
// ignored, and another view becomes the new target.
void MonsterEntity::OnStartTouchView(ViewBase* otherView) {
    if (!otherView || Disposed())
        return;
    if (dynamic_cast<ScreenRangeItemView*>(otherView)) {
        CheckDisappear();
        return;
    }
    if (otherView == HitTarget())
        return;
    hitTarget = otherView;
    hitTargetSerial = otherView->SpawnSerial();
    const auto hit = Core::Delegate::From<&MonsterEntity::HitOther>(this);
    // A running task is kept when the target changes, so switching targets does not restart the
    // cool-down.
    if (timer && !timer->ContainsTask(hit)) {
        const float cd = model_ && model_->Table() ? model_->Table()->CD : 1.f;
        // A cool-down of 0 becomes 0.02, and a monster without a row uses 1.
        timer->AddTask(std::max(cd, kMinHitPeriod), true, hit, true);
    }
}

void MonsterEntity::OnStartLeaveView(ViewBase* otherView) {
    // Only leaving what it hits ends the hits: the screen ring or another body does not.
    if (!otherView || otherView != HitTarget())
        return;
    RemoveHitTask();
}

// The touched view can be something other than the hero, so it is compared with the hero's current
// view on each run. A mismatch deals no damage but leaves the task running.
void MonsterEntity::HitOther() {
    ViewBase* target = HitTarget();
    EntityBase* hero = PlayerEntity();
    if (!target || !hero || hero->View() != target || !model_)
        return;
    if (PlayerModel* p = PlayerModelOfStage())
        p->Change(-model_->Damage());
}

void MonsterEntity::Pause(bool pause) {
    // Recorded even while frozen, when the base is not told, so that the thaw in Freeze can apply
    // the latest state.
    paused = pause;
    if (freezed)
        return;
    RigidbodyEntity::Pause(pause);
}

void MonsterEntity::Freeze(bool freeze) {
    if (Disposed())
        return;
    freezed = freeze;
    MonsterView* v = GetMonsterView();
    if (!v)
        return;
    v->Freeze(freeze);
    // A thaw unpauses the view: a battle paused meanwhile keeps it paused.
    if (!freeze && paused)
        v->Pause(true);
}

// Moves a monster that fell behind to the far side of the hero, at about the same distance. With
// the hero at (0, 0) and the monster at (10, 0), the direction is (-1, 0) before jitter and d is
// 10; a random pull of 0.5 puts it at (-9.5, 0). Special monsters are left where they are.
void MonsterEntity::CheckDisappear() {
    MonsterView* v = GetMonsterView();
    EntityBase* hero = PlayerEntity();
    ViewBase* hv = hero ? hero->View() : nullptr;
    if (!v || v->Disposed() || !hv || hv->Disposed() || !v->Rb() || (model_ && model_->Special()))
        return;
    const engine::Vec2 m = v->Position().XY();
    const engine::Vec2 h = hv->Position().XY();
    const float d = (h - m).Length();
    engine::Vec2 dir =
        (h - m) + engine::Vec2{Tools::RandomFloat(-0.5f, 0.5f), Tools::RandomFloat(-0.5f, 0.5f)};
    dir = dir.Normalized();
    const engine::Vec2 to = h + dir * (d - Tools::RandomFloat(0.f, 1.f));
    // The body is taken out of the simulation for the jump and stays out until EndWrap.
    v->Rb()->SetSimulated(false);
    v->Rb()->SetPosition(to);
    if (timer) {
        const auto wake = Core::Delegate::From<&MonsterEntity::EndWrap>(this);
        // A second wrap during the pause replaces the pending wake-up, so the body gets the full
        // pause again.
        timer->RemoveTask(wake);
        timer->AddTask(kWrapPauseTime, false, wake);
    } else {
        // Without a timer nothing would switch the body back on later, so it happens at once.
        EndWrap();
    }
}

void MonsterEntity::EndWrap() {
    if (MonsterView* v = GetMonsterView(); v && !v->Disposed() && v->Rb())
        v->Rb()->SetSimulated(true);
}

void MonsterEntity::Drop() {
    // One death pays once, however often it is reported.
    if (dropped_ || !model_ || model_->IsSelfDied() || !model_->IsDrop())
        return;
    dropped_ = true;
    MonsterView* v = GetMonsterView();
    // Without a view the drop lands at the origin. The event below is sent even when there is no
    // entity manager to create the drop.
    const engine::Vec3 at = v ? v->Position() : engine::Vec3{};
    if (entityMgr)
        DropEntity::Create(*entityMgr, model_->DropId(), at);
    DropEvent.BroadCastEvent(model_->DropId(), at);
}

// Hits and slow-down stop first, so a dead monster deals no more damage and its speed is not
// restored.
void MonsterEntity::OnModelDieEvent() {
    RemoveHitTask();
    RemoveSlowTask();
    MonsterView* v = GetMonsterView();
    if (v) {
        // The dissolve ends later, when this entity may be gone or in a new life; the expired
        // token then keeps the callback from touching it.
        std::weak_ptr<bool> alive = life_;
        v->Dissolve([this, alive] {
            if (!alive.expired())
                DelaiedDispose();
        });
    }
    if (audioMgr)
        audioMgr->Play(GameConfig::MonsterDieSoundEffect);
    if (PlayerModel* p = PlayerModelOfStage())
        p->Change(0, 0, 0.f, 0, 0, 0, 1);
    Drop();
    // The hit points still shown are passed as the final loss, so the last damage number is what
    // was left on the view.
    if (v)
        HpDown(v->Hp, true);
    RigidbodyEntity::OnModelDieEvent();
}

void MonsterEntity::Dispose() {
    // Removed for any reason (death, clearing, the end of the battle): no task may outlive it.
    RemoveHitTask();
    RemoveSlowTask();
    if (timer)
        timer->RemoveTask(Core::Delegate::From<&MonsterEntity::EndWrap>(this));
    // The wake-up task was just removed, so a monster taken away during its wrap pause gets its
    // body switched on here, while the base still has the view.
    EndWrap();
    freezeHandle_.Release();
    RigidbodyEntity::Dispose();
    model_ = nullptr;
}

}  // namespace Game
