/*
 * Grows a panel's content from zero scale to full size on opening and shrinks it back on closing.
 * The base class's Open and Close reach the tween hooks here, and each hook adds one scale tween
 * to a sequence that is still paused. The target is looked up on first need and kept in
 * scaleTrans; PreOpen relies on that lookup having run while the open tween was built.
 */
#include "ui/framework/CenterScaleOpenPanel.h"

#include "engine/core/Guard.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace Game {

engine::Transform* CenterScaleOpenPanel::ScaleTrans() const {
    engine::SceneObject* o = scaleTrans.GetLive();
    return o ? &o->GetTransform() : nullptr;
}

void CenterScaleOpenPanel::SetScaleTrans(engine::Transform* t) {
    scaleTrans = engine::Ref<engine::SceneObject>(t ? &t->GetObject() : nullptr);
}

engine::Transform* CenterScaleOpenPanel::FindScaleTrans() {
    UIViewBase* view = View();
    if (!view)
        return nullptr;
    // A live target set earlier through SetScaleTrans wins; the child lookup runs again whenever
    // there is none.
    if (!ScaleTrans()) {
        // Behind a masked panel's content sits the mask, so the content is the second child.
        int index = view->IsMask ? 1 : 0;
        engine::Transform& t = view->GetTransform();
        SetScaleTrans(index < t.ChildCount() ? t.GetChild(index) : nullptr);
        if (!ScaleTrans())
            engine::Log::Error(PanelName() + ": no child " + std::to_string(index) + " to scale open");
    }
    return ScaleTrans();
}

void CenterScaleOpenPanel::InitOpenTween() {
    UIBasePanel::InitOpenTween();
    if (engine::Transform* t = FindScaleTrans())
        AppendOpenTween(engine::tween::Scale(*t, engine::Vec3{1.f, 1.f, 1.f}, kOpenSeconds)
                            .SetEase(engine::Ease::OutBack));
}

void CenterScaleOpenPanel::PreOpen() {
    UIBasePanel::PreOpen();
    if (engine::Transform* t = ScaleTrans())
        t->localScale = {0.f, 0.f, 0.f};
}

void CenterScaleOpenPanel::InitCloseTween() {
    UIBasePanel::InitCloseTween();
    if (engine::Transform* t = FindScaleTrans())
        AppendCloseTween(engine::tween::Scale(*t, engine::Vec3{0.f, 0.f, 0.f}, kCloseSeconds)
                             .SetEase(engine::Ease::Linear));
}

void CenterScaleOpenPanel::Close(Callback callBack) {
    UIBasePanel::Close(std::move(callBack));
    // Runs as soon as the base Close returns, normally while the 0.2 s shrink is still playing.
    // Work that must wait for the end belongs in callBack.
    if (m_CloseAction)
        engine::Guarded("close action of " + PanelName(), m_CloseAction);
}

}  // namespace Game
