/*
 * Runs a decoration block: it gathers the item views below it and plays the flash of a broken one.
 * ItemDrop starts a timer task, FlashTick alternates the colour, and FinishFlash hides the item
 * and broadcasts the luck event with this view and the item's name. The flash state is one name
 * and one counter for the whole block, so two items cannot flash at once.
 */
#include "battle/map/DecorationView.h"

#include <algorithm>

#include "battle/map/DecorationItemView.h"
#include "core/PlayOptions.h"
#include "core/Timer.h"
#include "core/events/EventManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Game {

namespace {

const engine::Color kFlashRed{1.f, 0.f, 0.f, 1.f};
// Held for the whole flash time when the player asked for less flashing.
const engine::Color kStillTint{1.f, 0.55f, 0.5f, 1.f};

engine::Color FlashColor(int changeCount) {
    if (PlayOptions::Current().ReduceFlashing())
        return kStillTint;
    return changeCount % 2 == 1 ? kFlashRed : engine::Color::White();
}

// Searches all levels below the given transform, not just direct children; the transform itself is
// not tested.
void CollectItems(engine::Transform& t, std::vector<DecorationItemView*>& out) {
    for (int i = 0; i < t.ChildCount(); ++i) {
        engine::Transform* c = t.GetChild(i);
        if (!c)
            continue;
        if (auto* item = c->GetObject().GetComponent<DecorationItemView>())
            out.push_back(item);
        CollectItems(*c, out);
    }
}

}  // namespace

void DecorationView::Init() {
    ViewBase::Init();
    itemViews.clear();
    CollectItems(GetTransform(), itemViews);
    for (DecorationItemView* item : itemViews) {
        // Fields are injected before the item's Init so that Init can already use them.
        if (injector)
            item->InjectFields(*injector);
        item->Init();
    }
    changeCount = 1;
    flashingItem.clear();
}

// Sets the flag both ways, so names missing from the list lose it. Call it after Init, because
// each item's Init clears its flag.
void DecorationView::SetDropType(const std::vector<std::string>& dropIds) {
    for (DecorationItemView* item : itemViews)
        item->SetDropType(std::find(dropIds.begin(), dropIds.end(), item->GetObject().Name()) !=
                          dropIds.end());
}

// Matches by object name; with duplicate names the first one in the walk order wins.
DecorationItemView* DecorationView::GetItem(const std::string& name) const {
    for (DecorationItemView* item : itemViews)
        if (item->GetObject().Name() == name)
            return item;
    return nullptr;
}

engine::Vec3 DecorationView::GetItemPos(const std::string& name) const {
    const DecorationItemView* item = GetItem(name);
    return item ? item->Position() : Position();
}

bool DecorationView::HavedDrop(const std::string& name) const {
    const DecorationItemView* item = GetItem(name);
    return item && item->TakeUp();
}

void DecorationView::ItemDrop(const std::string& name) {
    DecorationItemView* item = GetItem(name);
    Core::Timer* t = timer();
    const auto tick = Core::Delegate::From<&DecorationView::FlashTick>(this);
    if (!item || item->Disappeared() || !t)
        return;
    // One flash at a time per block: an item hit while another flashes finishes that one first.
    if (!flashingItem.empty() && t->ContainsTask(tick))
        FinishFlash();
    // Marked before the flash, not after it, so another hit during the flash is turned away by the
    // Disappeared test above.
    item->SetDisappearState();
    flashingItem = name;
    changeCount = 1;
    item->ChangeColor(FlashColor(changeCount));
    // With the counter at 1, the ticks colour the item red, white, red and white; the fourth sees
    // 4, which is above 3, and finishes. At 0.1 a tick that is about 0.4, inside the task's 0.5
    // duration.
    t->AddTask(kFlashDuration, kFlashTick, tick);
}

void DecorationView::FlashTick() {
    DecorationItemView* item = GetItem(flashingItem);
    if (!item) {
        // The name no longer matches an item, so the task is dropped here without a luck roll.
        if (Core::Timer* t = timer())
            t->RemoveTask(Core::Delegate::From<&DecorationView::FlashTick>(this));
        flashingItem.clear();
        return;
    }
    item->ChangeColor(FlashColor(changeCount));
    if (changeCount > 3) {
        FinishFlash();
        return;
    }
    ++changeCount;
}

void DecorationView::FinishFlash() {
    DecorationItemView* item = GetItem(flashingItem);
    if (Core::Timer* t = timer())
        t->RemoveTask(Core::Delegate::From<&DecorationView::FlashTick>(this));
    // The name is copied and the flash state cleared before the broadcast, so a listener that
    // breaks another item at once finds the block free and cannot change the name being sent.
    const std::string name = flashingItem;
    flashingItem.clear();
    changeCount = 1;
    if (!item)
        return;
    item->Disappear();
    EventManager::ExcuteLuckEvent.BroadCastEvent(this, name);
}

void DecorationView::Pause(bool pause) {
    ViewBase::Pause(pause);
    for (DecorationItemView* item : itemViews)
        item->Pause(pause);
}

void DecorationView::Dispose() {
    // The task points at this view, so it goes before the items are disposed. A flash cut short
    // here raises no luck event.
    if (Core::Timer* t = timer())
        t->RemoveTask(Core::Delegate::From<&DecorationView::FlashTick>(this));
    flashingItem.clear();
    for (DecorationItemView* item : itemViews)
        item->Dispose();
    ViewBase::Dispose();
}

}  // namespace Game
