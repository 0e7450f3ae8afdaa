/*
 * Draws the hero roster and the details of one hero, and passes item clicks on as hero ids.
 * SetStarNode has to run before Awake, which finds the child nodes and binds the star row.
 * RefreshRoster then creates or reuses roster items, while ShowRole fills the detail area and
 * moves the selection frame. shownId_ links successive ShowRole calls, so that a redraw of the
 * same hero does not replay the turn. OnDestroy stops the tweens and lets go of the handles and
 * item pointers.
 */
#include "ui/home/RoleChoicesPanelView.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "progression/records/RoleRecords.h"
#include "ui/framework/FindComponent.h"
#include "ui/home/HeroItem.h"
#include "ui/motion/RotateIn.h"
#include "ui/widgets/UIButton.h"

namespace Game {

namespace {

void SetText(engine::Text* text, const std::string& value) {
    if (text)
        text->text = value;
}

void SetActive(engine::SceneObject* o, bool active) {
    if (o)
        o->SetActive(active);
}

void SetActive(UIButton* b, bool active) {
    if (b)
        b->GetObject().SetActive(active);
}

// A missing node gives null, which PlayRotateIn takes as nothing to turn.
engine::Transform* FindTransform(engine::SceneObject& root, const char* path) {
    engine::SceneObject* o = FindObject(root, path);
    return o ? &o->GetTransform() : nullptr;
}

}  // namespace

// The node is copied, so the caller's document need not outlive this call. Awake hands the pointer
// held at that moment to stars_; setting another node later does not reach a row already bound.
void RoleChoicesPanelView::SetStarNode(const nlohmann::json& node) {
    starNode_ = std::make_shared<const nlohmann::json>(node);
}

// Looks every part up by its path once. The code that writes to these pointers tests them first,
// so a layout lacking a part leaves that part blank and the rest still works.
void RoleChoicesPanelView::Awake() {
    engine::SceneObject& root = GetObject();
    template_ = FindObject(root, kTemplatePath);
    if (template_)
        template_->SetActive(false);
    info_ = FindTransform(root, "Detail/Info");
    weapon_ = FindTransform(root, "Detail/Weapon");
    figure_ = FindComponent<engine::SkeletonGraphic>(root, "Detail/Info/Figure");
    name_ = FindComponent<engine::Text>(root, "Detail/Info/Name");
    des_ = FindComponent<engine::Text>(root, "Detail/Info/Des");
    passive_ = FindComponent<engine::Text>(root, "Detail/Info/Passive");
    fightingMark_ = FindObject(root, "Detail/Info/Fighting");
    weaponIcon_ = FindComponent<engine::Image>(root, "Detail/Weapon/Icon");
    weaponName_ = FindComponent<engine::Text>(root, "Detail/Weapon/Name");
    weaponDes_ = FindComponent<engine::Text>(root, "Detail/Weapon/Des");
    unlockBtn_ = FindComponent<UIButton>(root, "Detail/UnlockBtn");
    unlockPrice_ = FindComponent<engine::Text>(root, "Detail/UnlockBtn/Price/Num");
    trialBtn_ = FindComponent<UIButton>(root, "Detail/TrialBtn");
    levelUpBtn_ = FindComponent<UIButton>(root, "Detail/LevelUpBtn");
    levelUpFragment_ = FindObject(root, "Detail/LevelUpBtn/Fragment");
    levelUpFragmentNum_ = FindComponent<engine::Text>(root, "Detail/LevelUpBtn/Fragment/Num");
    fightBtn_ = FindComponent<UIButton>(root, "Detail/FightBtn");
    stars_.Bind(FindObject(root, kStarPath), starNode_, {starSpacing, 0.f}, true);
}

// The turns are stopped first, as they act on info_ and weapon_. Assigning an empty NodeRow to
// stars_ forgets the star copies without destroying them; the objects belong to the scene.
void RoleChoicesPanelView::OnDestroy() {
    infoTurn_.Kill();
    weaponTurn_.Kill();
    for (EventHandle& h : itemClicks_)
        h.Release();
    itemClicks_.clear();
    items_.clear();
    stars_ = {};
    OnHeroItemClickEvent.Clear();
}

// Makes roster item `index` beside the template and places it on the grid. Returns null when there
// is no template, or, with a logged error, when the prefab or its HeroItem is missing.
HeroItem* RoleChoicesPanelView::MakeItem(size_t index) {
    if (!template_)
        return nullptr;
    engine::SceneObject* made = engine::Instantiate(HeroItem::kPrefab, template_->Parent());
    HeroItem* item = made ? made->GetComponent<HeroItem>() : nullptr;
    if (!item) {
        engine::Log::Error(GetObject().Name() + ": hero item " + std::to_string(index) + " was not made (" +
                           (made ? "no HeroItem" : "no prefab") + ")");
        // An object without a HeroItem would otherwise stay in the roster with nothing tracking
        // it.
        if (made)
            engine::SceneObject::Destroy(*made);
        return nullptr;
    }
    made->SetName("HeroItem" + std::to_string(index));
    // Index 6 gives column 2 and row 1, so the item stands 268 right of the template and 155 below
    // it.
    const auto col = static_cast<float>(static_cast<int>(index) % kColumns);
    const auto row = static_cast<float>(static_cast<int>(index) / kColumns);
    auto* tmplRect = template_->GetComponent<engine::RectTransform>();
    if (auto* rect = made->GetComponent<engine::RectTransform>(); rect && tmplRect) {
        rect->anchorMin = tmplRect->anchorMin;
        rect->anchorMax = tmplRect->anchorMax;
        rect->anchoredPosition = {tmplRect->anchoredPosition.x + kColumnStep * col,
                                  tmplRect->anchoredPosition.y - kRowStep * row};
    }
    // The callback captures this, so its handle is kept in itemClicks_ until OnDestroy releases
    // it.
    itemClicks_.push_back(
        item->OnItemClickEvent.Subscribe([this](int id) { OnHeroItemClickEvent.Invoke(id); }));
    return item;
}

// Items are pooled: a longer roster adds the missing ones, a shorter one hides the tail for later
// use. If MakeItem fails the heroes past that point have no item, and the next refresh tries again
// because items_ is still short.
void RoleChoicesPanelView::RefreshRoster(const std::vector<RoleInfo>& roles, int selectedId) {
    while (items_.size() < roles.size()) {
        HeroItem* item = MakeItem(items_.size());
        if (!item)
            break;
        items_.push_back(item);
    }
    for (size_t i = 0; i < items_.size(); ++i) {
        const bool shown = i < roles.size();
        items_[i]->GetObject().SetActive(shown);
        if (!shown)
            continue;
        items_[i]->Refresh(roles[i]);
        items_[i]->SetSelected(roles[i].RoleId == selectedId);
    }
}

void RoleChoicesPanelView::ShowRole(const RoleInfo& role, const RoleShowInfo& show) {
    // Compared before shownId_ is overwritten. The id starts at 0, so the first hero with a
    // nonzero id counts as another one and turns in.
    const bool another = role.RoleId != shownId_;
    shownId_ = role.RoleId;
    SetText(name_, show.name);
    SetText(des_, show.description);
    SetText(passive_, show.passive);
    SetText(weaponName_, show.weaponName);
    SetText(weaponDes_, show.weaponDescription);
    if (weaponIcon_)
        weaponIcon_->sprite = show.weaponIcon;
    // The animation is set up again only for a different rig, so refreshing the same hero leaves
    // the figure's idle loop running.
    if (figure_ && figure_->rigName != show.rig) {
        figure_->rigName = show.rig;
        figure_->animationName = "Idle";
        figure_->loop = true;
        figure_->Valid();
    }
    ShowStars(role.MaxLevel, role.CurLevel());
    ShowButtons(role);
    // Moves the frame without a full roster refresh. Hidden spares are passed over, since they may
    // still carry the id of an earlier list.
    for (HeroItem* item : items_)
        if (item->GetObject().ActiveSelf())
            item->SetSelected(item->Id() == role.RoleId);
    if (another)
        PlayRotateIn();
}

// A locked hero gets the unlock button, plus the trial button while today's free trial is left. An
// unlocked one gets the level-up button and either the fight button or, if already fighting, the
// mark in its place.
void RoleChoicesPanelView::ShowButtons(const RoleInfo& role) {
    const bool locked = role.Lock;
    SetActive(unlockBtn_, locked);
    SetActive(trialBtn_, locked && role.CurDayFreeOneTime);
    SetActive(levelUpBtn_, !locked);
    SetActive(fightBtn_, !locked && !role.Fighting);
    SetActive(fightingMark_, !locked && role.Fighting);
    const std::string price = std::to_string(role.LockCost);
    SetText(unlockPrice_, price);
    SetText(levelUpFragmentNum_, price);
    SetActive(levelUpFragment_, locked);
}

// With count 5 and lit 3 the first three stars get the lit sprite and the last two the empty one.
// Sprites are set on every call because the copies are reused between heroes.
void RoleChoicesPanelView::ShowStars(int count, int lit) {
    stars_.Show(count);
    int i = 0;
    for (engine::SceneObject* star : stars_.Shown())
        if (auto* image = star->GetComponent<engine::Image>())
            image->sprite = i++ < lit ? kStarOn : kStarOff;
}

// Counts from the sprites on screen rather than from the role, so it reports what was really
// drawn.
int RoleChoicesPanelView::LitStars() const {
    int lit = 0;
    for (engine::SceneObject* star : stars_.Shown())
        if (auto* image = star->GetComponent<engine::Image>())
            lit += image->sprite == kStarOn;
    return lit;
}

// Turns both cards together; either may be absent. Turning reports true while one of the two
// tweens is active.
void RoleChoicesPanelView::PlayRotateIn() {
    // A quick second click: the first turn jumps to its end before the next one starts.
    infoTurn_.Kill(true);
    weaponTurn_.Kill(true);
    if (info_)
        infoTurn_ = RotateIn(*info_, kRotateInSeconds, kRotateInFrom);
    if (weapon_)
        weaponTurn_ = RotateIn(*weapon_, kRotateInSeconds, kRotateInFrom);
}

}  // namespace Game
