/*
 * Advances a skeleton in fixed steps of frame time when fixed mode is on, and sets the place of
 * the view under a parent. Unused time stays in pending_ for the next update.
 */
#include "battle/views/SpineBaseView.h"

#include "core/Tools.h"
#include "engine/Engine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Transform.h"

namespace Game {

void SpineBaseView::Init() {
    RigidbodyView::Init();
    pending_ = 0.f;
}

void SpineBaseView::UpdateView() {
    RigidbodyView::UpdateView();
    if (!isFixed || !fixedSkeleton_ || !(frame > 0.f))
        return;
    pending_ += engine::Engine::Get().DeltaTime();
    int steps = 0;
    // With a frame of 0.03, a pending 0.1 gives three steps and keeps 0.01. A pending 0.2 stops
    // after five, the due step plus four to catch up, and the 0.05 left is dropped.
    while (pending_ >= frame && steps <= kMaxSkippedFrames) {
        fixedSkeleton_->Advance(frame);
        pending_ -= frame;
        ++steps;
    }
    // Time beyond the catch-up is dropped rather than owed.
    if (pending_ >= frame)
        pending_ = 0.f;
}

void SpineBaseView::SetParent(engine::Transform* parent, engine::Vec3 pos, bool isFirstChildTrans) {
    Tools::SetParentKeepScale(GetTransform(), parent);
    if (isFirstChildTrans)
        GetTransform().SetAsFirstSibling();
    // The position is relative to the new parent, so it is set after parenting.
    GetTransform().localPosition = pos;
}

}  // namespace Game
