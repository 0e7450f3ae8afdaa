/*
 * Switches a component on and off with paired OnEnable and OnDisable calls, and forwards its
 * routine calls to the engine's runner.
 */
#include "engine/scene/Component.h"

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Component::Component() = default;

Component::~Component() {
    if (Engine* e = Engine::TryGet())
        e->Untrack(*this);
}

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

const std::string& Component::Name() const {
    return owner_->Name();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ && !IsDestroyed() && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // An inactive or not yet awoken component only stores the flag; no callback runs from here.
    if (!owner_ || !owner_->ActiveInHierarchy() || !awoken_)
        return;
    if (enabled && !onEnableCalled_) {
        // Set before the call, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        onEnableCalled_ = true;
        OnEnable();
    } else if (!enabled && onEnableCalled_) {
        onEnableCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Engine* e = Engine::TryGet();
    // Without an engine the routine is destroyed unrun and the handle is empty.
    if (!e)
        return {};
    return e->Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (Engine* e = Engine::TryGet())
        e->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (Engine* e = Engine::TryGet())
        e->Routines().StopAll(*this);
}

}  // namespace engine
