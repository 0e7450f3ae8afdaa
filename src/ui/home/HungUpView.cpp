/*
 * Draws the expedition section from values pushed in by its owner and passes slot clicks out as an
 * event. Awake turns the slot objects into Slot records, which RefreshAutoRole fills by position,
 * so Awake must run first. Reward lines are made on demand, then kept and hidden when not needed.
 * RefreshState chooses which controls show, and in state 1 Update moves the flip-book on.
 */
#include "ui/home/HungUpView.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/Tools.h"
#include "engine/Engine.h"
#include "engine/anim/SpriteAnimator.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/home/HeroItem.h"
#include "ui/widgets/UIButton.h"

namespace Game {
namespace {

// Null when the child or its component is missing; callers treat such a part as optional.
template <class T>
T* ChildComponent(engine::SceneObject& root, const char* name) {
    engine::Transform* t = root.GetTransform().Find(name);
    return t ? t->GetObject().GetComponent<T>() : nullptr;
}

}  // namespace

void HungUpView::SetRewardNode(const nlohmann::json& node) {
    rewardNode_ = std::make_shared<const nlohmann::json>(node);
}

void HungUpView::Awake() {
    autoRoleItems.clear();
    Btn2HeroItems.clear();
    clicks_.clear();
    for (engine::SceneObject* slotObject : autoRoleSlots) {
        if (!slotObject)
            continue;
        Slot slot;
        slot.root = slotObject;
        slot.button = slotObject->GetComponent<UIButton>();
        slot.back = slotObject->GetComponent<engine::Image>();
        slot.icon = ChildComponent<engine::Image>(*slotObject, "Icon");
        if (!slot.button)
            engine::Log::Error("HungUpView: hero slot " + slotObject->Name() + " has no button");
        // The hero item must be made before the push_back, which stores a copy of the slot.
        MakeHeroItem(slot);
        autoRoleItems.push_back(slot);
        if (UIButton* b = slot.button) {
            Btn2HeroItems[b] = autoRoleItems.size() - 1;
            clicks_.push_back(b->onClick.Connect([this, b] { OnAutoRoleBtnClickEvent.Invoke(b); }));
        }
    }
    // The template only lends its position to the lines, so it is hidden itself.
    if (rewardTemplate_ = rewardList ? rewardList->FindChild(kRewardTemplate) : nullptr; rewardTemplate_)
        rewardTemplate_->SetActive(false);
}

void HungUpView::MakeHeroItem(Slot& slot) {
    if (heroItem.empty())
        return;
    engine::SceneObject* made = engine::Instantiate(heroItem, slot.root);
    slot.hero = made ? made->GetComponent<HeroItem>() : nullptr;
    if (!slot.hero) {
        engine::Log::Error("HungUpView: the hero item " + heroItem + " was not made in " + slot.root->Name() +
                           "; the slot shows its icon");
        // An object made without a HeroItem would stay in the slot unused, so it is removed.
        if (made)
            engine::SceneObject::Destroy(*made);
        return;
    }
    // Stays hidden until RefreshAutoRole has a hero for this slot.
    made->SetActive(false);
    // The slot's own button takes the click; the item only shows.
    slot.hero->SetInteractable(false);
}

void HungUpView::OnDestroy() {
    clicks_.clear();
    OnAutoRoleBtnClickEvent.Clear();
}

void HungUpView::Update() {
    if (state_ != 1 || !runImage || runFrames.empty() || runFrameRate <= 0.f)
        return;
    // Unscaled time keeps the march at its own pace whatever the game's time scale.
    runTime_ += engine::Engine::Get().UnscaledDeltaTime();
    const float length = static_cast<float>(runFrames.size()) / runFrameRate;
    // fmod keeps the remainder, so a long frame does not shift the rhythm: 8 frames at 6 per
    // second last 1.33 s, so 1.6 s becomes 0.27 s, which is frame 1.
    if (runTime_ >= length)
        runTime_ = std::fmod(runTime_, length);
    ShowRunFrame();
}

void HungUpView::ShowRunFrame() {
    if (!runImage || runFrames.empty())
        return;
    // Rounding near the wrap can bring the product up to the frame count, so the index is capped
    // at the last frame; the lower bound keeps a negative value out of the cast to size_t.
    const auto i =
        std::min(static_cast<size_t>(std::max(0.f, runTime_ * runFrameRate)), runFrames.size() - 1);
    runImage->sprite = runFrames[i];
}

void HungUpView::FillReward(engine::SceneObject& item, const RewardInfo& info) {
    if (auto* icon = ChildComponent<engine::Image>(item, "ItemIcon"))
        icon->sprite = info.IconId.empty() ? std::string() : "Icon/" + info.IconId;
    if (auto* num = ChildComponent<engine::Text>(item, "ItemNum"))
        num->text = std::to_string(info.Num);
    if (auto* des = ChildComponent<engine::Text>(item, "ItemDes"); des && textOf)
        des->text = textOf(info.DesId);
}

engine::SceneObject* HungUpView::MakeRewardLine(size_t index) {
    engine::SceneObject* parent = rewardList ? rewardList : &GetObject();
    engine::SceneObject* made = nullptr;
    if (rewardNode_) {
        const nlohmann::json doc{{"name", kRewardTemplate}, {"root", *rewardNode_}};
        made = engine::Instantiate(doc, kRewardTemplate, parent);
    } else {
        made = engine::Instantiate(rewardItem, parent);
    }
    if (!made)
        return nullptr;  // logged by the builder; the list shows what it has
    made->SetName(std::string(kRewardTemplate) + std::to_string(index));
    auto* rect = made->GetComponent<engine::RectTransform>();
    // Lines run downwards from the template: with its y at -20 and a spacing of 40, index 2 lands
    // at -20 - 80 = -100.
    auto* tmplRect = rewardTemplate_ ? rewardTemplate_->GetComponent<engine::RectTransform>() : nullptr;
    if (rect && tmplRect)
        rect->anchoredPosition = {tmplRect->anchoredPosition.x,
                                  tmplRect->anchoredPosition.y - rewardSpacing * static_cast<float>(index)};
    return made;
}

void HungUpView::RefreshReward(const std::vector<RewardInfo>& rewardInfos) {
    shownRewards_ = rewardInfos;
    for (size_t i = 0; i < rewardInfos.size(); ++i) {
        if (i >= rewardItems.size()) {
            engine::SceneObject* made = MakeRewardLine(i);
            // Nothing null enters rewardItems; the remaining rewards stay undrawn until a later
            // refresh manages to make their lines.
            if (!made)
                break;
            rewardItems.push_back(made);
        }
        engine::SceneObject& item = *rewardItems[i];
        item.SetActive(true);
        item.GetTransform().localScale = {1.f, 1.f, 1.f};
        FillReward(item, rewardInfos[i]);
    }
    for (size_t i = std::min(rewardInfos.size(), rewardItems.size()); i < rewardItems.size(); ++i)
        rewardItems[i]->SetActive(false);
}

void HungUpView::RefreshTexts() {
    // Both bounds matter: a line that could not be made leaves fewer items than rewards, and
    // hidden spares leave more.
    for (size_t i = 0; i < shownRewards_.size() && i < rewardItems.size(); ++i)
        FillReward(*rewardItems[i], shownRewards_[i]);
}

void HungUpView::RefreshAutoTime(int time) {
    if (autoTime)
        autoTime->text = Tools::GetTimeHour(std::max(0, time));
}

void HungUpView::RefreshAutoRole(const std::vector<HungUpRole>& autoInfos) {
    for (size_t i = 0; i < autoRoleItems.size(); ++i) {
        Slot& slot = autoRoleItems[i];
        // Heroes fill the slots from the front; those beyond the last slot are not shown.
        const HungUpRole* role = i < autoInfos.size() ? &autoInfos[i] : nullptr;
        slot.roleId = role ? role->RoleId : 0;
        // A hero item shows the hero when there is one; the plain icon is the fallback.
        const bool asItem = role && slot.hero && role->info;
        if (slot.hero) {
            slot.hero->GetObject().SetActive(asItem);
            if (asItem)
                slot.hero->Refresh(*role->info);
        }
        if (slot.icon) {
            slot.icon->GetObject().SetActive(role && !asItem);
            if (role)
                slot.icon->sprite = "Icon/" + role->IconId;
        }
        if (slot.back)
            slot.back->SetEnabled(!role);
        // Only an empty slot takes a click: it opens the hero choice.
        if (slot.button)
            slot.button->interactable = !role;
    }
}

void HungUpView::RefreshState(int state) {
    if (state < 0 || state > 2) {
        engine::Log::Error("HungUpView: unknown hang-up state " + std::to_string(state));
        return;
    }
    // Only entering state 1 restarts the march. The page sends the state again on each redraw, and
    // without the check against state_, which still holds the old value here, the flip-book would
    // jump back to frame 0.
    if (state == 1 && state_ != 1) {
        runTime_ = 0.f;
        ShowRunFrame();
    }
    state_ = state;
    if (StartBattleBtn)
        StartBattleBtn->GetObject().SetActive(state == 0);
    if (Fighting)
        Fighting->SetActive(state == 1);
    if (Finished)
        Finished->SetActive(state == 2);
    if (IdleHint)
        IdleHint->SetActive(state == 0);
    if (TakeRewardBtn)
        TakeRewardBtn->GetObject().SetActive(state == 2);
    if (autoRoleAnimator)
        autoRoleAnimator->SetEnabled(state == 1);
}

}  // namespace Game
