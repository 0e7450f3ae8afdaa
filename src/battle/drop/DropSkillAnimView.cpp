/*
 * Gathers the effect's sprite renderers once in Init, then gives all of them the same sorting
 * layer and order.
 */
#include "battle/drop/DropSkillAnimView.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

namespace Game {

void DropSkillAnimView::Init() {
    AnimationItemView::Init();
    // Must come before the sorting calls below: they walk this list and would miss the current
    // renderers.
    renderers_ = GetObject().GetComponentsInChildren<engine::SpriteRenderer>(true);
    SetLayer(GlobalEnum::Layer::Player);
    SetSortingLayer(GlobalEnum::SortingLayer::Effect);
    SetOrderInLayer(ViewBase::ShowIndex);
}

void DropSkillAnimView::SetSortingLayer(GlobalEnum::SortingLayer layer) {
    for (engine::SpriteRenderer* r : renderers_)
        r->sortingLayer = static_cast<int>(layer);
}

void DropSkillAnimView::SetOrderInLayer(int order) {
    for (engine::SpriteRenderer* r : renderers_)
        r->sortingOrder = order;
}

}  // namespace Game
