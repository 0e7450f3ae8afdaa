/*
 * Joins a weapon's view to its model and turns the view's contacts into damage. RegisterEvent
 * subscribes to the view, the model and the global skill refresh. A contact then reaches
 * OnStartTouchView, which breaks a decoration, strikes the whole screen, or fills hitTarget and
 * hitDamage for Hit. Both kinds of strike end in Strike, which changes the monster's life and
 * credits the hero.
 */
#include "skills/SkillEntity.h"

#include <algorithm>
#include <vector>

#include "battle/map/DecorationEntity.h"
#include "battle/map/DecorationItemView.h"
#include "battle/map/DecorationView.h"
#include "battle/monster/MonsterEntity.h"
#include "battle/monster/MonsterModel.h"
#include "battle/player/PlayerEntity.h"
#include "battle/player/PlayerModel.h"
#include "battle/player/PlayerView.h"
#include "core/Timer.h"
#include "core/Tools.h"
#include "core/events/EventManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "skills/ActiveSkillModel.h"
#include "skills/HitDamageSource.h"
#include "skills/SkillViewBase.h"
#include "world/EntityMgr.h"
#include "world/ModelMgr.h"
#include "world/PoolMgr.h"

namespace Game {

namespace {
constexpr int kPentagramId = 30016;
}

SkillViewBase* SkillEntity::SkillView() const {
    return dynamic_cast<SkillViewBase*>(View());
}

void SkillEntity::Init() {
    EntityBase::Init();
}

void SkillEntity::RegisterEvent() {
    EntityBase::RegisterEvent();
    if (SkillViewBase* v = SkillView()) {
        enterHandle_ = v->OnTriggerrEnterEvent.Subscribe(
            [this](TriggerView* self, ViewBase* other) { OnStartTouchView(self, other); });
        exitHandle_ = v->OnTriggerrExitEvent.Subscribe(
            [this](TriggerView* self, ViewBase* other) { OnStartLeaveView(self, other); });
    }
}

// The subscriptions capture this, so they must be released before the entity goes away.
void SkillEntity::UnRegisterEvent() {
    enterHandle_.Release();
    exitHandle_.Release();
    EntityBase::UnRegisterEvent();
}

void SkillEntity::AttachToEntity(IEntity* entity) {
    auto* hero = dynamic_cast<Game::PlayerEntity*>(entity);
    SkillViewBase* v = SkillView();
    PlayerView* heroView = hero ? hero->GetPlayerView() : nullptr;
    if (!v || !heroView)
        return;
    // A hero view without a root carries the weapon on its own transform.
    engine::Transform* root = heroView->Root() ? heroView->Root() : &heroView->GetTransform();
    v->GetTransform().SetParent(root, false);
    v->SetTarget(heroView);
}

void SkillEntity::Dispose() {
    // The call is virtual and ActiveSkillEntity::Dispose has already made it, so for a weapon it
    // runs twice; every override must bear being repeated.
    UnRegisterEvent();
    // The hero's object may go back to its pool with the weapon still under it: the weapon goes home to
    // its own pool first.
    if (SkillViewBase* v = SkillView()) {
        SpawnPool* pool = poolMgr ? poolMgr->GetPool(GlobalEnum::PoolType::SkillEntity) : nullptr;
        v->GetTransform().SetParent(pool ? &pool->GetTransform() : nullptr);
    }
    EntityBase::Dispose();
}

void ActiveSkillEntity::Init() {
    SkillEntity::Init();
    // Stays null when the model is of another kind; the methods below check it before use.
    model_ = dynamic_cast<ActiveSkillModel*>(GetModel());
}

void ActiveSkillEntity::RegisterEvent() {
    SkillEntity::RegisterEvent();
    // Level changes come from the weapon's own model, factor changes from the global event; both
    // end in the same handler.
    if (model_)
        modelChangeHandle_ = model_->OnSkillModelChangeEvent.Subscribe([this] { OnModelChange(); });
    refreshHandle_ = EventManager::SkillRefreshEvent.Subscribe([this] { OnModelChange(); });
}

void ActiveSkillEntity::UnRegisterEvent() {
    modelChangeHandle_.Release();
    refreshHandle_.Release();
    SkillEntity::UnRegisterEvent();
}

void ActiveSkillEntity::LevelUp(int level) {
    if (model_)
        model_->ChangeModel(level);
}

void ActiveSkillEntity::OnModelChange() {
    SkillViewBase* v = SkillView();
    if (v && model_ && !Disposed())
        v->LevelUp(*model_);
}

void ActiveSkillEntity::OnStartTouchView(TriggerView* self, ViewBase* otherView) {
    if (Disposed() || !model_ || !otherView || !entityMgr)
        return;
    if (auto* item = dynamic_cast<DecorationItemView*>(otherView)) {
        if (!item->DropType())
            return;
        // The touched item is one part of a decoration. The search for the owning view starts at
        // its parent, and the item's object name tells the entity which part to drop.
        engine::Transform* parent = item->GetTransform().Parent();
        auto* block = parent ? parent->GetObject().GetComponentInParent<DecorationView>() : nullptr;
        if (auto* deco = block ? dynamic_cast<DecorationEntity*>(entityMgr->GetEntity(block)) : nullptr)
            deco->ItemDrop(item->GetObject().Name());
        return;
    }
    auto* monster = dynamic_cast<MonsterEntity*>(entityMgr->GetEntity(otherView));
    if (!monster || !monster->GetMonsterModel())
        return;
    // For this weapon a contact is only the trigger: the damage goes to the monsters on screen,
    // not to the touched one in particular.
    if (model_->SkillId() == kPentagramId) {
        StrikeScreen();
        return;
    }
    hitTarget = monster->GetMonsterModel();
    // Change takes a signed life change, so a damage of 12 is stored as -12.
    hitDamage = -model_->Damage();
    // An explosion's first victim takes the blast's own damage.
    if (auto* source = dynamic_cast<HitDamageSource*>(self))
        if (std::optional<int> special = source->TakeHitDamage())
            hitDamage = -*special;
    Hit();
}

void ActiveSkillEntity::StrikeScreen() {
    // Guids, not the query's list: a kill drops loot, frees the monster and may run another query,
    // all of which change that list while we walk it.
    std::vector<int> guids;
    for (MonsterEntity* m : entityMgr->GetInScreenEntity<MonsterEntity>())
        if (m)
            guids.push_back(m->Guid());
    for (int guid : guids) {
        // A kill may have ended the battle and this weapon with it.
        if (Disposed() || !model_ || !entityMgr)
            return;
        // A monster that an earlier kill in this loop has removed is passed over. Each of the
        // others gets its own damage roll.
        auto* m = dynamic_cast<MonsterEntity*>(entityMgr->GetEntity(guid));
        MonsterModel* mm = m && !m->Disposed() ? m->GetMonsterModel() : nullptr;
        if (mm && !mm->Disposed())
            Strike(*mm, -model_->Damage());
    }
}

void ActiveSkillEntity::OnStartLeaveView(TriggerView*, ViewBase*) {
    if (timer)
        timer->RemoveTask(Core::Delegate::From<&ActiveSkillEntity::Hit>(this));
}

void ActiveSkillEntity::Hit() {
    MonsterModel* target = hitTarget;
    // Cleared before the strike, so a second Hit without a new contact does nothing, and a contact
    // raised during the strike can set its own target.
    hitTarget = nullptr;
    if (!target || target->Disposed())
        return;
    Strike(*target, hitDamage);
}

void ActiveSkillEntity::Strike(MonsterModel& target, int hpChange) {
    // A target that was already dead counts neither damage nor a kill.
    const bool wasAlive = !target.IsDie();
    // Read before the change: a death removes the model before Change returns.
    const int lifeTaken =
        wasAlive && target.ReceiveHurt() && hpChange < 0 ? std::min(-hpChange, target.Hp()) : 0;
    target.Change(hpChange, 0.f, 0, 0, 0);
    // Read after Change, because a kill may end the battle and dispose of this weapon, which
    // leaves model_ null.
    PlayerModel* hero = model_ ? model_->Player() : nullptr;
    if (!hero)
        return;
    if (lifeTaken > 0)
        hero->CountSkillDamage(model_->SkillId(), lifeTaken);
    if (wasAlive && target.IsDie())
        hero->CountSkillKill(model_->SkillId());
}

void ActiveSkillEntity::Dispose() {
    // The delegate points at this entity, so a timed Hit must not outlast it.
    if (timer)
        timer->RemoveTask(Core::Delegate::From<&ActiveSkillEntity::Hit>(this));
    UnRegisterEvent();
    model_ = nullptr;
    hitTarget = nullptr;
    SkillEntity::Dispose();
}

}  // namespace Game
