/*
 * Plays a skeleton's named animations and turns hit and dissolve values into its colour. Init
 * finds the skeleton and decides whether it updates itself or is stepped by the base class. Colour
 * changes are stored in material_ first, and ApplyMaterial then computes the one colour the
 * skeleton shows, again on each late update. ResetColor may leave a timer task behind that points
 * at this view, so Dispose has to remove it.
 */
#include "battle/views/SpineView.h"

#include <exception>

#include "battle/views/DissolveComp.h"
#include "core/Timer.h"
#include "core/Tools.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Game {

std::string_view SpineView::AnimName(GlobalEnum::SpineAnimState s) {
    switch (s) {
        case GlobalEnum::SpineAnimState::Idle:
            return "Idle";
        case GlobalEnum::SpineAnimState::Attack:
            return "Attack";
        case GlobalEnum::SpineAnimState::Walk:
            return "Walk";
        case GlobalEnum::SpineAnimState::Dead:
            return "Dead";
        // Other states have no animation, so their name is empty.
        default:
            return {};
    }
}

void SpineView::Init() {
    SpineBaseView::Init();
    skeleton_ = GetObject().GetComponent<engine::SkeletonAnimation>();
    // The skeleton may sit on the object itself or on its first child; deeper children are not
    // searched.
    if (!skeleton_)
        if (engine::Transform* first = GetTransform().GetChild(0))
            skeleton_ = first->GetObject().GetComponent<engine::SkeletonAnimation>();
    if (!skeleton_)
        engine::Log::Error("SpineView " + GetObject().Name() +
                           ": no skeleton animation on it or its first child");
    material_ = ViewMaterial{};
    if (skeleton_) {
        // In fixed mode SpineBaseView advances the skeleton, so its own update is switched off or
        // it would move twice. Both this and the pointer handed over below follow isFixed as it is
        // now; changing the flag later does not redo them.
        skeleton_->autoUpdate = !isFixed;
        skeleton_->paused = false;
        skeleton_->color = engine::Color::White();
    }
    SetFixedSkeleton(isFixed ? skeleton_ : nullptr);
}

engine::TrackEntry* SpineView::TrackEntry() const {
    return skeleton_ ? skeleton_->Current() : nullptr;
}

void SpineView::SetAnimState(GlobalEnum::SpineAnimState s) {
    // These two are not animations. Returning here keeps animState at the last state really
    // played.
    if (s == GlobalEnum::SpineAnimState::Pause || s == GlobalEnum::SpineAnimState::RePause)
        return;
    // Playback follows the view's speed, with 1.5 as the neutral value. A speed of 1.5 plays at
    // 0.85 to 1.25, and a speed of 3 at 1.7 to 2.5; the random factor keeps a crowd out of step.
    PlayAnim(s, 1, {}, Tools::RandomFloat(0.85f, 1.25f) * Speed() / 1.5f);
    animState = s;
}

void SpineView::PlayAnim(GlobalEnum::SpineAnimState state, int loop, std::function<void()> finish,
                         float speed) {
    if (!skeleton_)
        return;
    try {
        skeleton_->SetToSetupPose();
        auto entry = skeleton_->SetAnimation(AnimName(state), loop > 0);
        if (!entry)
            return;
        entry->timeScale = speed;
        entry->trackTime = 0.f;
        // finish is used only for a single play; with loop above 0 it is dropped without being
        // called.
        if (loop <= 0 && finish)
            entry->onComplete = [finish = std::move(finish)](engine::TrackEntry&) { Tools::Notify(finish); };
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("spine 动画异常:") + e.what());
    }
}

void SpineView::SetMirrorX(bool m) {
    mirrorX = m;
    // Mirrored means a scaleX of 1 and unmirrored means -1, the reverse of what one might expect.
    if (skeleton_)
        if (engine::Skeleton* s = skeleton_->GetSkeleton())
            s->scaleX = m ? 1.f : -1.f;
}

void SpineView::SetSortingLayer(GlobalEnum::SortingLayer layer) {
    SpineBaseView::SetSortingLayer(layer);
    if (skeleton_)
        skeleton_->sortingLayer = static_cast<int>(layer);
}

void SpineView::SetOrderInLayer(int order) {
    SpineBaseView::SetOrderInLayer(order);
    if (skeleton_)
        skeleton_->sortingOrder = order;
}

void SpineView::Pause(bool pause) {
    SpineBaseView::Pause(pause);
    // Pausing the skeleton keeps each state's own speed for the resume.
    if (skeleton_ && !Disposed())
        skeleton_->paused = pause;
}

void SpineView::HitColor() {
    material_.SetInt("_blood", 1);
    material_.SetFloat("_bloodSpeed", 1.f);
    material_.SetColor("_bloodColor", hitColor);
    ApplyMaterial();
}

void SpineView::ResetColor() {
    material_.SetInt("_blood", 0);
    ApplyMaterial();
    // A frozen view shows plain colour only briefly: the task calls HitColor again after
    // kFrozenTintDelay.
    if (Freezed())
        if (Core::Timer* t = timer())
            t->AddTask(kFrozenTintDelay, false, Core::Delegate::From<&SpineView::ReapplyHitColor>(this));
}

void SpineView::ApplyMaterial() {
    if (!skeleton_)
        return;
    engine::Color c =
        material_.GetInt("_blood") ? material_.GetColor("_bloodColor", hitColor) : engine::Color::White();
    // Alpha comes from the dissolve value alone, replacing that of the hit colour: an intensity of
    // 0.3 gives 0.7, and 1 makes the skeleton invisible.
    c.a = 1.f - material_.GetFloat(DissolveComp::kIntensity);
    skeleton_->color = c;
}

void SpineView::LateUpdateView() {
    SpineBaseView::LateUpdateView();
    // Material() hands out a reference, so values may have changed without a call to
    // ApplyMaterial; this picks them up each frame.
    ApplyMaterial();
}

void SpineView::Dispose() {
    if (!Inited())
        return;
    // The delegate must match the one given to AddTask. A task left in the timer would tint the
    // next spawn or call a view that is gone.
    if (Core::Timer* t = timer())
        t->RemoveTask(Core::Delegate::From<&SpineView::ReapplyHitColor>(this));
    material_ = ViewMaterial{};
    if (skeleton_) {
        // The skeleton outlives this spawn's state, so colour and pause are put back on it
        // directly.
        skeleton_->color = engine::Color::White();
        skeleton_->paused = false;
    }
    SpineBaseView::Dispose();
}

}  // namespace Game
