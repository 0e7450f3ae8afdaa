/*
 * Panels open in two steps here. An open request pushes the panel's name, builds the panel object,
 * parks it in pending_ and asks the UIEntity pool for its view; when the view arrives it is
 * matched by name, joined to the panel and given a sorting order above the others. Panel change
 * events then move the view between the shown and hidden roots, place the shared mask and hold or
 * return input blocks. The name stack decides which panel may close, and one timer backs all
 * blocks. Dispose undoes all of this in a fixed order.
 */
#include "ui/framework/UIManager.h"

#include <algorithm>

#include "core/Delegate.h"
#include "core/Timer.h"
#include "core/adapt/AdaptComponents.h"
#include "core/events/EventManager.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "world/PoolMgr.h"
#include "world/injection/Context.h"

namespace Game {

// The handlers capture this, so the handles kept here must be released before the manager goes;
// Dispose does that first.
UIManager::UIManager() {
    PanelWillChangeEvent = EventManager::PanelWillChangeEvent.Subscribe(
        [this](UIBasePanel* panel, bool isOpen) { RefreshPanel(panel, isOpen); });
    PanelChangedEvent = EventManager::PanelChangedEvent.Subscribe(
        [this](UIBasePanel* panel, bool isOpen) { PanelChanged(panel, isOpen); });
    GameIgnoreAllEvent = EventManager::GameIgnoreAllEvent.Subscribe(
        [this](bool ignore, bool wait) { IgnoreAllEvent(ignore, wait); });
    OpenPanelEvent =
        EventManager::OpenPanelEvent.Subscribe([this](const std::string& name) { OpenPanelByName(name); });
}

UIManager::~UIManager() {
    if (!disposed_)
        Dispose();
}

void UIManager::InjectFields(Injection::Injector& injector) {
    m_Context = injector.Get<Injection::Context>();
    m_PoolMgr = injector.Get<PoolMgr>();
    timer = injector.Get<Core::Timer>();
}

// ---- opening and closing ----

void UIManager::OpenPanelRaw(const std::string& name, std::type_index type,
                             const std::function<std::unique_ptr<UIBasePanel>()>& make,
                             bool keepsAcrossScenes, std::shared_ptr<PanelParamBase> param,
                             UIBasePanel::Callback callBack) {
    if (disposed_)
        return;
    // The context travels both ways: one carried by the parameter becomes the manager's own and is
    // handed to later parameters that have none.
    if (param) {
        if (param->Context())
            m_Context = param->Context();
        else
            param->SetContext(m_Context);
    }
    // A panel stays registered after its first load, so opening it again reuses the same object
    // and needs no spawn.
    if (UIBasePanel* panel = GetPanelRaw(type)) {
        UIViewBase* view = panel->View();
        // An open panel is only raised and refreshed, and the name stack stays as it is.
        if (IsOpen(panel)) {
            if (view)
                view->SetSortingOrder(GetPlayerIndex());
            panel->Refresh(std::move(param));
            return;
        }
        PushPanel(name);
        if (view)
            view->SetSortingOrder(GetPlayerIndex());
        panel->Open(std::move(param), std::move(callBack));
        return;
    }
    auto waiting =
        std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.name == name; });
    if (waiting != pending_.end()) {
        // The template is still on its way: the one panel being built takes the newer arguments, and
        // every caller's callback runs once it has opened.
        PushPanel(name);
        // A call without a parameter leaves the one from the earlier call in place.
        if (param)
            waiting->panel->SetViewParam(std::move(param));
        if (callBack) {
            // The old callback is moved out before the slot is overwritten, then wrapped. With
            // calls A, B and C, the third call wraps "A then B" as its first half, so they run in
            // the order of the calls.
            UIBasePanel::Callback first = std::move(waiting->callBack);
            waiting->callBack = [first = std::move(first), second = std::move(callBack)] {
                if (first)
                    first();
                second();
            };
        }
        return;
    }

    // The name goes on the stack before the template loads, so the stack follows the order of
    // requests, not the order in which views arrive.
    PushPanel(name);
    std::unique_ptr<UIBasePanel> panel = make();
    panel->SetPanelName(name);
    panel->SetKeepsAcrossScenes(keepsAcrossScenes);
    panel->Construct(std::move(param));
    // The entry must be in pending_ before Spawn is called: OnViewArrived finds the panel there by
    // name and sends a view without an entry back to the pool.
    pending_.push_back(Pending{name, std::move(panel), std::move(callBack)});

    if (!m_PoolMgr || !m_PoolMgr->GetPool(GlobalEnum::PoolType::UIEntity)) {
        engine::Log::Error("UIManager: no UIEntity pool to build " + name);
        // The failure takes the same path as a template that did not load, so the pending entry
        // and the stack name are both removed there.
        OnViewArrived(name, type, nullptr);
        return;
    }
    // The new view starts under the hidden root; RefreshPanel moves it to the shown root when the
    // panel opens.
    engine::SceneObject* parent = nullptr;
    if (UIMgrView* mgrView = View(); mgrView && mgrView->DisUIRoot())
        parent = &mgrView->DisUIRoot()->GetObject();
    // The spawn callback may run after the manager is gone. It holds only a weak reference to
    // alive_, which Dispose resets, and so checks that before it touches this.
    std::weak_ptr<bool> alive = alive_;
    m_PoolMgr->Spawn<UIViewBase>(
        GlobalEnum::PoolType::UIEntity, name,
        [this, alive, name, type](UIViewBase* view) {
            if (!alive.expired())
                OnViewArrived(name, type, view);
        },
        parent);
}

void UIManager::OpenPanelByName(const std::string& name, UIBasePanel::Callback callBack) {
    const PanelRegistry::Entry* entry = PanelRegistry::Instance().FindByName(name);
    if (!entry) {
        engine::Log::Error("UIManager: no panel class " + name + " is registered; nothing opens");
        return;
    }
    OpenPanelRaw(entry->name, entry->type, entry->factory, entry->keepsAcrossScenes,
                 std::make_shared<PanelParamBase>(), std::move(callBack));
}

void UIManager::OnViewArrived(const std::string& name, std::type_index type, UIViewBase* view) {
    auto it =
        std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.name == name; });
    if (it == pending_.end()) {
        // Nobody waits for this view, so it goes straight back to the pool.
        if (view && m_PoolMgr)
            m_PoolMgr->DeSpawn(view, true);
        return;
    }
    // The entry is taken out before the panel is set up. A callback that opens panels may change
    // pending_, which would invalidate the iterator, and IsLoading must no longer report this
    // name.
    Pending waiting = std::move(*it);
    pending_.erase(it);
    if (!view) {
        // Nothing will ever open: the name leaves the stack so the panels under it still close.
        engine::Log::Error("UIManager: panel template " + name + " did not load; " + name + " is not opened");
        RemoveName(name);
        return;
    }
    view->SetViewName(name);
    InitPanel(view, std::move(waiting.panel), type, std::move(waiting.callBack));
}

void UIManager::InitPanel(UIViewBase* view, std::unique_ptr<UIBasePanel> panel, std::type_index type,
                          UIBasePanel::Callback callBack) {
    // One panel per type is kept. If the type is already registered, the panel passed in is
    // dropped and the registered one takes the view.
    if (!GetPanelRaw(type))
        m_PanelDics.push_back(Registered{type, std::move(panel)});
    UIBasePanel* registered = GetPanelRaw(type);
    // Both components are added only where they are absent, so a view that already carries them
    // does not get a second set.
    engine::SceneObject& obj = view->GetObject();
    if (!obj.GetComponent<engine::Canvas>())
        obj.AddComponent<engine::Canvas>();
    if (!obj.GetComponent<AdaptUICanvas>())
        obj.AddComponent<AdaptUICanvas>();
    registered->SetPool(m_PoolMgr);
    registered->Mediate(view);
    if (engine::Canvas* canvas = view->GetCanvas()) {
        canvas->overrideSorting = true;
        canvas->sortingOrder = GetPlayerIndex();
    }
    registered->OnPanelLoadComplete(std::move(callBack));
}

// Only the panel on top of the stack can be closed, and not when its view is AlwaysShow; otherwise
// the call does nothing. While a first-time panel is still loading on top, GetTopPanel gives null,
// so the panels under it do not close either.
void UIManager::ClosePanelRaw(std::type_index type, UIBasePanel::Callback callBack) {
    UIBasePanel* panel = GetPanelRaw(type);
    if (!panel || panel != GetTopPanel())
        return;
    UIViewBase* view = panel->View();
    if (!view || view->AlwaysShow)
        return;
    // The name is popped before Close so that GetTopPanel already gives the panel underneath when
    // RefreshPanel looks for the next owner of the mask.
    PopPanel(panel->PanelName());
    panel->Close(std::move(callBack));
}

UIBasePanel* UIManager::GetPanelRaw(std::type_index type) const {
    for (const Registered& r : m_PanelDics)
        if (r.type == type)
            return r.panel.get();
    return nullptr;
}

// The view's layer tells open from closed, not its parent. A null panel or one without a view
// counts as closed.
bool UIManager::IsOpen(const UIBasePanel* panel) const {
    UIViewBase* view = panel ? panel->View() : nullptr;
    return view && view->Layer() != engine::PhysicsLayers::DisUI;
}

void UIManager::ClearPanel() {
    // The stack is emptied before anything closes, so the loop walks its own copy while Close and
    // its events may touch m_BasePanels.
    std::vector<std::string> names = std::move(m_BasePanels);
    m_BasePanels.clear();
    std::vector<std::string> kept;  // top first
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        const PanelRegistry::Entry* entry = PanelRegistry::Instance().FindByName(*it);
        UIBasePanel* panel = entry ? GetPanelRaw(entry->type) : nullptr;
        if (!panel)
            continue;
        UIViewBase* view = panel->View();
        if (view && view->AlwaysShow)
            kept.push_back(*it);
        else
            panel->Close({});
    }
    m_BasePanels.clear();
    // kept runs from top to bottom, so it is pushed in reverse to restore the old order. From A,
    // B, C with A and C marked AlwaysShow, kept is C, A and the stack becomes A, C.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        PushPanel(*it);
}

// ---- the name stack ----

void UIManager::PushPanel(const std::string& name) {
    // Only a repeat of the top name is refused; the same name may appear again further down, as in
    // A, B, A.
    if (m_BasePanels.empty() || m_BasePanels.back() != name)
        m_BasePanels.push_back(name);
}

// Popping is conditional because a close can reach it twice: ClosePanelRaw pops first and
// PanelChanged tries again. With another name on top by then, the second call changes nothing.
void UIManager::PopPanel(const std::string& name) {
    if (!m_BasePanels.empty() && m_BasePanels.back() == name)
        m_BasePanels.pop_back();
}

// Removes the occurrence nearest the top, wherever it sits. The base of a reverse iterator points
// one past its element, hence std::next: for B in A, B, C, it.base() is C and std::next(it).base()
// is B.
void UIManager::RemoveName(const std::string& name) {
    auto it = std::find(m_BasePanels.rbegin(), m_BasePanels.rend(), name);
    if (it != m_BasePanels.rend())
        m_BasePanels.erase(std::next(it).base());
}

// Gives null for an empty stack, for a name the registry does not know and for a panel whose view
// has not arrived yet.
UIBasePanel* UIManager::GetTopPanel() const {
    if (m_BasePanels.empty())
        return nullptr;
    const PanelRegistry::Entry* entry = PanelRegistry::Instance().FindByName(m_BasePanels.back());
    return entry ? GetPanelRaw(entry->type) : nullptr;
}

bool UIManager::IsLoading(const std::string& name) const {
    return std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.name == name; });
}

// ---- reactions to panel changes ----

void UIManager::RefreshPanel(UIBasePanel* panel, bool isOpen) {
    // Answers PanelWillChangeEvent. The block held here is given back by PanelChanged for the same
    // panel, or by the timer if that does not come.
    if (!panel || disposed_)
        return;
    UIViewBase* view = panel->View();
    if (view) {
        if (engine::Transform* root = GetRootByType(isOpen ? CanvasType::UI2D : CanvasType::DisUI)) {
            engine::Transform& t = view->GetTransform();
            t.SetParent(root, false);
            // The local transform is reset so that nothing left from the previous parent shifts,
            // turns or scales the view.
            t.localPosition = {0.f, 0.f, 0.f};
            t.localEulerAngles = {0.f, 0.f, 0.f};
            t.localScale = {1.f, 1.f, 1.f};
        }
    }
    // An opening panel gets the mask itself; on closing, the panel on top of the stack is
    // considered instead.
    UIBasePanel* concerned = panel;
    if (!isOpen) {
        concerned = GetTopPanel();
        UIViewBase* topView = concerned ? concerned->View() : nullptr;
        if (!topView || topView->AlwaysShow) {
            // The mask stays put here, but the closing panel must still block input until it is
            // done.
            HoldPanelBlock(panel);
            return;
        }
    }
    MoveMaskTo(concerned);
    HoldPanelBlock(panel);
}

void UIManager::PanelChanged(UIBasePanel* panel, bool isOpen) {
    if (!panel || disposed_)
        return;
    ReleasePanelBlock(panel);
    if (isOpen)
        return;
    // This also covers a close that did not come through ClosePanelRaw. The view's name matches
    // the stack entry because OnViewArrived set it.
    if (UIViewBase* view = panel->View())
        PopPanel(view->ViewName());
    MoveMaskTo(GetTopPanel());
}

// A panel that does not want the mask leaves it where it was, so a masked panel further down keeps
// its dimming.
void UIManager::MoveMaskTo(UIBasePanel* panel) {
    UIViewBase* view = panel ? panel->View() : nullptr;
    if (view && view->IsMask)
        SetMask(&view->GetTransform());
}

void UIManager::SetMask(engine::Transform* parent) {
    UIMgrView* view = View();
    engine::Image* mask = view ? view->Mask() : nullptr;
    if (!mask || !parent)
        return;
    engine::SceneObject& obj = mask->GetObject();
    obj.GetTransform().SetParent(parent, false);
    // As first sibling the mask lies behind the rest of the panel's content. Being a child of the
    // view, it also moves to the hidden root with it.
    obj.GetTransform().SetAsFirstSibling();
    obj.GetTransform().localPosition = {0.f, 0.f, 0.f};
    obj.GetTransform().localScale = {1.f, 1.f, 1.f};
    auto* rt = obj.GetComponent<engine::RectTransform>();
    if (!rt)
        rt = &obj.AddComponent<engine::RectTransform>();
    // Anchors at 0 and 1 with no extra size make the mask fill its parent, whatever that parent's
    // size.
    rt->anchorMin = {0.f, 0.f};
    rt->anchorMax = {1.f, 1.f};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {0.f, 0.f};
    rt->anchoredPosition = {0.f, 0.f};
    obj.SetActive(true);
}

// Takes the highest order among all registered panels, hidden ones included, and adds Step. With
// panels at 5 and 10 the result is 15; with none it is 5. A panel already on top counts too, so
// raising it again still adds 5.
int UIManager::GetPlayerIndex() const {
    int highest = 0;
    for (const Registered& r : m_PanelDics)
        if (UIViewBase* view = r.panel->View())
            highest = std::max(highest, view->SortingOrder());
    return highest + Step;
}

engine::Transform* UIManager::GetRootByType(CanvasType type) const {
    UIMgrView* view = View();
    if (!view)
        return nullptr;
    return type == CanvasType::UI2D ? view->UI2DRoot() : view->DisUIRoot();
}

engine::Camera* UIManager::GetCamera() const {
    UIMgrView* view = View();
    return view ? view->UICamera() : nullptr;
}

// ---- input blocking ----

void UIManager::IgnoreAllEvent(bool ignore, bool wait) {
    if (disposed_)
        return;
    // Each kind has its own count. After two takes and one release of the same kind the count is 1
    // and input stays blocked. A release at 0 is ignored, so one that comes after AutoRelease
    // cannot push the count below zero.
    int& count = wait ? waitBlocks_ : plainBlocks_;
    if (ignore) {
        ++count;
        ScheduleRelease();
    } else if (count > 0) {
        --count;
    }
    ApplyOverlays();
}

// A panel is listed once however often it asks, so a single release frees it. The pointers are
// only compared, not followed.
void UIManager::HoldPanelBlock(UIBasePanel* panel) {
    if (std::find(panelBlocks_.begin(), panelBlocks_.end(), panel) == panelBlocks_.end())
        panelBlocks_.push_back(panel);
    ScheduleRelease();
    ApplyOverlays();
}

void UIManager::ReleasePanelBlock(UIBasePanel* panel) {
    std::erase(panelBlocks_, panel);
    ApplyOverlays();
}

bool UIManager::InputBlocked() const {
    return !panelBlocks_.empty() || plainBlocks_ > 0 || waitBlocks_ > 0;
}

void UIManager::ScheduleRelease() {
    if (!timer)
        return;
    // The old task is removed first, so each new block restarts the full wait for all of them:
    // blocks taken at 0 s and 10 s are both dropped at 25 s if nobody releases them.
    Core::Delegate release = Core::Delegate::From<&UIManager::AutoRelease>(this);
    timer->RemoveTask(release);
    timer->AddTask(waitTime, false, release, false, true);
}

// Clears every block at once, whoever holds it. It sets the overlay directly, since ApplyOverlays
// would also remove the timer task that is running this method.
void UIManager::AutoRelease() {
    if (InputBlocked())
        engine::Log::Warning("UIManager: input block released after " + std::to_string(int(waitTime)) + " s");
    panelBlocks_.clear();
    plainBlocks_ = 0;
    waitBlocks_ = 0;
    if (UIMgrView* view = View())
        view->SetGlobalMask(false, false);
}

// Must follow each change to the blocks. One wait block is enough to show the waiting face, even
// beside blocks of the other kinds. Once nothing blocks, the timer task is cancelled so that it
// does not fire later.
void UIManager::ApplyOverlays() {
    bool blocked = InputBlocked();
    if (UIMgrView* view = View())
        view->SetGlobalMask(blocked, waitBlocks_ > 0);
    if (!blocked && timer)
        timer->RemoveTask(Core::Delegate::From<&UIManager::AutoRelease>(this));
}

// ---- the manager's own object ----

void UIManager::VibrateMobile(int milliseconds) {
    if (UIMgrView* view = View())
        view->VibrateMobile(milliseconds);
}

void UIManager::Show() {
    if (UIMgrView* view = View())
        view->GetObject().SetActive(true);
}

void UIManager::Hide() {
    if (UIMgrView* view = View())
        view->GetObject().SetActive(false);
}

void UIManager::Dispose() {
    if (disposed_)
        return;
    // The events go first, so closing the panels below cannot call back into a half-emptied
    // manager.
    PanelWillChangeEvent.Release();
    PanelChangedEvent.Release();
    GameIgnoreAllEvent.Release();
    OpenPanelEvent.Release();
    // The task refers to this manager, so it must not outlive it. The timer may have been disposed
    // earlier, which is checked first.
    if (timer && !timer->Disposed())
        timer->RemoveTask(Core::Delegate::From<&UIManager::AutoRelease>(this));
    pending_.clear();
    // The panels go back to the pool before the manager's own object (their parent) is destroyed.
    for (auto it = m_PanelDics.rbegin(); it != m_PanelDics.rend(); ++it)
        it->panel->Dispose();
    m_PanelDics.clear();
    m_BasePanels.clear();
    panelBlocks_.clear();
    plainBlocks_ = waitBlocks_ = 0;
    // The pointer is fetched before m_View is reset, because the object is still to be destroyed.
    UIMgrView* view = View();
    m_View.Reset();
    if (view)
        engine::SceneObject::Destroy(view->GetObject());
    disposed_ = true;
    // From here on, spawn callbacks still under way find their weak reference expired and do
    // nothing.
    alive_.reset();
    m_Context = nullptr;
    m_PoolMgr = nullptr;
    timer = nullptr;
}

}  // namespace Game
