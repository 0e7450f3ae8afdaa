/*
 * Keeps a weapon view tied to its hero and decides which contacts reach the weapon's entity. Init
 * readies a pooled view, SetTarget stores the hero and starts the weapon, and Dispose ends pending
 * spawns before it lets go of the hero. Contacts come in through AttackOther or
 * SendTriggerEnterEvent, and both pass the same layer filter.
 */
#include "skills/SkillViewBase.h"

#include "battle/monster/MonsterView.h"
#include "battle/player/PlayerView.h"
#include "skills/ActiveSkillModel.h"
#include "tables/rows/ResourceRows.h"
#include "tables/rows/SkillRows.h"
#include "ui/motion/ViewHelp.h"
#include "world/EntityMgr.h"

namespace Game {

namespace {
constexpr int kWeaponOrderInLayer = 5;

bool ReachesEntity(GlobalEnum::Layer layer) {
    return layer == GlobalEnum::Layer::Monster || layer == GlobalEnum::Layer::SpecialMonster ||
           layer == GlobalEnum::Layer::Decoration;
}
}  // namespace

SkillViewBase::SkillViewBase() {
    // A weapon touches through its items; its own object needs no collider.
    autoAddCollider2d = false;
}

void SkillViewBase::Init() {
    TriggerView::Init();
    SetLayer(GlobalEnum::Layer::Player);
    SetSortingLayer(GlobalEnum::SortingLayer::Player);
    SetOrderInLayer(kWeaponOrderInLayer);
    AddTargetLayer(GlobalEnum::Layer::Decoration);
    target.Reset();
    targetEntityGuid = 0;
    // EndSpawns dropped the old token, so a view taken from the pool again needs a new one.
    // Requests made in an earlier spawn hold the old token and stay expired.
    alive_ = std::make_shared<bool>(true);
}

void SkillViewBase::Dispose() {
    EndSpawns();
    target.Reset();
    targetEntityGuid = 0;
    TriggerView::Dispose();
}

PlayerView* SkillViewBase::Target() const {
    return target.Get();
}

void SkillViewBase::SetTarget(PlayerView* view) {
    target = ViewRef<PlayerView>(view);
    EntityBase* e = view && entityMgr ? entityMgr->GetEntity(view) : nullptr;
    // The guid is kept instead of the entity pointer, and TargetEntity looks it up on each call. 0
    // means no entity.
    targetEntityGuid = e ? e->Guid() : 0;
    // Must come last: a weapon may fire its first volley in this call, and that needs the target
    // in place.
    OnInitTarget();
}

EntityBase* SkillViewBase::TargetEntity() const {
    return entityMgr && targetEntityGuid ? entityMgr->GetEntity(targetEntityGuid) : nullptr;
}

void SkillViewBase::SendTriggerEnterEvent(TriggerView* trigger, ViewBase* other) {
    if (!other || Disposed() || !ReachesEntity(other->Layer()))
        return;
    TriggerView::SendTriggerEnterEvent(trigger, other);
}

void SkillViewBase::AttackOther(TriggerView* triggerView, ViewBase* monsterView) {
    auto* monster = dynamic_cast<MonsterView*>(monsterView);
    PlayerView* hero = target.Get();
    if (RepelType && monster && monster->RepelType && hero)
        ViewHelp::AttackBack(*hero, *monster, 1.f);
    // Runs even when the knock-back was skipped, so a decoration is still reported.
    SendTriggerEnterEvent(triggerView, monsterView);
}

void SkillViewBase::CopyCommon(ActiveSkillModel& model) {
    Level = model.LV();
    MaxLevel = model.MaxLv();
    if (const ActiveSkillTableTable* row = model.SkillTable()) {
        RepelType = row->RepelType;
        EvolutionType = row->EvolutionType;
    }
    if (const ArtResourceTableTable* art = model.ArtResTable())
        ResourceId = art->ResourceId;
}

void SkillViewBase::CopyDurationCd(ActiveSkillModel& model) {
    Duration = model.Duration();
    Cd = model.CD();
    // With a Duration of 3 and a Cd of 2, Cd becomes 3.
    if (Duration > Cd)
        Cd = Duration;
}

}  // namespace Game
