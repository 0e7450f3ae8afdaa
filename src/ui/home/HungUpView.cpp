#include "ui/home/HungUpView.h"

#include <algorithm>

#include "core/Tools.h"
#include "engine/anim/SpriteAnimator.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/widgets/UIButton.h"

namespace Game {
namespace {

template <class T>
T* ChildComponent(engine::SceneObject& root, const char* name) {
    engine::Transform* t = root.GetTransform().Find(name);
    return t ? t->GetObject().GetComponent<T>() : nullptr;
}

}  // namespace

void HungUpView::Awake() {
    autoRoleItems.clear();
    Btn2HeroItems.clear();
    clicks_.clear();
    for (engine::SceneObject* slot : autoRoleSlots) {
        if (!slot)
            continue;
        HeroItem item;
        item.root = slot;
        item.button = slot->GetComponent<UIButton>();
        item.icon = ChildComponent<engine::Image>(*slot, "Icon");
        if (!item.button)
            engine::Log::Error("HungUpView: hero slot " + slot->Name() + " has no button");
        autoRoleItems.push_back(item);
        if (UIButton* b = item.button) {
            Btn2HeroItems[b] = autoRoleItems.size() - 1;
            clicks_.push_back(b->onClick.Connect([this, b] { OnAutoRoleBtnClickEvent.Invoke(b); }));
        }
    }
}

void HungUpView::OnDestroy() {
    clicks_.clear();
    OnAutoRoleBtnClickEvent.Clear();
}

void HungUpView::FillReward(engine::SceneObject& item, const RewardInfo& info) {
    if (auto* icon = ChildComponent<engine::Image>(item, "ItemIcon"))
        icon->sprite = "Icon/" + info.IconId;
    if (auto* num = ChildComponent<engine::Text>(item, "ItemNum"))
        num->text = std::to_string(info.Num);
    if (auto* des = ChildComponent<engine::Text>(item, "ItemDes"); des && textOf)
        des->text = textOf(info.DesId);
}

void HungUpView::RefreshReward(const std::vector<RewardInfo>& rewardInfos) {
    for (size_t i = 0; i < rewardInfos.size(); ++i) {
        if (i >= rewardItems.size()) {
            engine::SceneObject* made =
                engine::Instantiate(rewardItem, rewardList ? rewardList : &GetObject());
            if (!made)
                break;  // logged by the builder; the list shows what it has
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

void HungUpView::RefreshAutoTime(int time) {
    if (autoTime)
        autoTime->text = Tools::GetTimeHour(time);
}

void HungUpView::RefreshAutoRole(const std::vector<HungUpRole>& autoInfos) {
    for (size_t i = 0; i < autoRoleItems.size(); ++i) {
        HeroItem& item = autoRoleItems[i];
        const bool filled = i < autoInfos.size();
        item.roleId = filled ? autoInfos[i].RoleId : 0;
        if (item.icon) {
            item.icon->GetObject().SetActive(filled);
            if (filled)
                item.icon->sprite = "Icon/" + autoInfos[i].IconId;
        }
        // Only an empty slot takes a click: it opens the hero choice.
        if (item.button)
            item.button->interactable = !filled;
    }
}

void HungUpView::RefreshState(int state) {
    if (state < 0 || state > 2) {
        engine::Log::Error("HungUpView: unknown hang-up state " + std::to_string(state));
        return;
    }
    if (StartBattleBtn)
        StartBattleBtn->GetObject().SetActive(state == 0);
    if (Fighting)
        Fighting->SetActive(state == 1);
    if (TakeRewardBtn)
        TakeRewardBtn->GetObject().SetActive(state == 2);
    if (autoRoleAnimator)
        autoRoleAnimator->SetEnabled(state == 1);
}

}  // namespace Game
