/*
 * Draws one talent's icon, frame, lock and level pips, and passes on a click as the id last given
 * to Refresh. The pips are instantiated from a saved JSON node, not cloned from the live template
 * pip, so SetPipNode has to run before a Refresh can show any. They are pooled: pips_ grows as
 * needed until OnDestroy, and shownPips_ tells how many at its front are in use.
 */
#include "ui/home/TalentItem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "progression/records/TalentRecords.h"
#include "ui/framework/FindComponent.h"
#include "ui/widgets/UIButton.h"

namespace Game {

void TalentItem::SetPipNode(const nlohmann::json& node) {
    // Keeps a copy of its own, so the item does not depend on how long the document being read
    // lives.
    pipNode_ = std::make_shared<const nlohmann::json>(node);
}

void TalentItem::Awake() {
    engine::SceneObject& root = GetObject();
    button_ = root.GetComponent<UIButton>();
    if (!button_)
        engine::Log::Error(root.Name() + ": a talent item without a button takes no click");
    icon_ = FindComponent<engine::Image>(root, "Icon");
    select_ = root.FindChild("Select");
    lock_ = root.FindChild("Lock");
    if (!select_ || !lock_)
        engine::Log::Error(root.Name() + ": missing Select or Lock");
    pipTemplate_ = FindComponent<engine::Image>(root, kPipPath);
    // The template pip stays hidden; it gives the copies their parent and the place the row is
    // centred on.
    if (pipTemplate_)
        pipTemplate_->GetObject().SetActive(false);
    // id_ is read at the moment of the click, so an item reused for another talent reports the one
    // it shows now.
    if (button_)
        click_ = button_->onClick.Connect([this] { OnItemClickEvent.Invoke(id_); });
}

void TalentItem::OnDestroy() {
    click_.Reset();
    OnItemClickEvent.Clear();
    pips_.clear();
}

// With MaxLevel 4 and CurLevel 1 this asks for 5 pips with 2 lit; a CurLevel of -1 lights none.
void TalentItem::Refresh(const TalentItemInfo& info) {
    id_ = info.Id;
    if (icon_)
        icon_->sprite = info.Icon.empty() ? std::string() : "Icon/" + info.Icon;
    if (select_)
        select_->SetActive(info.Selected);
    if (lock_)
        lock_->SetActive(info.IsLock);
    // Level indexes run 0..MaxLevel, so the pip of index i is lit once CurLevel reaches i.
    ShowPips(std::max(0, info.MaxLevel + 1), std::clamp(info.CurLevel() + 1, 0, info.MaxLevel + 1));
}

// Wraps the saved node as a document with a single root and instantiates it beside the template
// pip. Null when the template or node is absent, or when the result carries no Image.
engine::Image* TalentItem::MakePip() {
    if (!pipTemplate_ || !pipNode_)
        return nullptr;
    engine::SceneObject* parent = pipTemplate_->GetObject().Parent();
    const nlohmann::json doc{{"name", "Pip"}, {"root", *pipNode_}};
    engine::SceneObject* made = engine::Instantiate(doc, "Pip", parent);
    engine::Image* pip = made ? made->GetComponent<engine::Image>() : nullptr;
    if (!pip)
        engine::Log::Error(GetObject().Name() + ": a level pip was not made");
    return pip;
}

void TalentItem::ShowPips(int count, int lit) {
    // Makes just the pips still lacking. A failure ends the loop, the row is then shorter, and the
    // next Refresh tries again.
    while (static_cast<int>(pips_.size()) < count) {
        engine::Image* pip = MakePip();
        if (!pip)
            break;
        pip->GetObject().SetName("Pip" + std::to_string(pips_.size()));
        pips_.push_back(pip);
    }
    shownPips_ = std::min(count, static_cast<int>(pips_.size()));
    // The row is centred on the template pip's place.
    auto* tmplRect = pipTemplate_ ? pipTemplate_->GetObject().GetComponent<engine::RectTransform>() : nullptr;
    // Half the row's width to the left: 5 pips at a spacing of 26 run from -52 to +52 around the
    // template's x.
    const float first = -pipSpacing * static_cast<float>(shownPips_ - 1) / 2.f;
    for (int i = 0; i < static_cast<int>(pips_.size()); ++i) {
        engine::Image* pip = pips_[i];
        const bool shown = i < shownPips_;
        pip->GetObject().SetActive(shown);
        if (!shown)
            continue;
        pip->sprite = i < lit ? kPipOn : kPipOff;
        if (auto* rect = pip->GetObject().GetComponent<engine::RectTransform>(); rect && tmplRect)
            rect->anchoredPosition = {
                tmplRect->anchoredPosition.x + first + pipSpacing * static_cast<float>(i),
                tmplRect->anchoredPosition.y};
    }
}

std::vector<engine::Image*> TalentItem::Pips() const {
    return {pips_.begin(), pips_.begin() + shownPips_};
}

int TalentItem::LitPips() const {
    // Reads the sprites back, so the count tells what is drawn; hidden spares, which may still
    // carry the lit sprite, are left out.
    return static_cast<int>(std::count_if(pips_.begin(), pips_.begin() + shownPips_,
                                          [](const engine::Image* p) { return p->sprite == kPipOn; }));
}

}  // namespace Game
