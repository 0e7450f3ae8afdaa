/*
 * Collects the cameras and overlays from the manager's template, builds the roots for shown and
 * hidden panels, and runs the input overlay. Init must come first, because the other methods and
 * the accessors rely on the pointers it fills; the manager then switches the overlay through
 * SetGlobalMask, and Update turns the spinner while the waiting face is visible.
 */
#include "ui/framework/UIMgrView.h"

#include "core/Tools.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Game {

namespace {

// A missing child is logged and returned as null, so callers must test the result; the rest of the
// template still works.
engine::SceneObject* Need(const engine::SceneObject& root, const char* path) {
    engine::SceneObject* o = root.FindChild(path);
    if (!o)
        engine::Log::Error("UIMgrView: missing child " + std::string(path));
    return o;
}

void Stretch(engine::SceneObject& o) {
    auto* rt = o.GetComponent<engine::RectTransform>();
    if (!rt)
        rt = &o.AddComponent<engine::RectTransform>();
    rt->anchorMin = {0.f, 0.f};
    rt->anchorMax = {1.f, 1.f};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {0.f, 0.f};
    rt->anchoredPosition = {0.f, 0.f};
}

}  // namespace

void UIMgrView::Init() {
    UIViewBase::Init();
    engine::SceneObject& root = GetObject();
    if (engine::SceneObject* cam = Need(root, "UICamera"))
        m_UICamera = cam->GetComponent<engine::Camera>();
    if (engine::SceneObject* mask = Need(root, "Mask")) {
        m_Mask = mask->GetComponent<engine::Image>();
        mask->SetActive(false);  // shown once a masked panel takes it
    }
    m_GlobalMask = Need(root, "GlobalMask");
    m_WaitMask = Need(root, "GlobalMask/WaitMask");
    m_IgnoreMask = Need(root, "GlobalMask/IgnoreMask");
    if (engine::SceneObject* s = root.FindChild("GlobalMask/WaitMask/Spinner"))
        spinner_ = &s->GetTransform();
    // A root that already exists is kept, so running Init again does not make a second one.
    if (!m_2DUIRoot)
        m_2DUIRoot = MakeRoot("UIRoot");
    if (!m_DisUIRoot)
        m_DisUIRoot = MakeRoot("DisUIRoot");
    // The overlay draws above every panel, so it is the last child.
    if (m_GlobalMask)
        m_GlobalMask->GetTransform().SetAsLastSibling();
    SetGlobalMask(false, false);
}

engine::Transform* UIMgrView::MakeRoot(const char* name) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    Stretch(o);
    Tools::SetParentKeepScale(o.GetTransform(), &GetTransform());
    return &o.GetTransform();
}

// Exactly one face is switched on, even when ignore is false; the faces are children of the
// overlay, so they stay unseen while it is off.
void UIMgrView::SetGlobalMask(bool ignore, bool wait) {
    if (m_GlobalMask)
        m_GlobalMask->SetActive(ignore);
    if (m_WaitMask)
        m_WaitMask->SetActive(wait);
    if (m_IgnoreMask)
        m_IgnoreMask->SetActive(!wait);
}

void UIMgrView::Update() {
    if (!spinner_ || !m_WaitMask || !m_WaitMask->ActiveInHierarchy())
        return;
    engine::Engine* e = engine::Engine::TryGet();
    // Unscaled time keeps the spinner turning when game time is slowed or stopped.
    float dt = e ? e->UnscaledDeltaTime() : 0.f;
    float z = spinner_->localEulerAngles.z - kSpinnerDegreesPerSecond * dt;
    // Keeps the angle small: at 270 degrees per second a 0.1 s frame takes -350 to -377, which
    // becomes -17.
    if (z <= -360.f)
        z += 360.f;
    spinner_->localEulerAngles.z = z;
}

}  // namespace Game
