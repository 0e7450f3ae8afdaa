/*
 * Runs a particle effect as a trigger view with one leading system. Init gathers the systems and
 * picks the leader, RegisterEvents listens for its stop, and that stop is passed on as the finish
 * notification. Looping, playing and pausing go through the leader, while scale and sorting are
 * written to every gathered system. Without a leader the playback methods do nothing to the
 * particles.
 */
#include "battle/views/ParticleView.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Game {

void ParticleView::Init() {
    // Effects only get a collider when their template gives them one.
    autoAddCollider2d = false;
    // The flag has to be cleared before this call, which would otherwise add a box to an object
    // without a collider.
    TriggerView::Init();
    allParticleSystems = GetObject().GetComponentsInChildren<engine::ParticleSystem>(true);
    particleSystem = GetObject().GetComponent<engine::ParticleSystem>();
    // The object's own system leads. If it has none, the first one found among the children takes
    // over, and its stop is then what ends the effect.
    if (!particleSystem && !allParticleSystems.empty())
        particleSystem = allParticleSystems.front();
    if (!particleSystem) {
        engine::Log::Error("ParticleView " + GetObject().Name() + ": no particle system");
        return;
    }
    particleSystem->loop = loop;
    particleSystem->playOnAwake = playOnAwake;
    for (auto* ps : allParticleSystems)
        ps->sortingLayer = static_cast<int>(GlobalEnum::SortingLayer::Effect);
    // The base Init has looked up the collider by now, so a choice stored earlier, when collider2d
    // was still null, can take effect.
    SetIsCollider(isCollider);
}

void ParticleView::RegisterEvents() {
    TriggerView::RegisterEvents();
    if (particleSystem)
        stoppedConnection_ = particleSystem->stopped.Connect([this] { OnParticleSystemStopped(); });
}

void ParticleView::UnRegisterEvets() {
    // The entity's finish subscription stays until the spawn ends.
    stoppedConnection_.Reset();
    TriggerView::UnRegisterEvets();
}

void ParticleView::OnParticleSystemStopped() {
    OnParticleFinishEvent.Invoke();
}

void ParticleView::SetScale(engine::Vec3 s) {
    sacle = s;
    for (auto* ps : allParticleSystems)
        ps->GetTransform().localScale = s;
}

// A radius is applied as a uniform scale: 2 gives each gathered system a local scale of (2, 2, 2).
void ParticleView::SetRadius(float r) {
    radius = r;
    SetScale({r, r, r});
}

void ParticleView::SetLoop(bool l) {
    loop = l;
    if (particleSystem)
        particleSystem->loop = l;
}

void ParticleView::SetIsCollider(bool c) {
    isCollider = c;
    if (collider2d)
        collider2d->SetEnabled(c);
}

void ParticleView::SetSortingLayer(GlobalEnum::SortingLayer layer) {
    TriggerView::SetSortingLayer(layer);
    for (auto* ps : allParticleSystems)
        ps->sortingLayer = static_cast<int>(layer);
}

void ParticleView::SetOrderInLayer(int order) {
    TriggerView::SetOrderInLayer(order);
    for (auto* ps : allParticleSystems)
        ps->sortingOrder = order;
}

void ParticleView::Reset() {
    if (!particleSystem)
        return;
    particleSystem->Stop(true, true);
    particleSystem->Play(true);
}

void ParticleView::Stop() {
    if (particleSystem)
        particleSystem->Stop(true);
}

void ParticleView::Pause(bool pause) {
    TriggerView::Pause(pause);
    if (!particleSystem || Disposed())
        return;
    if (pause)
        particleSystem->Pause(true);
    else
        particleSystem->Play(true);
}

void ParticleView::Dispose() {
    if (!Inited())
        return;
    stoppedConnection_.Reset();
    // Subscribers belong to one spawn; any left in the list would be called again by the next one.
    OnParticleFinishEvent.Clear();
    TriggerView::Dispose();
}

void ParticleItemView::Init() {
    ParticleView::Init();
    if (particleSystem) {
        particleSystem->Stop(true, true);
        particleSystem->Play(true);
    }
    // Scale lives on the systems' transforms, so one set during an earlier spawn would otherwise
    // still be there.
    SetScale({1.f, 1.f, 1.f});
}

}  // namespace Game
