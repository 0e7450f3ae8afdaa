/*
 * Turns tip events into toasts and recycles the items. ShowTip takes the oldest idle item or
 * clones the template, and the item's callback queues it in m_Items once it is done, so a showing
 * item is not up for reuse. Three texts in quick succession with an empty queue therefore make
 * three items, which later texts reuse.
 */
#include "ui/widgets/TipPanelViewHelper.h"

#include "core/events/EventManager.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "ui/widgets/TipItem.h"
#include "ui/widgets/TipPanelView.h"

namespace Game {

namespace {
// Add and Remove need equal delegates, so both build theirs here.
Core::BasicDelegate<const std::string&> ShowTipOf(TipPanelViewHelper* helper) {
    return Core::BasicDelegate<const std::string&>::From<&TipPanelViewHelper::ShowTip>(helper);
}
}  // namespace

void TipPanelViewHelper::Awake() {
    m_View = GetObject().GetComponentInChildren<TipPanelView>(true);
    TipPanelView* view = m_View.Get();
    if (!view)
        return;
    if (TipItem* item = view->GetTipItem())
        item->GetObject().SetActive(false);
    m_Items.clear();
    EventManager::TipEvent.Add(ShowTipOf(this));
    listening_ = true;
    // Toasts outlive the screen that raised them.
    engine::SceneObject* keep = GetObject().Parent() ? GetObject().Parent() : &GetObject();
    engine::SceneObject::DontDestroyOnLoad(*keep);
}

void TipPanelViewHelper::OnDestroy() {
    if (listening_)
        EventManager::TipEvent.Remove(ShowTipOf(this));
    listening_ = false;
}

void TipPanelViewHelper::ShowTip(const std::string& text) {
    TipPanelView* view = m_View.Get();
    if (!view)
        return;
    TipItem* item = nullptr;
    // Items destroyed while idle are dropped on the way.
    while (!item && !m_Items.empty()) {
        item = m_Items.front().GetLive();
        m_Items.pop_front();
    }
    if (!item) {
        TipItem* templ = view->GetTipItem();
        engine::SceneObject* parent = view->TipsItemTrans();
        if (!templ || !parent) {
            engine::Log::Error("TipPanelView: no template item or no item parent");
            return;
        }
        item = templ->Clone(*parent);
        if (!item) {
            engine::Log::Error("TipPanelView: the template item could not be copied");
            return;
        }
        // Counts the items made and is not lowered when one is destroyed.
        ++made_;
    }
    item->GetObject().SetActive(true);
    // The toast may finish after the helper is gone, so the callback holds handles and checks both
    // before queueing.
    engine::Ref<TipItem> ref(item);
    engine::Ref<TipPanelViewHelper> self(this);
    item->Show(text, [self, ref] {
        if (TipPanelViewHelper* h = self.GetLive(); h && ref.GetLive())
            h->m_Items.push_back(ref);
    });
}

}  // namespace Game
