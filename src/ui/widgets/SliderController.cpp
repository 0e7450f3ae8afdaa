/*
 * Marks the current page among the buttons and passes clicks to the pager. Both ways meet in
 * Select: a click marks at once and then pages, and the pager's signal marks again with the same
 * index. Select has no buttons to mark until Hook has run, at the first enable.
 */
#include "ui/widgets/SliderController.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/PageView.h"
#include "ui/widgets/UIButton.h"

namespace Game {

void SliderController::OnEnable() {
    if (!hooked_)
        Hook();
}

void SliderController::SetPageView(PageView* pager) {
    pageView = pager;
    pageConnection_.Reset();
    if (pager)
        pageConnection_ = pager->OnIndexChangedNotify.Connect([this](int i) { Select(i); });
}

void SliderController::Hook() {
    hooked_ = true;
    int id = 0;
    for (UIButton* b : GetObject().GetComponentsInChildren<UIButton>(true)) {
        // Renumbered from 0 in the order found, so a button's ID is both its page index and its
        // place in btns.
        b->ID = id++;
        btns.emplace_back(b);
        connections_.push_back(b->OnClickNotify.Connect([this](int i) { OnBtnClick(i); }));
    }
    // Read before Select widens a button, as the sizes are derived from it: 100 by 40 at scale
    // 1.32 becomes 132 by 40.
    if (!btns.empty())
        if (auto* rt = btns.front()->GetObject().GetComponent<engine::RectTransform>())
            cellSize = rt->sizeDelta;
}

void SliderController::OnDestroy() {
    connections_.clear();
    pageConnection_.Reset();
}

void SliderController::Select(int index) {
    for (size_t i = 0; i < btns.size(); ++i) {
        UIButton* b = btns[i].GetLive();
        auto* rt = b ? b->GetObject().GetComponent<engine::RectTransform>() : nullptr;
        if (!rt)
            continue;
        rt->sizeDelta =
            static_cast<int>(i) == index ? engine::Vec2{cellSize.x * CellScale, cellSize.y} : cellSize;
    }
}

void SliderController::OnBtnClick(int index) {
    Select(index);
    if (PageView* pager = pageView.Get())
        pager->PageTo(index);
}

}  // namespace Game
