/*
 * Fires a weapon's volleys on a cooldown and looks after the items and hit effects they put out.
 * UpdateView drives it: it ends the items after Duration, starts a volley after Cd, and runs
 * queued actions one at a time, interval seconds apart. Items enter through AddItem, report their
 * contacts to OnItemTrigger, and go back to the pool through RemoveItem or DisposeAllItems.
 */
#include "skills/SkillExcuteCDView.h"

#include <algorithm>

#include "battle/monster/MonsterEntity.h"
#include "battle/player/PlayerView.h"
#include "battle/views/FlashOption.h"
#include "battle/views/ParticleView.h"
#include "engine/Engine.h"
#include "skills/SkillItemView.h"
#include "ui/motion/ViewHelp.h"
#include "world/AudioMgr.h"
#include "world/EntityMgr.h"

namespace Game {

void SkillExcuteCDView::Init() {
    SkillViewBase::Init();
    // Weapon views are pooled, so nothing of an earlier use may carry over into this one.
    spawnQueue.clear();
    intervalPassTime = 0.f;
    passedTime = 0.f;
    disposeAllItems = false;
    volleyCount_ = 0;
}

void SkillExcuteCDView::ExcuteSkill() {
    // Whatever the last volley still queues is overdue: it goes out now, so the queue stays bounded.
    while (!spawnQueue.empty())
        RunQueued();
    // Raised first, so Excute already sees the number of its own volley.
    ++volleyCount_;
    Excute();
    if (AudioId != 0 && audioMgr)
        audioMgr->Play(AudioId);
}

void SkillExcuteCDView::RunQueued() {
    // Taken off the queue before it runs, so the action may itself add to the queue. After
    // disposal it is dropped unrun, which still lets the loop in ExcuteSkill finish.
    Action action = std::move(spawnQueue.front());
    spawnQueue.pop_front();
    if (!Disposed() && action)
        action();
}

void SkillExcuteCDView::UpdateView() {
    SkillViewBase::UpdateView();
    const float dt = engine::Engine::Get().DeltaTime();
    passedTime += dt;
    // Both limits use the same clock: with Duration 3 and Cd 5, the items go at 3 seconds and the
    // next volley comes at 5. When Duration is longer than Cd, the clock normally restarts before
    // reaching it and the items stay out. The flag keeps this to once per volley.
    if (Duration <= passedTime && Duration >= kMinDuration && !disposeAllItems) {
        disposeAllItems = true;
        DisposeAllItems();
    }
    // The floor keeps a Cd of 0, the model's default, from firing on every update. The clock
    // restarts at zero, so time past the limit is not carried over.
    if (passedTime >= std::max(Cd, kMinCd)) {
        passedTime = 0.f;
        disposeAllItems = false;
        ExcuteSkill();
    }
    // Time counts only while something waits, and at most one action leaves per update, even after
    // a long frame.
    if (!spawnQueue.empty()) {
        intervalPassTime += dt;
        if (intervalPassTime >= interval) {
            RunQueued();
            intervalPassTime = 0.f;
        }
    }
}

void SkillExcuteCDView::AddItem(TriggerView& item) {
    ItemRecord rec;
    // The address serves only to find the record; the view itself is reached through the ViewRef,
    // which may come back null.
    rec.key = &item;
    rec.enter = item.OnTriggerrEnterEvent.Subscribe(
        [this](TriggerView* trigger, ViewBase* other) { OnItemTrigger(trigger, other); });
    itemViews.push_back(std::move(rec));
    // Handle after Init: it names the spawn that Init started.
    itemViews.back().item = ViewRef<TriggerView>(&item);
}

bool SkillExcuteCDView::HasItem(const TriggerView* item) const {
    return std::any_of(itemViews.begin(), itemViews.end(),
                       [&](const ItemRecord& r) { return r.key == item; });
}

size_t SkillExcuteCDView::ItemCount() const {
    return itemViews.size();
}

size_t SkillExcuteCDView::HitEffectCount() const {
    return hitItems.size();
}

std::vector<TriggerView*> SkillExcuteCDView::LiveItems() const {
    std::vector<TriggerView*> out;
    for (const ItemRecord& r : itemViews)
        if (TriggerView* v = r.item.Get())
            out.push_back(v);
    return out;
}

void SkillExcuteCDView::RemoveItem(TriggerView* item) {
    auto it =
        std::find_if(itemViews.begin(), itemViews.end(), [&](const ItemRecord& r) { return r.key == item; });
    // An item already removed is ignored, so removing it twice does no harm.
    if (it == itemViews.end())
        return;
    // The record leaves the list before the item is despawned, so code run by the despawn finds
    // the list already up to date.
    ItemRecord rec = std::move(*it);
    itemViews.erase(it);
    GiveBack(rec.enter, rec.item.Get());
}

void SkillExcuteCDView::DisposeAllItems() {
    std::vector<ItemRecord> items = std::move(itemViews);
    itemViews.clear();
    for (ItemRecord& rec : items)
        GiveBack(rec.enter, rec.item.Get());
}

void SkillExcuteCDView::GiveBack(EventHandle& subscription, ViewBase* live) {
    // Released first, so that despawning cannot report a contact to this weapon. It is released
    // even when the view is gone.
    subscription.Release();
    if (live && poolMgr)
        poolMgr->DeSpawn(live, true);
}

void SkillExcuteCDView::ShowHitEffect(const std::string& key, engine::Vec3 pos,
                                      std::function<void(ParticleView&)> onShown) {
    SpawnFromPool<ParticleView>(key, [this, pos, onShown = std::move(onShown)](ParticleView& effect) {
        // Removal waits for the finish event, which a looping effect would not reach.
        effect.SetLoop(false);
        effect.SetPosition(pos);
        ApplyFlashOption(effect.GetObject());
        effect.Pause(false);
        EffectRecord rec;
        rec.key = &effect;
        rec.finish = effect.OnParticleFinishEvent.Subscribe([this, e = &effect] { RemoveHitEffect(e); });
        hitItems.push_back(std::move(rec));
        hitItems.back().effect = ViewRef<ParticleView>(&effect);
        if (onShown)
            onShown(effect);
    });
}

// Called from inside the effect's own finish event, so the subscription is released while that
// event is still being raised.
void SkillExcuteCDView::RemoveHitEffect(ParticleView* effect) {
    auto it = std::find_if(hitItems.begin(), hitItems.end(),
                           [&](const EffectRecord& r) { return r.key == effect; });
    if (it == hitItems.end())
        return;
    EffectRecord rec = std::move(*it);
    hitItems.erase(it);
    GiveBack(rec.finish, rec.effect.Get());
}

engine::Vec3 SkillExcuteCDView::HeroPosition() const {
    PlayerView* hero = target.Get();
    return hero ? hero->Position() : Position();
}

SkillExcuteCDView::Contact SkillExcuteCDView::HitOrLeave(TriggerView& item, ViewBase* other) {
    if (IsMonsterView(other)) {
        AttackOther(&item, other);
        SendTriggerEnterEvent(&item, other);
        return Contact::Monster;
    }
    if (IsBorder(other)) {
        // The item is back in the pool after this; a caller that gets Contact::Border must not
        // touch it again.
        RemoveItem(&item);
        return Contact::Border;
    }
    SendTriggerEnterEvent(&item, other);
    return Contact::Other;
}

void SkillExcuteCDView::PlaceAtHero(SkillItemView& item, float speed) {
    item.ReportBorder();
    item.Pause(false);
    item.SetPosition(HeroPosition());
    item.SetSpeed(speed);
}

ViewBase* SkillExcuteCDView::RandomMonsterOnScreen() const {
    MonsterEntity* monster = entityMgr ? entityMgr->GetRandomEntityInScreen<MonsterEntity>() : nullptr;
    return monster ? monster->View() : nullptr;
}

engine::Vec3 SkillExcuteCDView::RandomScreenPoint() const {
    const PlayerView* hero = Target();
    return ViewHelp::RandomScreenPos(hero ? &hero->GetTransform() : nullptr, {});
}

engine::Vec3 SkillExcuteCDView::RandomMonsterOrScreenPoint() const {
    if (const ViewBase* v = RandomMonsterOnScreen())
        return v->Position();
    return RandomScreenPoint();
}

void SkillExcuteCDView::TurnToward(ViewBase& item, engine::Vec3 point) {
    item.SetLocalEulerAngles({0.f, 0.f, ViewHelp::Heading(item.Position(), point)});
}

void SkillExcuteCDView::Pause(bool pause) {
    SkillViewBase::Pause(pause);
    for (TriggerView* item : LiveItems())
        item->Pause(pause);
    for (EffectRecord& r : hitItems)
        if (ParticleView* e = r.effect.Get())
            e->Pause(pause);
}

void SkillExcuteCDView::Dispose() {
    if (!Inited())
        return;
    // Comes first, since a spawn completing later would add to lists already emptied.
    EndSpawns();
    DisposeAllItems();
    std::vector<EffectRecord> effects = std::move(hitItems);
    hitItems.clear();
    for (EffectRecord& rec : effects)
        GiveBack(rec.finish, rec.effect.Get());
    spawnQueue.clear();
    SkillViewBase::Dispose();
}

}  // namespace Game
