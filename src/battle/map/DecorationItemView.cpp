/*
 * Gives one decoration its cycle of breaking and growing back. The owning block marks it as
 * disappeared when its flash starts and calls Disappear when the flash ends, which switches off
 * its renderers and collider together. From the mark on, UpdateView counts time and tests whether
 * it may return. Colour and visibility both work on the renderer list collected in Init, so Init
 * has to run first.
 */
#include "battle/map/DecorationItemView.h"

#include "core/GameConfig.h"
#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "ui/motion/ViewHelp.h"

namespace Game {

namespace {

// Walks depth first and adds an object before its children, so the root's own renderer, when it
// has one, is element 0.
void CollectRenderers(engine::Transform& t, std::vector<engine::SpriteRenderer*>& out) {
    if (auto* r = t.GetObject().GetComponent<engine::SpriteRenderer>())
        out.push_back(r);
    for (int i = 0; i < t.ChildCount(); ++i)
        if (engine::Transform* c = t.GetChild(i))
            CollectRenderers(*c, out);
}

}  // namespace

void DecorationItemView::Init() {
    autoAddCollider2d = false;
    TriggerView::Init();
    // Weapons break it by touching it; it stops nothing.
    if (collider2d)
        collider2d->SetTrigger(false);
    ClearTargetLayer();
    SetLayer(GlobalEnum::Layer::Decoration);
    SetSortingLayer(GlobalEnum::SortingLayer::Decoration);
    SetOrderInLayer(ShowIndex);
    childRs.clear();
    CollectRenderers(GetTransform(), childRs);
    for (size_t i = 1; i < childRs.size(); ++i) {
        childRs[i]->GetObject().layer = static_cast<int>(GlobalEnum::Layer::Decoration);
        childRs[i]->sortingLayer = static_cast<int>(GlobalEnum::SortingLayer::Decoration);
        childRs[i]->sortingOrder = ShowIndex + 1;
    }
    dropType = false;
    disappeared = false;
    takeUp = false;
    passTime = 0.f;
    SelfActive(true);
}

void DecorationItemView::SelfActive(bool active) {
    active_ = active;
    for (engine::SpriteRenderer* r : childRs)
        r->SetEnabled(active);
    if (collider2d)
        collider2d->SetEnabled(active);
}

void DecorationItemView::ChangeColor(engine::Color color) {
    for (engine::SpriteRenderer* r : childRs)
        r->color = color;
}

void DecorationItemView::Disappear() {
    ChangeColor(engine::Color::White());
    SelfActive(false);
}

// Only a Sized sprite has a half extent here; in other draw modes the test gets a zero margin.
bool DecorationItemView::InScreen() const {
    engine::Vec2 half{};
    if (sr && sr->drawMode == engine::SpriteDrawMode::Sized)
        half = sr->size * 0.5f;
    return ViewHelp::InScreenRange(&GetTransform(), half);
}

void DecorationItemView::UpdateView() {
    TriggerView::UpdateView();
    if (!disappeared || Paused() || Disposed())
        return;
    // The flash counts towards the wait, while paused time does not. An overdue item keeps its
    // elapsed time and returns on the first update where the other tests pass too.
    passTime += engine::Engine::Get().DeltaTime();
    if (passTime < static_cast<float>(GameConfig::DecorationRefreshTime) || !takeUp || InScreen())
        return;
    passTime = 0.f;
    SelfActive(true);
    disappeared = false;
    takeUp = false;
}

void DecorationItemView::Dispose() {
    // Undoes a flash tint or a vanished state before the base lets go, so neither is carried into
    // a later use of the view.
    ChangeColor(engine::Color::White());
    SelfActive(true);
    TriggerView::Dispose();
}

}  // namespace Game
