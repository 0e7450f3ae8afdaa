/*
 * Collects the bonus items below the view and passes their clicks on. Each item's signal leads to
 * OnItemClick, which unpacks the item into AddType and AddValue, so listeners of
 * OnPreItemClickNotify get the values and not the item. Init makes these connections and Dispose
 * drops them.
 */
#include "ui/battle/PreGamePanelView.h"

#include "engine/scene/SceneObject.h"
#include "ui/battle/PreAdItem.h"
#include "ui/framework/FindComponent.h"
#include "ui/widgets/UIButton.h"

namespace Game {

void PreGamePanelView::Init() {
    UIViewBase::Init();
    engine::SceneObject& root = GetObject();
    closeBtn_ = FindComponent<UIButton>(root, "Panel/CloseBtn");
    items_ = root.GetComponentsInChildren<PreAdItem>(true);
    itemClicks_.clear();
    for (PreAdItem* item : items_)
        itemClicks_.push_back(item->OnSelfClickNotify.Connect([this](PreAdItem* i) { OnItemClick(i); }));
}

void PreGamePanelView::OnItemClick(PreAdItem* item) {
    if (item)
        OnPreItemClickNotify.Invoke(item->AddType, item->AddValue);
}

void PreGamePanelView::Dispose() {
    itemClicks_.clear();
    items_.clear();
    closeBtn_ = nullptr;
    OnPreItemClickNotify.Clear();
    UIViewBase::Dispose();
}

}  // namespace Game
