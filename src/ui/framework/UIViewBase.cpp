/*
 * Caches the canvas and canvas group of a panel's scene object for each use, and passes its name,
 * layer and sorting order on to the manager.
 */
#include "ui/framework/UIViewBase.h"

#include "core/Timer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/framework/UIManager.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace Game {

void UIViewBase::InjectFields(Injection::Injector& injector) {
    Injection::Context& ctx = injector.GetContext();
    timer_ = ctx.TryGet<Core::Timer>();
    uiMgr_ = ctx.TryGet<UIManager>();
}

void UIViewBase::Init() {
    // Dispose set this at the end of the previous use, so a pooled view must clear it.
    disposed_ = false;
    canvas_ = GetObject().GetComponent<engine::Canvas>();
    m_CanvasGroup = GetObject().GetComponent<engine::CanvasGroup>();
    // Only the canvas group is created on demand; canvas_ may stay null, and the sorting methods
    // allow for that.
    if (!m_CanvasGroup)
        m_CanvasGroup = &GetObject().AddComponent<engine::CanvasGroup>();
}

void UIViewBase::Dispose() {
    canvas_ = nullptr;
    m_CanvasGroup = nullptr;
    disposed_ = true;
}

void UIViewBase::OnEnable() {
    RegisterEvents();
}

void UIViewBase::OnDisable() {
    UnRegisterEvets();
}

// The name is stored on the scene object itself; the manager compares it with its stack when a
// panel closes.
const std::string& UIViewBase::ViewName() const {
    return GetObject().Name();
}

void UIViewBase::SetViewName(std::string name) {
    GetObject().SetName(std::move(name));
}

int UIViewBase::Layer() const {
    return GetObject().layer;
}

int UIViewBase::SortingOrder() const {
    return canvas_ ? canvas_->sortingOrder : 0;
}

void UIViewBase::SetSortingOrder(int order) {
    if (canvas_)
        canvas_->sortingOrder = order;
}

}  // namespace Game
