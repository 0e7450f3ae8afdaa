/*
 * Shows the talents as a grid of items with a detail area for the selected one. Refresh first
 * makes the items still lacking, then fills or hides each, then hands the selected entry to the
 * detail. Items are instantiated from the JSON node saved by SetItemNode, which must come before a
 * Refresh can show talents, and stay in items_ for reuse. A click travels from the item, through a
 * subscription held in itemClicks_, to the panel's own event.
 */
#include "ui/home/TalentPanelView.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/ui/RectTransform.h"
#include "progression/records/TalentRecords.h"
#include "ui/framework/FindComponent.h"
#include "ui/home/TalentInfo.h"
#include "ui/home/TalentItem.h"
#include "ui/widgets/UIButton.h"

namespace Game {

void TalentPanelView::SetItemNode(const nlohmann::json& node) {
    itemNode_ = std::make_shared<const nlohmann::json>(node);
}

void TalentPanelView::Awake() {
    engine::SceneObject& root = GetObject();
    template_ = FindComponent<TalentItem>(root, kItemPath);
    // The template item is kept hidden; it supplies the name, parent and starting position of the
    // copies.
    if (template_)
        template_->GetObject().SetActive(false);
    info_ = FindComponent<TalentInfo>(root, "Detail");
    levelUpBtn_ = FindComponent<UIButton>(root, "Detail/LevelUpBtn");
    resetBtn_ = FindComponent<UIButton>(root, "Detail/ResetBtn");
    normalLabel_ = root.FindChild("Detail/LevelUpBtn/Label");
    adBadge_ = root.FindChild("Detail/LevelUpBtn/AdBadge");
    if (!normalLabel_ || !adBadge_)
        engine::Log::Error(root.Name() + ": missing Detail/LevelUpBtn/Label or AdBadge");
    ShowAdBadge(false);
}

void TalentPanelView::OnDestroy() {
    // These subscriptions capture this panel, so they are ended here and not left to the items.
    for (EventHandle& h : itemClicks_)
        h.Release();
    itemClicks_.clear();
    items_.clear();
    OnTalentItemClickEvent.Clear();
}

// Makes the item for one list position and places it relative to the template. With 5 columns and
// a spacing of 180 by 210, index 7 falls in column 2, row 1: 360 to the right and 210 down, which
// is a smaller y.
TalentItem* TalentPanelView::MakeItem(size_t index) {
    if (!template_ || !itemNode_) {
        engine::Log::Error(GetObject().Name() +
                           ": the talent item template cannot be copied; no talents shown");
        return nullptr;
    }
    engine::SceneObject& tmpl = template_->GetObject();
    const nlohmann::json doc{{"name", tmpl.Name()}, {"root", *itemNode_}};
    engine::SceneObject* made = engine::Instantiate(doc, tmpl.Name(), tmpl.Parent());
    TalentItem* item = made ? made->GetComponent<TalentItem>() : nullptr;
    if (!item) {
        engine::Log::Error(GetObject().Name() + ": talent item " + std::to_string(index) + " was not made");
        return nullptr;
    }
    made->SetName(tmpl.Name() + std::to_string(index));
    made->SetActive(true);
    // columns is a public setting, so a value below 1 counts as 1 here to keep the division
    // defined.
    const int cols = columns > 0 ? columns : 1;
    const auto col = static_cast<float>(static_cast<int>(index) % cols);
    const auto row = static_cast<float>(static_cast<int>(index) / cols);
    auto* tmplRect = tmpl.GetComponent<engine::RectTransform>();
    if (auto* rect = made->GetComponent<engine::RectTransform>(); rect && tmplRect)
        rect->anchoredPosition = {tmplRect->anchoredPosition.x + spacing.x * col,
                                  tmplRect->anchoredPosition.y - spacing.y * row};
    // One subscription per item is enough for its whole life, because a reused item sends its
    // current id.
    itemClicks_.push_back(
        item->OnItemClickEvent.Subscribe([this](int id) { OnTalentItemClickEvent.Invoke(id); }));
    return item;
}

void TalentPanelView::Refresh(const TalentData& data) {
    const std::vector<TalentItemInfo>& infos = data.TalentItemInfos;
    // A failed item ends the loop, leaving the entries from there on without one; the next Refresh
    // tries again.
    while (items_.size() < infos.size()) {
        TalentItem* item = MakeItem(items_.size());
        if (!item)
            break;
        items_.push_back(item);
    }
    for (size_t i = 0; i < items_.size(); ++i) {
        const bool shown = i < infos.size();
        items_[i]->GetObject().SetActive(shown);
        if (shown)
            items_[i]->Refresh(infos[i]);
    }
    if (!info_)
        return;
    // The first selected entry fills the detail. With none selected, the detail keeps what it
    // showed before.
    for (const TalentItemInfo& info : infos)
        if (info.Selected) {
            info_->Refresh(info);
            break;
        }
}

void TalentPanelView::ShowAdBadge(bool show) {
    if (normalLabel_)
        normalLabel_->SetActive(!show);
    if (adBadge_)
        adBadge_->SetActive(show);
}

}  // namespace Game
