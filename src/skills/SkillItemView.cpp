/*
 * Sets up a weapon item's layers and scale each time it is spawned, and tells what kind of view it
 * touched.
 */
#include "skills/SkillItemView.h"

#include "battle/views/ScreenRange.h"
#include "engine/scene/Transform.h"

namespace Game {

void SkillItemView::Init() {
    ParticleItemView::Init();
    SetLayer(GlobalEnum::Layer::Player);
    AddTargetLayer(GlobalEnum::Layer::Decoration);
    SetSortingLayer(GlobalEnum::SortingLayer::Effect);
    // A pooled item is initialised on each spawn, so a count left by its last flight is cleared
    // here.
    Penetrate = 0;
}

void SkillItemView::SetScale(engine::Vec3 s) {
    sacle = s;
    GetTransform().localScale = s;
}

engine::Vec3 SkillItemView::Scale() const {
    return GetTransform().localScale;
}

void SkillItemView::ReportBorder() {
    AddTargetLayer(GlobalEnum::Layer::CameraRange);
}

// A null view casts to null and so is no border.
bool IsBorder(const ViewBase* view) {
    return dynamic_cast<const ScreenRangeItemView*>(view) != nullptr;
}

bool IsMonsterView(const ViewBase* view) {
    return view && (view->Layer() == GlobalEnum::Layer::Monster ||
                    view->Layer() == GlobalEnum::Layer::SpecialMonster);
}

}  // namespace Game
