/*
 * Throws bombs that turn from monster to monster until their rebounds run out, then burn a fuse
 * and may leave a blast. OnItemTrigger counts the rebounds and lights the fuse; when it ends, the
 * bomb calls back into the weapon, which draws the chance, shows the blast and gives the bomb
 * back. Each bomb carries its own rebounds, chance and damage, copied in Spawn, so a level up
 * changes only later bombs. Blasts are kept in blasts_, apart from the bombs, so Pause and Dispose
 * handle them separately.
 */
#include "skills/weapons/Skill30013.h"

#include <algorithm>

#include "core/Timer.h"
#include "core/Tools.h"
#include "ui/motion/ViewHelp.h"

namespace Game {

namespace {
constexpr int kDrawMax = 100;
}

bool Skill30013::Explodes(int draw, float explosionChancePercent) {
    // The chance is compared as a fraction: at 0.25 a draw of 25 blows and 26 does not, and at 1
    // every draw up to 100 does.
    return static_cast<float>(draw) / static_cast<float>(kDrawMax) <= explosionChancePercent;
}

bool Skill30013::DrawExplosion(float explosionChancePercent) {
    return Explodes(Tools::RandomInt(0, kDrawMax + 1), explosionChancePercent);
}

// ---- the bomb ----

void Skill30013ItemView::Init() {
    SkillItemView::Init();
    PutOutFuse();
    Rebound = 0;
    ExplosionChance = 0.f;
    BombDamage = 0;
}

void Skill30013ItemView::Dispose() {
    if (!Inited())
        return;
    PutOutFuse();
    SkillItemView::Dispose();
}

bool Skill30013ItemView::LightFuse(Blow onBlow) {
    // fuseLit_ stays set after the fuse has burnt down, so a bomb lights once per spawn;
    // PutOutFuse clears it for the next.
    if (fuseLit_)
        return false;
    fuseLit_ = true;
    onBlow_ = std::move(onBlow);
    SetSpeed(0.f);
    if (Core::Timer* t = timer()) {
        fuseTask_ = true;
        t->AddTask(kFuseTime, false, Core::Delegate::From<&Skill30013ItemView::OnFuseEnd>(this));
    } else {
        // With no timer the callback runs before LightFuse returns, so the bomb may already be
        // back in its pool by then.
        OnFuseEnd();
    }
    return true;
}

void Skill30013ItemView::OnFuseEnd() {
    // The timer drops a one-shot task itself once it ran; removing it from inside would make the
    // timer skip the task after it.
    fuseTask_ = false;
    // Taken first: the callback gives this bomb back to its pool.
    Blow blow = std::move(onBlow_);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    onBlow_ = nullptr;
    if (blow && !Disposed())
        blow(*this);
}

void Skill30013ItemView::PutOutFuse() {
    // OnFuseEnd clears fuseTask_ before its callback, so a Dispose reached from there does not
    // remove the task that is running.
    if (Core::Timer* t = timer(); t && fuseTask_)
        t->RemoveTask(Core::Delegate::From<&Skill30013ItemView::OnFuseEnd>(this));
    fuseTask_ = false;
    onBlow_ = nullptr;
    fuseLit_ = false;
}

// ---- the blast ----

void Skill30013BombView::Init() {
    SkillItemView::Init();
    armed_ = false;
    bombDamage_ = 0;
}

void Skill30013BombView::Arm(int bombDamage) {
    bombDamage_ = bombDamage;
    armed_ = true;
}

std::optional<int> Skill30013BombView::TakeHitDamage() {
    // After Arm(40) the first call returns 40 and the next returns nothing, until the blast is
    // armed again.
    if (!armed_)
        return std::nullopt;
    armed_ = false;
    return bombDamage_;
}

// ---- the weapon ----

void Skill30013View::Init() {
    SkillExcuteCDView::Init();
    interval = kInterval;
    blasts_.clear();
}

void Skill30013View::LevelUp(ActiveSkillModel& model) {
    CopyCommon(model);
    Cd = model.CD();
    Scope = model.Scope();
    Amount = model.Amount();
    SetSpeed(model.Speed());
    Rebound = model.Rebound();
    ExplosionChance = model.ExplosionChance();
    BombDamage = model.BombDamage();
}

void Skill30013View::Excute() {
    for (int i = 0; i < Amount; ++i)
        Enqueue([this] { Spawn(); });
}

std::vector<Skill30013ItemView*> Skill30013View::Bombs() const {
    return LiveItemsOf<Skill30013ItemView>();
}

void Skill30013View::Spawn() {
    const engine::Vec3 aim = RandomMonsterOrScreenPoint();
    SpawnItem<Skill30013ItemView>([this, aim](Skill30013ItemView& item) {
        PlaceAtHero(item, Speed());
        item.Rebound = Rebound;
        item.ExplosionChance = ExplosionChance;
        item.BombDamage = BombDamage;
        item.SetScale({Scope, Scope, Scope});
        ViewHelp::Move(item, aim, true);
    });
}

void Skill30013View::OnItemTrigger(TriggerView* trigger, ViewBase* other) {
    auto* bomb = dynamic_cast<Skill30013ItemView*>(trigger);
    if (!bomb || !HasItem(bomb) || !other)
        return;
    if (HitOrLeave(*bomb, other) != Contact::Monster)
        return;
    // A kill may have ended the battle, and this view with it.
    if (Disposed() || !HasItem(bomb))
        return;
    // With Rebound 3 the first two hits leave 2 and 1 and turn the bomb; the third leaves 0 and
    // lights the fuse. Later hits go below zero and LightFuse turns them away.
    if (--bomb->Rebound > 0) {
        TurnToward(*bomb, RandomMonsterOrScreenPoint());
        return;
    }
    // A stopped bomb still hits what walks into it, but its fuse is lit only once.
    bomb->LightFuse([this](Skill30013ItemView& b) { OnFuseEnd(b); });
}

void Skill30013View::OnFuseEnd(Skill30013ItemView& bomb) {
    if (Disposed() || !HasItem(&bomb))
        return;
    // Position and damage are copied out while the bomb is still this weapon's; it is removed
    // below whether it blows or not.
    const engine::Vec3 pos = bomb.Position();
    const int bombDamage = bomb.BombDamage;
    const bool blows = Skill30013::DrawExplosion(bomb.ExplosionChance);
    if (blows)
        ShowBlast(pos, bombDamage);
    RemoveItem(&bomb);
}

void Skill30013View::ShowBlast(engine::Vec3 pos, int bombDamage) {
    SpawnFromPool<Skill30013BombView>(HitKey, [this, pos, bombDamage](Skill30013BombView& blast) {
        // Played once, so that the finish event can come and take the blast away.
        blast.SetLoop(false);
        blast.SetPosition(pos);
        blast.Arm(bombDamage);
        BlastRecord rec;
        rec.key = &blast;
        // Every contact of the blast reaches the weapon's entity once.
        rec.enter = blast.OnTriggerrEnterEvent.Subscribe(
            [this](TriggerView* self, ViewBase* other) { SendTriggerEnterEvent(self, other); });
        rec.finish = blast.OnParticleFinishEvent.Subscribe([this, b = &blast] { RemoveBlast(b); });
        blasts_.push_back(std::move(rec));
        // Handle after Init: it names the spawn that Init started.
        blasts_.back().blast = ViewRef<Skill30013BombView>(&blast);
        // Started last, when the record and both subscriptions are in place.
        blast.Pause(false);
    });
}

void Skill30013View::RemoveBlast(Skill30013BombView* blast) {
    // Matched by address, since the handle may no longer resolve if the blast has already disposed
    // itself.
    auto it =
        std::find_if(blasts_.begin(), blasts_.end(), [&](const BlastRecord& r) { return r.key == blast; });
    if (it == blasts_.end())
        return;
    // Taken out of the list before anything is released, so a call that comes back here finds no
    // record and cannot despawn the blast twice.
    BlastRecord rec = std::move(*it);
    blasts_.erase(it);
    rec.enter.Release();
    rec.finish.Release();
    if (Skill30013BombView* live = rec.blast.Get(); live && poolMgr)
        poolMgr->DeSpawn(live, true);
}

void Skill30013View::RemoveAllBlasts() {
    // The list is emptied first for the same reason: despawning may lead back into RemoveBlast.
    std::vector<BlastRecord> all = std::move(blasts_);
    blasts_.clear();
    for (BlastRecord& rec : all) {
        rec.enter.Release();
        rec.finish.Release();
        if (Skill30013BombView* live = rec.blast.Get(); live && poolMgr)
            poolMgr->DeSpawn(live, true);
    }
}

void Skill30013View::Pause(bool pause) {
    SkillExcuteCDView::Pause(pause);
    for (BlastRecord& r : blasts_)
        if (Skill30013BombView* b = r.blast.Get())
            b->Pause(pause);
}

void Skill30013View::Dispose() {
    if (!Inited())
        return;
    // Done before the base Dispose, because the blasts' subscriptions call into this view and must
    // not outlive its use.
    RemoveAllBlasts();
    SkillExcuteCDView::Dispose();
}

}  // namespace Game
