/*
 * Keeps one lasting ring on the weapon and strikes everything inside it at a fixed period.
 * OnInitTarget asks the pool for the ring; on arrival it is attached and its enter and exit events
 * start to maintain the others list. The timer task set in LevelUp runs Attack, which works on a
 * copy of that list. Levels and ring may come in either order, so both paths end in ApplyLooks.
 * Dispose stops the task before it gives the ring back.
 */
#include "skills/weapons/Skill30008.h"

#include <algorithm>
#include <cmath>

#include "core/Timer.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "world/PoolMgr.h"

namespace Game {

namespace {
// A strike every frame at the very most, whatever a factor does to the cool-down.
constexpr double kMinStrikePeriod = 1.0 / 60.0;
}  // namespace

// ---- the ring ----

void Skill30008ItemView::Init() {
    SkillItemView::Init();
    SetLoop(true);
    view2_ = GetObject().FindChild(kView2Path);
    view3_ = GetObject().FindChild(kView3Path);
    if (!view2_ || !view3_)
        engine::Log::Error("Skill30008ItemView " + GetObject().Name() + ": no " +
                           (view2_ ? kView3Path : kView2Path) + " child");
    SetSortingLayer(GlobalEnum::SortingLayer::Monster);
    // A maximum of 0 hides both extra children until ApplyLooks passes the real level.
    ShowLevel(0, 0);
}

void Skill30008ItemView::OnDisableView() {
    SkillItemView::OnDisableView();
    Dispose();
}

void Skill30008ItemView::ShowLevel(int level, int maxLevel) {
    const bool top = maxLevel > 0 && level >= maxLevel;
    // Integer division: with maxLevel 7 the second child shows from level 3 and the third only at
    // 7.
    const bool half = maxLevel > 0 && level >= maxLevel / 2;
    if (view2_)
        view2_->SetActive(half || top);
    if (view3_)
        view3_->SetActive(top);
}

bool Skill30008ItemView::View2Shown() const {
    return view2_ && view2_->ActiveSelf();
}

bool Skill30008ItemView::View3Shown() const {
    return View2Shown() && view3_ && view3_->ActiveSelf();
}

// ---- the weapon ----

void Skill30008View::Init() {
    SkillViewBase::Init();
    others.Clear();
    strike_.clear();
    itemView.Reset();
    auraObject_.Reset();
    auraSerial_ = 0;
    attacking_ = false;
    auraAsked_ = false;
}

void Skill30008View::OnInitTarget() {
    // The flag is set only once a pool is there, so a call without one leaves the request open for
    // a later call.
    if (auraAsked_ || !poolMgr)
        return;
    auraAsked_ = true;
    SpawnFromPool<Skill30008ItemView>(ResourceId + ItemName,
                                      [this](Skill30008ItemView& aura) { OnAuraArrived(aura); });
}

void Skill30008View::OnAuraArrived(Skill30008ItemView& aura) {
    aura.SetParent(&GetTransform());
    aura.SetLocalPosition({0.f, 0.f, 0.f});
    auraEnter_ = aura.OnTriggerrEnterEvent.Subscribe(
        [this](TriggerView* self, ViewBase* other) { OnAuraEnter(self, other); });
    auraExit_ = aura.OnTriggerrExitEvent.Subscribe(
        [this](TriggerView* self, ViewBase* other) { OnAuraExit(self, other); });
    // Handles after Init: they name the spawn that Init started.
    itemView = ViewRef<Skill30008ItemView>(&aura);
    auraObject_ = engine::Ref<Skill30008ItemView>(&aura);
    auraSerial_ = aura.SpawnSerial();
    // The levels were taken before the ring came: it wears them now.
    ApplyLooks();
}

void Skill30008View::LevelUp(ActiveSkillModel& model) {
    CopyCommon(model);
    Cd = model.CD();
    Scope = model.Scope();
    if (Core::Timer* t = timer()) {
        const auto attack = Core::Delegate::From<&Skill30008View::Attack>(this);
        // The running task keeps its old period, so it is replaced whenever the cool-down may have
        // changed. A Cd of 0.5 is used as it is; a Cd of 0 becomes 1/60.
        t->RemoveTask(attack);
        t->AddTask(std::max(static_cast<double>(Cd), kMinStrikePeriod), true, attack, true);
    }
    ApplyLooks();
}

void Skill30008View::ApplyLooks() {
    // Does nothing until the ring has arrived; OnAuraArrived calls again then.
    Skill30008ItemView* aura = itemView.Get();
    if (!aura || !Target())
        return;
    aura->SetScale({Scope, Scope, Scope});
    aura->ShowLevel(Level, MaxLevel);
    aura->Pause(false);
}

void Skill30008View::OnAuraEnter(TriggerView* /*aura*/, ViewBase* other) {
    if (other && !Disposed())
        others.Enter(*other);
}

void Skill30008View::OnAuraExit(TriggerView* /*aura*/, ViewBase* other) {
    if (other && !Disposed())
        others.Exit(*other);
}

void Skill30008View::Attack() {
    // A nested call would clear strike_ while the outer loop is still walking it.
    if (attacking_ || Disposed())
        return;
    attacking_ = true;
    strike_.clear();
    // Hits can make monsters leave the ring and so change others; the loop goes over its own copy,
    // and an entry whose view is gone yields null.
    others.Gather(strike_);
    // By index: a kill may end the battle, and this view's lists with it.
    for (size_t i = 0; i < strike_.size() && !Disposed(); ++i) {
        ViewBase* other = strike_[i].Get();
        if (!other)
            continue;
        if (IsMonsterView(other)) {
            // Fetched anew for each hit, because an earlier hit may have cost the view its ring.
            if (Skill30008ItemView* aura = itemView.Get())
                AttackOther(aura, other);
        } else {
            SendTriggerEnterEvent(this, other);
        }
    }
    strike_.clear();
    attacking_ = false;
}

void Skill30008View::Pause(bool pause) {
    SkillViewBase::Pause(pause);
    if (Skill30008ItemView* aura = itemView.Get())
        aura->Pause(pause);
}

void Skill30008View::GiveBackAura() {
    // Released first, so events raised while the ring goes back no longer reach this view.
    auraEnter_.Release();
    auraExit_.Release();
    Skill30008ItemView* aura = auraObject_.GetLive();
    // The pool may already have handed the same object to a new spawn. The serial differs then,
    // and the ring is left to its new user.
    if (aura && aura->SpawnSerial() == auraSerial_ && poolMgr)
        poolMgr->DeSpawn(aura, true);
    itemView.Reset();
    auraObject_.Reset();
    auraSerial_ = 0;
}

void Skill30008View::Dispose() {
    if (!Inited())
        return;
    // The task names this object, which its pool hands out again.
    if (Core::Timer* t = timer())
        t->RemoveTask(Core::Delegate::From<&Skill30008View::Attack>(this));
    EndSpawns();
    GiveBackAura();
    others.Clear();
    strike_.clear();
    SkillViewBase::Dispose();
}

}  // namespace Game
