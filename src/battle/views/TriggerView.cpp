/*
 * Reports overlaps without any physical push. Init targets both monster layers and makes the
 * collider a trigger; engine contacts are then filtered by ReportedView and raised through the
 * virtual send methods. Frame and physics updates are raised too, after the base class has done
 * its own. Dispose sends a last notification before the lists are emptied.
 */
#include "battle/views/TriggerView.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"

namespace Game {

void TriggerView::Init() {
    ViewBase::Init();
    AddTargetLayer(GlobalEnum::Layer::Monster);
    AddTargetLayer(GlobalEnum::Layer::SpecialMonster);
    collider2d = GetObject().GetComponent<engine::Collider2D>();
    // Subclasses that want no automatic box must clear the flag before calling this Init.
    if (!collider2d && autoAddCollider2d)
        collider2d = &GetObject().AddComponent<engine::BoxCollider2D>();
    if (collider2d)
        collider2d->SetTrigger(true);
}

void TriggerView::UpdateView() {
    ViewBase::UpdateView();
    OnTriggerrUpdateEvent.Invoke();
}

void TriggerView::FixedUpdateView() {
    ViewBase::FixedUpdateView();
    OnTriggerrFixedUpdateEvent.Invoke();
}

ViewBase* TriggerView::ReportedView(engine::Collider2D& other) const {
    // Contacts can still come in outside the view's live span, and they are dropped here.
    if (!Inited() || Disposed())
        return nullptr;
    ViewBase* view = GetViewByCollider(&other);
    return CheckTargetLayer(view) ? view : nullptr;
}

void TriggerView::OnTriggerEnter2D(engine::Collider2D& other) {
    if (ViewBase* view = ReportedView(other))
        SendTriggerEnterEvent(this, view);
}

void TriggerView::OnTriggerExit2D(engine::Collider2D& other) {
    if (ViewBase* view = ReportedView(other))
        SendTriggerExitEvent(this, view);
}

// Enter and exit both pass through virtual methods, so a subclass can change or hold back what is
// raised.
void TriggerView::SendTriggerEnterEvent(TriggerView* trigger, ViewBase* other) {
    OnTriggerrEnterEvent.Invoke(trigger, other);
}

void TriggerView::SendTriggerExitEvent(TriggerView* trigger, ViewBase* other) {
    OnTriggerrExitEvent.Invoke(trigger, other);
}

void TriggerView::Dispose() {
    if (!Inited())
        return;
    // Motions release themselves here, before the lists are emptied for the next spawn.
    OnTriggerrDisposeEvent.Invoke();
    OnTriggerrEnterEvent.Clear();
    OnTriggerrExitEvent.Clear();
    OnTriggerrUpdateEvent.Clear();
    OnTriggerrFixedUpdateEvent.Clear();
    OnTriggerrDisposeEvent.Clear();
    // The base goes last, so that listeners of the dispose notification still find the view
    // undisposed.
    ViewBase::Dispose();
}

}  // namespace Game
