#include "ui/home/HeroItem.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "progression/records/RoleRecords.h"
#include "ui/framework/FindComponent.h"
#include "ui/widgets/UIButton.h"

namespace Game {

void HeroItem::SetPipNode(const nlohmann::json& node) {
    pipNode_ = std::make_shared<const nlohmann::json>(node);
}

void HeroItem::Awake() {
    engine::SceneObject& root = GetObject();
    button_ = root.GetComponent<UIButton>();
    if (!button_)
        engine::Log::Error(root.Name() + ": a hero item without a button takes no click");
    icon_ = FindComponent<engine::Image>(root, "Icon");
    select_ = FindObject(root, "Select");
    lock_ = FindObject(root, "Lock");
    trial_ = FindObject(root, "Trial");
    fight_ = FindObject(root, "Fight");
    pipTemplate_ = FindComponent<engine::Image>(root, kPipPath);
    if (pipTemplate_)
        pipTemplate_->GetObject().SetActive(false);
    if (select_)
        select_->SetActive(selected_);
    if (button_)
        click_ = button_->onClick.Connect([this] {
            if (id_ != 0)
                OnItemClickEvent.Invoke(id_);
        });
}

void HeroItem::OnDestroy() {
    click_.Reset();
    OnItemClickEvent.Clear();
    pips_.clear();
}

void HeroItem::Refresh(const RoleInfo& role) {
    id_ = role.RoleId;
    if (icon_) {
        // An image without a sprite is a solid plate: a hero saved without its art names falls back
        // to the names the art follows.
        std::string name = useAvatar ? role.AvatarId : role.IconId;
        if (name.empty())
            name = (useAvatar ? "avatar_hero_" : "icon_hero_") + std::to_string(role.RoleId);
        icon_->sprite = "Icon/" + name;
    }
    if (lock_)
        lock_->SetActive(role.Lock);
    // The trial is for heroes not owned yet; an owned hero's leftover flag means nothing.
    if (trial_)
        trial_->SetActive(role.Lock && role.CurDayFreeOneTime);
    if (fight_)
        fight_->SetActive(role.Fighting && !role.Lock);
    ShowPips(std::max(0, role.MaxLevel), std::clamp(role.CurLevel(), 0, std::max(0, role.MaxLevel)));
}

void HeroItem::SetSelected(bool selected) {
    selected_ = selected;
    if (select_)
        select_->SetActive(selected);
}

void HeroItem::SetInteractable(bool interactable) {
    if (button_)
        button_->interactable = interactable;
}

engine::Image* HeroItem::MakePip() {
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

void HeroItem::ShowPips(int count, int lit) {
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
    const float first = -pipSpacing * static_cast<float>(shownPips_ - 1) / 2.f;
    for (int i = 0; i < static_cast<int>(pips_.size()); ++i) {
        engine::Image* pip = pips_[static_cast<size_t>(i)];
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

std::vector<engine::Image*> HeroItem::Pips() const {
    return {pips_.begin(), pips_.begin() + shownPips_};
}

int HeroItem::LitPips() const {
    return static_cast<int>(std::count_if(pips_.begin(), pips_.begin() + shownPips_,
                                          [](const engine::Image* p) { return p->sprite == kPipOn; }));
}

}  // namespace Game
