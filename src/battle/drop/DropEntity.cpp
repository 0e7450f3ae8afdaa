/*
 * Carries one dropped item from its spawn to its pick-up. Create requests the entity, and on
 * arrival StartDrop fills the view from the tables and chooses how the item is taken: a treasure
 * box by contact with the hero, other types by a repeated distance check that ends in a flight to
 * the hero. Both ways meet in Consume, which broadcasts the drop's type and value and removes the
 * entity. Init resets the per-drop state and has to run before StartDrop, which adds its own
 * subscriptions.
 */
#include "battle/drop/DropEntity.h"

#include <utility>

#include "battle/drop/DropView.h"
#include "battle/player/PlayerModel.h"
#include "core/GameConfig.h"
#include "core/events/EventManager.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "progression/LanguageMgr.h"
#include "tables/AllTables.h"
#include "tables/TableManager.h"
#include "ui/motion/ViewHelp.h"
#include "world/EntityMgr.h"
#include "world/ModelMgr.h"

namespace Game {

void DropEntity::Create(EntityMgr& entities, int dropId, engine::Vec3 pos, ViewBase* dropFromView,
                        const std::string& viewItemName, std::function<void(DropEntity*)> arrived) {
    // The source is held by its spawn: a decoration view reused before the drop arrives is not it.
    const uint64_t serial = dropFromView ? dropFromView->SpawnSerial() : 0;
    entities.CreateEntity<DropEntity, DropView>(
        ModelMgr::GetGuid(), GlobalEnum::PoolType::DropEntity, std::string(GameConfig::DropViewKey),
        [dropId, pos, dropFromView, serial, viewItemName, arrived = std::move(arrived)](DropEntity* drop) {
            if (!drop)
                return;
            // If the source had serial 12 at the request and has 13 now, the view was spawned
            // again in between, and the drop starts without a source.
            ViewBase* from = dropFromView && dropFromView->SpawnSerial() == serial ? dropFromView : nullptr;
            drop->StartDrop(dropId, pos, from, viewItemName);
            if (arrived)
                arrived(drop);
        });
}

DropView* DropEntity::GetDropView() const {
    return dynamic_cast<DropView*>(View());
}

void DropEntity::Init() {
    NoModelEntity::Init();
    dropTable = nullptr;
    resTable = nullptr;
    willDispose = false;
    moved = false;
    consumed_ = false;
    curFrame = 0;
    dropFromView = nullptr;
    viewItemName.clear();
    // Subscribed before StartDrop has run, which is why CollectMove checks dropTable first.
    collectHandle_ = EventManager::GameCollectExpEvent.Subscribe([this] { CollectMove(); });
}

void DropEntity::StartDrop(int dropId, engine::Vec3 pos, ViewBase* fromView, const std::string& itemName) {
    dropFromView = fromView;
    viewItemName = itemName;
    DropView* v = GetDropView();
    dropTable = tableMgr ? tableMgr->GetTableById<PropTableTable>(dropId) : nullptr;
    if (!dropTable || !v) {
        engine::Log::Error("propTable 为空！！  dropid:" + std::to_string(dropId));
        return;
    }
    resTable = tableMgr->GetTableById<ArtResourceTableTable>(dropId);
    if (resTable && resTable->ResourceId != "0") {
        v->SetPosition(pos);
        v->SetSprite(resTable->ResourceId);
    }
    v->Description = LanguageMgr::GetLanguage(dropTable->Description);
    v->Name = LanguageMgr::GetLanguage(dropTable->Name);
    v->DropNum = dropTable->Value;
    v->DropType = dropTable->Type;
    engine::Collider2D* c = v->Collider2d();
    // Treasure boxes are taken on contact and need the collider; the rest go by distance, so
    // theirs is off and the view's update event drives the check.
    if (dropTable->Type == static_cast<int>(GlobalEnum::DropType::TreasureBox)) {
        if (c)
            c->SetEnabled(true);
        triggerHandle_ = v->OnTriggerrEnterEvent.Subscribe(
            [this](TriggerView* self, ViewBase* other) { OnDropViewTrigger(self, other); });
    } else {
        if (c)
            c->SetEnabled(false);
        attachHandle_ = v->OnTriggerrUpdateEvent.Subscribe([this] { CheckDropViewAttach(); });
    }
}

void DropEntity::CheckDropViewAttach() {
    DropView* v = GetDropView();
    if (!v || Disposed() || v->Paused())
        return;
    // Once in range, updates only raise the speed. A drop set moving by CollectMove gets no
    // acceleration until the range check below has passed.
    if (willDispose) {
        v->SetSpeed(v->Speed() + kAcceleration);
        return;
    }
    // With an updateInternalFrame of 3, for example, two calls return here and the third measures
    // the distance.
    if (++curFrame < updateInternalFrame)
        return;
    curFrame = 0;
    EntityBase* hero = PlayerEntity();
    auto* heroModel = hero ? dynamic_cast<PlayerModel*>(hero->GetModel()) : nullptr;
    if (!hero || !heroModel || !hero->View()) {
        // Without a hero, a player model or a view, the check ends for this drop instead of being
        // retried on later frames.
        attachHandle_.Release();
        return;
    }
    const float d = (hero->View()->Position().XY() - v->Position().XY()).Length();
    if (d <= heroModel->PickupRange()) {
        willDispose = true;
        Move();
    }
}

// The moved flag keeps a second motion from starting when both the range check and CollectMove ask
// for one.
void DropEntity::Move() {
    DropView* v = GetDropView();
    EntityBase* hero = PlayerEntity();
    if (moved || consumed_ || !v || !hero || !hero->View())
        return;
    moved = true;
    const uint64_t serial = v->SpawnSerial();
    ViewHelp::MoveToTarget(*v, *hero->View(), [this, v, serial] {
        // The motion ends with its view; a finish can only come from this spawn.
        if (v->SpawnSerial() != serial || Disposed())
            return;
        attachHandle_.Release();
        moved = false;
        Consume();
    });
}

void DropEntity::CollectMove() {
    if (dropTable && dropTable->Type == static_cast<int>(GlobalEnum::DropType::Exp))
        Move();
}

void DropEntity::OnDropViewTrigger(TriggerView*, ViewBase* otherView) {
    EntityBase* hero = PlayerEntity();
    if (!otherView || !hero || otherView != hero->View())
        return;
    Consume();
}

void DropEntity::Consume() {
    if (consumed_ || Disposed() || !dropTable)
        return;
    // Set before the broadcast, with the subscriptions dropped as well, so a handler that sets off
    // another pick-up cannot make this drop count twice.
    consumed_ = true;
    Unsubscribe();
    const std::string resId = resTable ? resTable->ResourceId : std::string();
    const int resType = resTable ? resTable->ResType : 0;
    EventManager::MonsterDropEvent.BroadCastEvent(static_cast<GlobalEnum::DropType>(dropTable->Type),
                                                  dropTable->Value, resId, resType);
    // A handler of the event may already have disposed this drop, so the state is asked again.
    if (entityMgr && !Disposed())
        entityMgr->RemoveEntity(Guid(), true);
}

void DropEntity::Unsubscribe() {
    attachHandle_.Release();
    triggerHandle_.Release();
    collectHandle_.Release();
}

// Listeners are told on disposal whether or not the drop was consumed. The event goes out while
// dropFromView and the base are still intact; the listeners are then cleared, so none of them
// hears from this object again.
void DropEntity::Dispose() {
    if (Disposed())
        return;
    Unsubscribe();
    OnDropEntityTakeUpEvent.Invoke(this, dropFromView, viewItemName);
    OnDropEntityTakeUpEvent.Clear();
    dropFromView = nullptr;
    NoModelEntity::Dispose();
}

}  // namespace Game
