/*
 * Runs one decoration block: it tells the view which items can drop and, when the luck event names
 * an item of its own view, draws a prop by the hero's luck and creates a drop there. The drop's
 * take-up event comes back to mark the item as taken. The luck subscription lasts from Init to
 * Dispose, and life_ tells callbacks that outlast the block that it is gone.
 */
#include "battle/map/DecorationEntity.h"

#include <algorithm>
#include <memory>

#include "battle/drop/DropEntity.h"
#include "battle/map/DecorationItemView.h"
#include "battle/map/DecorationView.h"
#include "battle/player/PlayerModel.h"
#include "core/Tools.h"
#include "core/events/EventManager.h"
#include "engine/scene/SceneObject.h"
#include "tables/AllTables.h"
#include "tables/TableManager.h"
#include "world/EntityMgr.h"

namespace Game {

DecorationView* DecorationEntity::GetDecorationView() const {
    return dynamic_cast<DecorationView*>(View());
}

void DecorationEntity::Init() {
    GameEntity::Init();
    // Names are appended below, so a repeated Init on this entity would otherwise double them.
    mapItems.clear();
    dropItemNames.clear();
    lastDropPropId = -1;
    if (tableMgr)
        mapItems = tableMgr->GetTables<MapItemTable>();
    // Only rows with a drop type count, and the item's name is the row id as text: id 12 gives
    // "12".
    for (const MapItemTable* row : mapItems)
        if (row && row->DropType)
            dropItemNames.push_back(std::to_string(row->Id));
    if (DecorationView* v = GetDecorationView())
        v->SetDropType(dropItemNames);
    // A fresh token for each Init: callbacks from an earlier use hold the old one and find it
    // expired, even though the object itself is in use again.
    life_ = std::make_shared<bool>(true);
    luckHandle_ = EventManager::ExcuteLuckEvent.Subscribe(
        [this](DecorationView* view, const std::string& name) { ExcuteLuck(view, name); });
}

// Showing and hiding only switch the block's object; contacts and model events mean nothing here.
void DecorationEntity::RegisterEvent() {}
void DecorationEntity::UnRegisterEvent() {}

void DecorationEntity::Show() {
    if (ViewBase* v = View())
        v->GetObject().SetActive(true);
}

void DecorationEntity::Hide() {
    if (ViewBase* v = View())
        v->GetObject().SetActive(false);
}

bool DecorationEntity::Shown() const {
    ViewBase* v = View();
    return v && v->GetObject().ActiveSelf();
}

void DecorationEntity::ItemDrop(const std::string& itemName) {
    DecorationView* v = GetDecorationView();
    if (!v)
        return;
    DecorationItemView* item = v->GetItem(itemName);
    if (item && !item->Disappeared())
        v->ItemDrop(itemName);
}

PlayerModel* DecorationEntity::HeroModel() const {
    EntityBase* hero = PlayerEntity();
    return hero ? dynamic_cast<PlayerModel*>(hero->GetModel()) : nullptr;
}

void DecorationEntity::ExcuteLuck(DecorationView* view, const std::string& itemName) {
    // The event reaches every subscribed block; only the one that owns the view goes on.
    if (!view || view != GetDecorationView() || !tableMgr)
        return;
    // Reset before the draw, so that -1 remains whenever one of the returns below ends it without
    // a prop.
    lastDropPropId = -1;
    PlayerModel* hero = HeroModel();
    if (!hero)
        return;
    const PropDropTableTable* row = nullptr;
    // Luck must equal a row's value exactly and the first match wins; with no match nothing drops.
    for (const PropDropTableTable* r : tableMgr->GetTables<PropDropTableTable>())
        if (r && r->LuckyValue == hero->Luck()) {
            row = r;
            break;
        }
    if (!row)
        return;
    // Props and percents are paired by index, so the shorter list sets the limit: with four props
    // and three percents, the fourth prop cannot be drawn.
    const size_t n = std::min(row->PropId.size(), row->ProbabilityPercent.size());
    const int index = Tools::GetRandomIndex(std::span<const float>(row->ProbabilityPercent.data(), n));
    if (index < 0 || static_cast<size_t>(index) >= n)
        return;
    const int propId = row->PropId[static_cast<size_t>(index)];
    // A drawn id without a prop row counts as no drop.
    if (!tableMgr->GetTableById<PropTableTable>(propId))
        return;
    lastDropPropId = propId;
    const engine::Vec3 at = view->GetItemPos(itemName);
    if (entityMgr) {
        std::weak_ptr<bool> alive = life_;
        DropEntity::Create(*entityMgr, propId, at, view, itemName, [this, alive](DropEntity* drop) {
            // Not by handle: the subscription lasts as long as the drop, and a block that is gone by
            // then is told nothing.
            drop->OnDropEntityTakeUpEvent.Add(
                [this, alive](EntityBase* d, ViewBase* from, const std::string& name) {
                    if (!alive.expired())
                        OnDropEntityTakeUp(d, dynamic_cast<DecorationView*>(from), name);
                });
        });
    }
    // Sent even without an entity manager, so listeners must not take it as proof that a drop
    // entity exists.
    DropEvent.BroadCastEvent(propId, at, view, itemName);
}

void DecorationEntity::OnDropEntityTakeUp(EntityBase*, DecorationView* fromView,
                                          const std::string& itemName) {
    DecorationView* v = GetDecorationView();
    // This entity may have a different view by the time the drop is taken, and the same item name
    // there would be another item.
    if (!v || fromView != v)
        return;
    if (DecorationItemView* item = v->GetItem(itemName))
        item->SetTakeUp();
}

void DecorationEntity::Dispose() {
    // Both are let go before the base Dispose, so that neither a luck event nor a drop's callback
    // acts on a block being torn down.
    luckHandle_.Release();
    life_.reset();
    GameEntity::Dispose();
}

}  // namespace Game
