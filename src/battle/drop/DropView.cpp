/*
 * Prepares a reused drop view for each spawn, ties its sprite load to that spawn and keeps its
 * speed across a pause. Init resets what the last spawn left behind, and Dispose lifts a pause so
 * that none is carried into the next use.
 */
#include "battle/drop/DropView.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "world/SpriteTools.h"

namespace Game {

void DropView::Init() {
    // The template gives the trigger circle; a box would be the wrong shape for a box pick-up.
    autoAddCollider2d = false;
    TriggerView::Init();
    // Only the hero's touch matters to a drop.
    ClearTargetLayer();
    AddTargetLayer(GlobalEnum::Layer::Player);
    SetLayer(GlobalEnum::Layer::Drop);
    sRender = GetObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    if (sRender) {
        sRender->sortingLayer = static_cast<int>(GlobalEnum::SortingLayer::Drop);
        sRender->sortingOrder = ViewBase::ShowIndex;
    }
    DropNum = 0;
    DropType = 0;
    Name.clear();
    Description.clear();
    FlySpeed = kFlySpeed;
    SetSpeed(kFlySpeed);
    SetMirrorX(false);
}

void DropView::SetSprite(const std::string& spriteName) {
    // The view is reused, so the serial taken here must still match when the sprite arrives, or an
    // old load would paint the next drop.
    const uint64_t serial = SpawnSerial();
    SpriteTools::SetSprite(GlobalEnum::SpriteAtlasType::Drop, spriteName,
                           [this, serial](AssetPtr<SpriteAsset> s) {
                               if (!s || SpawnSerial() != serial || Disposed() || !sRender)
                                   return;
                               sRender->SetSprite(s->Reference());
                           });
}

void DropView::Pause(bool pause) {
    // Pausing twice would store the zero speed in FlySpeed, and the drop would not move after
    // resuming.
    if (pause == Paused() || Disposed())
        return;
    TriggerView::Pause(pause);
    if (pause) {
        // The speed may have grown in flight: a drop paused at 14 resumes at 14, not at kFlySpeed.
        FlySpeed = Speed();
        SetSpeed(0.f);
    } else {
        SetSpeed(FlySpeed);
    }
}

void DropView::Dispose() {
    if (!Inited())
        return;
    // Only the base class is resumed; the speed needs no restoring because Init sets it again.
    if (Paused())
        TriggerView::Pause(false);
    TriggerView::Dispose();
}

}  // namespace Game
