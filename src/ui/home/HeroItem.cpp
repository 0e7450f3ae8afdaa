/*
 * Puts one hero's data on a card and reports clicks on it by hero id. Awake finds the card's marks
 * by child name and binds the pip row, so the template node from SetPipNode has to arrive before
 * it. Refresh then writes a role into whatever was found and skips a missing mark. The selection
 * is stored apart from the role data, so it can be set before the frame is known.
 */
#include "ui/home/HeroItem.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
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
    pips_.Bind(FindObject(root, kPipPath), pipNode_, {pipSpacing, 0.f}, true);
    // Applies a selection made before Awake, when there was no frame to show it on.
    if (select_)
        select_->SetActive(selected_);
    if (button_)
        click_ = button_->onClick.Connect([this] {
            // The id stays 0 until the first Refresh, so a click on a card without a hero tells
            // nobody.
            if (id_ != 0)
                OnItemClickEvent.Invoke(id_);
        });
}

void HeroItem::OnDestroy() {
    // The button's callback captures this, so its connection must not outlive the card.
    click_.Reset();
    OnItemClickEvent.Clear();
    pips_ = {};
}

std::string HeroItem::Sprite(const RoleInfo& role, bool avatar) {
    // An image without a sprite is a solid plate: a hero saved without its art names falls back to the
    // names the art follows.
    std::string name = avatar ? role.AvatarId : role.IconId;
    if (name.empty())
        name = (avatar ? "avatar_hero_" : "icon_hero_") + std::to_string(role.RoleId);
    return "Icon/" + name;
}

void HeroItem::Refresh(const RoleInfo& role) {
    id_ = role.RoleId;
    if (icon_)
        icon_->sprite = Sprite(role, useAvatar);
    if (lock_)
        lock_->SetActive(role.Lock);
    // The trial is for heroes not owned yet; an owned hero's leftover flag means nothing.
    if (trial_)
        trial_->SetActive(role.Lock && role.CurDayFreeOneTime);
    if (fight_)
        fight_->SetActive(role.Fighting && !role.Lock);
    // With CurLevel 3 and MaxLevel 5 the row has five pips: i runs from 0 to 4, and pips 0, 1 and
    // 2 pass i < 3 and are lit.
    const int lit = role.CurLevel();
    pips_.Show(role.MaxLevel);
    int i = 0;
    for (engine::SceneObject* pip : pips_.Shown())
        if (auto* image = pip->GetComponent<engine::Image>())
            image->sprite = i++ < lit ? kPipOn : kPipOff;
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

std::vector<engine::Image*> HeroItem::Pips() const {
    std::vector<engine::Image*> images;
    for (engine::SceneObject* pip : pips_.Shown())
        if (auto* image = pip->GetComponent<engine::Image>())
            images.push_back(image);
    return images;
}

// Counts by the sprite that Refresh wrote, so the answer is what the card shows, not the role's
// level now.
int HeroItem::LitPips() const {
    const std::vector<engine::Image*> pips = Pips();
    return static_cast<int>(
        std::count_if(pips.begin(), pips.end(), [](const engine::Image* p) { return p->sprite == kPipOn; }));
}

}  // namespace Game
