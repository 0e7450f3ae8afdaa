/*
 * Plays sprite flip-books for two kinds of owner, a battle view and a plain component, through the
 * same two free functions. Both look for an animator on their own object first and then below it,
 * listen to its clip events and pass the one named kAnimEndFunction on to their own subscribers.
 * The view connects in Init and lets go in Dispose; the component connects through Bind, on Awake
 * or on first use.
 */
#include "battle/views/AnimationItemView.h"

#include "engine/anim/SpriteAnimator.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

namespace Game {

void PlaySpriteAnim(engine::SpriteAnimator& animator, std::string_view anim, bool rewind) {
    // Speed stays 0 when Play refuses the clip, so a failed start leaves the animator standing
    // still.
    animator.speed = 0.f;
    const engine::SpriteClip* clip = animator.FindClip(anim);
    // A rewind starts at the clip's length and runs at speed -1: a 0.5 second clip starts at 0.5
    // and counts down to 0.
    if (!animator.Play(anim, rewind && clip ? clip->Length() : 0.f))
        return;
    animator.speed = rewind ? -1.f : 1.f;
}

void StopSpriteAnim(engine::SpriteAnimator& animator) {
    animator.SetTime(0.f);
    animator.speed = 0.f;
}

void AnimationItemView::Init() {
    // A flip-book only touches monsters when its template gives it a collider.
    autoAddCollider2d = false;
    TriggerView::Init();
    // Drops the connection of an earlier Init before the animator is looked up again.
    clipEvents_.Reset();
    animator = GetObject().GetComponent<engine::SpriteAnimator>();
    if (!animator)
        animator = GetObject().GetComponentInChildren<engine::SpriteAnimator>(true);
    spriteRenderer = animator ? animator->GetObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!animator) {
        engine::Log::Error("DropSkillAnimView 初始化失败");
        return;
    }
    clipEvents_ = animator->animationEvent.Connect([this](const std::string& function) {
        if (function == kAnimEndFunction)
            OnAnimEnd();
    });
    SetLayer(GlobalEnum::Layer::Player);
    if (spriteRenderer) {
        spriteRenderer->sortingLayer = static_cast<int>(GlobalEnum::SortingLayer::Effect);
        spriteRenderer->sortingOrder = ViewBase::ShowIndex;
    }
}

void AnimationItemView::PlayAnim(std::string_view anim, bool rewind) {
    if (animator)
        PlaySpriteAnim(*animator, anim, rewind);
}

void AnimationItemView::Stop() {
    if (animator)
        StopSpriteAnim(*animator);
}

void AnimationItemView::OnAnimEnd() {
    if (Disposed() || !Inited())
        return;
    AnimationEndEvent.Invoke(this);
}

void AnimationItemView::Dispose() {
    if (!Inited())
        return;
    clipEvents_.Reset();
    // Subscribers do not outlive disposal; they have to subscribe again after a later Init.
    AnimationEndEvent.Clear();
    TriggerView::Dispose();
}

void AnimationComp::Bind() {
    // An animator once found is kept with its connection. While none is found, the next PlayAnim
    // or Stop searches again, so one added later still works.
    if (animator)
        return;
    animator = GetObject().GetComponent<engine::SpriteAnimator>();
    if (!animator)
        animator = GetObject().GetComponentInChildren<engine::SpriteAnimator>(true);
    if (animator)
        clipEvents_ = animator->animationEvent.Connect([this](const std::string& function) {
            if (function == kAnimEndFunction)
                OnAnimEnd();
        });
}

void AnimationComp::Awake() {
    Bind();
    if (!animator)
        engine::Log::Error("AnimationComp on " + GetObject().Name() + ": no animator");
}

void AnimationComp::OnDestroy() {
    // The handler captures this, so it must be disconnected before the component goes away.
    clipEvents_.Reset();
    OnAnimEndEvent.Clear();
}

void AnimationComp::PlayAnim(std::string_view anim, bool rewind) {
    Bind();
    if (animator)
        PlaySpriteAnim(*animator, anim, rewind);
}

void AnimationComp::Stop() {
    Bind();
    if (animator)
        StopSpriteAnim(*animator);
}

void AnimationComp::OnAnimEnd() {
    OnAnimEndEvent.Invoke();
}

}  // namespace Game
