/*
 * Drives how a monster looks while it lives, freezes and dies. Init puts a view back to its
 * starting state, Freeze runs a repeating timer task that holds the body still, and Dissolve plays
 * the death before handing control back through a callback. Dispose takes the freeze task off the
 * timer.
 */
#include "battle/monster/MonsterView.h"

#include "battle/views/DissolveComp.h"
#include "core/Timer.h"
#include "core/Tools.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Game {

namespace {

// Looks on the object itself, then on its direct children only; the first component found wins,
// and null means the monster dies without a dissolve.
DissolveComp* FindDissolve(engine::SceneObject& obj) {
    if (auto* d = obj.GetComponent<DissolveComp>())
        return d;
    engine::Transform& t = obj.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
        if (engine::Transform* c = t.GetChild(i))
            if (auto* d = c->GetObject().GetComponent<DissolveComp>())
                return d;
    return nullptr;
}

}  // namespace

void MonsterView::Init() {
    // Crowds of monsters animate in whole steps.
    SetIsFixed(true);
    SpineView::Init();
    hitColor = engine::Color::White();
    freezeColor = {0.4f, 0.73333335f, 0.87058824f, 1.f};
    Hp = 0;
    RepelType = true;
    addTimer = false;
    dissolveComp = FindDissolve(GetObject());
    // A reused view may still carry the dissolve of its last death.
    if (dissolveComp)
        dissolveComp->ResetDissolve();
    ResetColor();
}

void MonsterView::SetMirrorX(bool value) {
    mirrorX = value;
    if (engine::SkeletonAnimation* s = SpineAnimation())
        if (engine::Skeleton* sk = s->GetSkeleton())
            sk->scaleX = value ? -1.f : 1.f;
}

void MonsterView::Dissolve(std::function<void()> callBack) {
    if (!SpineAnimation() || !dissolveComp) {
        // Nothing to burn away: hand the view back now rather than leave a dead monster standing.
        Tools::Notify(callBack);
        return;
    }
    // The view may be spawned again before the dissolve ends. The serial then differs and the new
    // monster's look is left alone, but the callback still runs.
    const uint64_t serial = SpawnSerial();
    dissolveComp->StartDissolve(&Material(), engine::Color::White(), kDissolveSpeed,
                                [this, serial, cb = std::move(callBack)] {
                                    if (SpawnSerial() == serial && dissolveComp)
                                        dissolveComp->ResetDissolve();
                                    Tools::Notify(cb);
                                });
}

void MonsterView::Freeze(bool freeze) {
    SpineView::Freeze(freeze);
    Core::Timer* t = timer();
    const auto tick = Core::Delegate::From<&MonsterView::UpdateFreeze>(this);
    if (freeze) {
        // Freezing twice must not add a second tick.
        if (t && !t->ContainsTask(tick))
            t->AddTask(kFreezeTick, true, tick);
        // The tint is shown through the hit colour, so it is set before HitColor(); thawing puts
        // white back.
        hitColor = freezeColor;
        HitColor();
    } else {
        hitColor = engine::Color::White();
        ResetColor();
        if (t)
            t->RemoveTask(tick);
    }
}

void MonsterView::UpdateFreeze() {
    if (Disposed())
        return;
    if (engine::Rigidbody2D* body = Rb())
        body->SetVelocity({});
}

void MonsterView::Dispose() {
    if (!Inited())
        return;
    // The task holds a plain pointer to this view, so it must be gone before the view is.
    if (Core::Timer* t = timer())
        t->RemoveTask(Core::Delegate::From<&MonsterView::UpdateFreeze>(this));
    SetAnimState(GlobalEnum::SpineAnimState::Idle);
    SpineView::Dispose();
}

}  // namespace Game
