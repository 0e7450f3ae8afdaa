/*
 * Shows the heroes in a pool of items that grows to the largest roster asked for and is then
 * reused. The first shown_ entries of items_ are in use and the rest are hidden spares; Select and
 * Items look only at the first part. Init must come before ShowHeroes, because MakeItem needs the
 * grid found there. A click travels from the item through the relay set in MakeItem to
 * OnHeroClickEvent.
 */
#include "ui/home/SelectAutoHeroPanelView.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/ui/RectTransform.h"
#include "progression/records/RoleRecords.h"
#include "ui/framework/FindComponent.h"
#include "ui/home/HeroItem.h"
#include "ui/widgets/UIButton.h"

namespace Game {

void SelectAutoHeroPanelView::Init() {
    UIViewBase::Init();
    engine::SceneObject& root = GetObject();
    grid_ = FindObject(root, kGridPath);
    hint_ = FindObject(root, "Panel/Hint");
    hireText_ = FindObject(root, "Panel/HireText");
    chooseBtn_ = FindComponent<UIButton>(root, "Panel/ChooseBtn");
    hireBtn_ = FindComponent<UIButton>(root, "Panel/HireBtn");
    closeBtn_ = FindComponent<UIButton>(root, "Panel/CloseBtn");
}

// A pooled view keeps its items for the next use; only the panel's listeners go.
void SelectAutoHeroPanelView::Dispose() {
    OnHeroClickEvent.Clear();
    UIViewBase::Dispose();
}

HeroItem* SelectAutoHeroPanelView::MakeItem(size_t index) {
    if (!grid_)
        return nullptr;
    engine::SceneObject* made = engine::Instantiate(HeroItem::kPrefab, grid_);
    HeroItem* item = made ? made->GetComponent<HeroItem>() : nullptr;
    if (!item) {
        engine::Log::Error(GetObject().Name() + ": hero item " + std::to_string(index) + " was not made");
        // An instance without the hero component is removed, so no stray object stays in the grid.
        if (made)
            engine::SceneObject::Destroy(*made);
        return nullptr;
    }
    made->SetName("Hero" + std::to_string(index));
    // Subscribed once when the item is made; ShowHeroes reuses items without subscribing again, so
    // a click is told on once.
    itemClicks_.push_back(item->OnItemClickEvent.Subscribe([this](int id) { OnHeroClickEvent.Invoke(id); }));
    return item;
}

// Rows of `columns` centred on the grid, the last row centred on its own.
void SelectAutoHeroPanelView::Place(HeroItem& item, size_t index, size_t count) const {
    auto* rect = item.GetObject().GetComponent<engine::RectTransform>();
    if (!rect)
        return;
    // At least one column, so the divisions below never divide by zero.
    const size_t cols = static_cast<size_t>(std::max(1, columns));
    const size_t rows = (count + cols - 1) / cols;
    const size_t row = index / cols;
    // The subtraction cannot wrap, since row * cols is at most index and index is below count.
    const size_t inRow = std::min(cols, count - row * cols);
    // With 7 heroes, 5 columns and a step of 170, item 0 is at (-340, 85); item 6 is second in a
    // last row of 2 and lands at (85, -85).
    const float x = (static_cast<float>(index % cols) - static_cast<float>(inRow - 1) / 2.f) * spacing.x;
    const float y = (static_cast<float>(rows - 1) / 2.f - static_cast<float>(row)) * spacing.y;
    rect->anchoredPosition = {x, y};
}

void SelectAutoHeroPanelView::ShowHeroes(const std::vector<const RoleInfo*>& roles, bool hire) {
    while (items_.size() < roles.size()) {
        HeroItem* item = MakeItem(items_.size());
        // Without this exit a failed item would keep the loop running forever, as the pool does
        // not grow.
        if (!item)
            break;
        items_.push_back(item);
    }
    // If items could not be made, the heroes at the end are left out: 6 heroes with 4 items show
    // the first 4.
    shown_ = std::min(roles.size(), items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        HeroItem& item = *items_[i];
        const bool shown = i < shown_;
        item.GetObject().SetActive(shown);
        if (!shown)
            continue;
        // The entries of roles are dereferenced unchecked, so the caller must pass no null
        // pointers.
        item.Refresh(*roles[i]);
        item.SetSelected(false);
        Place(item, i, shown_);
    }
    if (chooseBtn_)
        chooseBtn_->GetObject().SetActive(!hire);
    if (hint_)
        hint_->SetActive(!hire);
    if (hireBtn_)
        hireBtn_->GetObject().SetActive(hire);
    if (hireText_)
        hireText_->SetActive(hire);
}

void SelectAutoHeroPanelView::Select(int id) {
    for (size_t i = 0; i < shown_; ++i)
        items_[i]->SetSelected(id != 0 && items_[i]->Id() == id);
}

std::vector<HeroItem*> SelectAutoHeroPanelView::Items() const {
    return {items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(shown_)};
}

}  // namespace Game
