/*
 * Wraps a solid 2D body as a battle view. Init finds or adds the body and collider and sets them
 * up, after which collisions are filtered by target layer and raised to subscribers. Pausing parks
 * the velocity in prePauseSpeed and locks the body, and resuming puts the velocity back. Dispose
 * notifies its listeners, empties the lists and clears the pause state.
 */
#include "battle/views/RigidbodyView.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"

namespace Game {

namespace C = engine::RigidbodyConstraints2D;

void RigidbodyView::Init() {
    GameView::Init();
    // Pause state is cleared here as well as in Dispose, so that a spawn starts with no velocity
    // held back.
    bodyPaused_ = false;
    prePauseSpeed = {};
    rb = GetObject().GetComponent<engine::Rigidbody2D>();
    if (!rb)
        rb = &GetObject().AddComponent<engine::Rigidbody2D>();
    collider2d = GetObject().GetComponent<engine::Collider2D>();
    if (!collider2d)
        collider2d = &GetObject().AddComponent<engine::CircleCollider2D>();
    rb->SetGravityScale(0.f);
    rb->SetConstraints(C::FreezeRotation);
    collider2d->SetTrigger(false);
    mass = rb->Mass();
}

// The body's own mass wins; the stored value only answers while there is no body yet.
float RigidbodyView::Mass() const {
    return rb ? rb->Mass() : mass;
}

void RigidbodyView::SetMass(float m) {
    mass = m;
    if (rb)
        rb->SetMass(m);
}

float RigidbodyView::Rotation() const {
    return rb ? rb->Rotation() : GetTransform().Rotation();
}

void RigidbodyView::FixedUpdateView() {
    GameView::FixedUpdateView();
    OnTriggerrFixedUpdateEvent.Invoke();
}

void RigidbodyView::PauseBody(bool pause) {
    // Only a real change may touch the body. A second Pause(true) would save the zero velocity set
    // by the first one, and the resume would then leave the body standing.
    const bool changed = pause != bodyPaused_;
    bodyPaused_ = pause;
    if (!changed || Disposed() || !rb)
        return;
    if (pause) {
        // The velocity must be saved before the next line zeroes it.
        prePauseSpeed = rb->Velocity();
        rb->SetVelocity({});
        // A frozen monster can still be shoved; a paused one stays put.
        rb->SetConstraints(Freezed() ? C::FreezeRotation : C::FreezeAll);
    } else {
        rb->SetVelocity(prePauseSpeed);
        rb->SetConstraints(C::FreezeRotation);
    }
}

void RigidbodyView::Pause(bool pause) {
    PauseBody(pause);
    GameView::Pause(pause);
}

ViewBase* RigidbodyView::ReportedView(const engine::Collision2D& collision) const {
    if (!Inited() || Disposed() || !collision.collider)
        return nullptr;
    ViewBase* view = GetViewByCollider(collision.collider);
    // Callers treat null as "do not report", which covers a view that is not live, a contact
    // without a collider and a view on another layer.
    return CheckTargetLayer(view) ? view : nullptr;
}

void RigidbodyView::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (ViewBase* view = ReportedView(collision))
        OnCollisionEnterEvent.Invoke(view);
}

void RigidbodyView::OnCollisionExit2D(const engine::Collision2D& collision) {
    if (ViewBase* view = ReportedView(collision))
        OnCollisionExitEvent.Invoke(view);
}

void RigidbodyView::Dispose() {
    if (!Inited())
        return;
    // Listeners are told first, because the clears below remove them, this list's own included.
    OnTriggerrDisposeEvent.Invoke();
    OnCollisionEnterEvent.Clear();
    OnCollisionExitEvent.Clear();
    OnTriggerrFixedUpdateEvent.Clear();
    OnTriggerrDisposeEvent.Clear();
    // A view disposed while paused may still be fully locked, so the body is given back its usual
    // constraint.
    if (rb && bodyPaused_)
        rb->SetConstraints(C::FreezeRotation);
    bodyPaused_ = false;
    prePauseSpeed = {};
    GameView::Dispose();
}

}  // namespace Game
