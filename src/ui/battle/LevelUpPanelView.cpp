/*
 * Builds the level-up offers from a single template item and relays their clicks. SetItemNode has
 * to come before the first Init, because Init calls MakeItems, which copies the stored node.
 * skillItems, levelTexts_ and iconBadges_ share one index, and Refresh walks them together to fill
 * or hide each offer. A click goes from an item through itemClicks_ to OnItemClick and out by
 * OnItemClickEvent. Dispose drops the subscriptions but keeps the items, so a later Init only has
 * to subscribe again.
 */
#include "ui/battle/LevelUpPanelView.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "skills/display/SkillItem.h"
#include "ui/framework/FindComponent.h"
#include "ui/widgets/UIButton.h"

namespace Game {

void LevelUpPanelView::SetItemNode(const nlohmann::json& node) {
    itemNode_ = std::make_shared<const nlohmann::json>(node);
}

void LevelUpPanelView::Init() {
    showPassitiveSkill = true;
    SkillContentView::Init();
    engine::SceneObject& root = GetObject();
    reSelectBtn_ = FindComponent<UIButton>(root, "Panel/ReSelectBtn");
    takeAllBtn_ = FindComponent<UIButton>(root, "Panel/TakeAllBtn");
    // A pooled view keeps its items from its first use.
    if (skillItems.empty())
        MakeItems();
    itemClicks_.clear();
    for (SkillItem* item : skillItems)
        itemClicks_.push_back(item->OnItemClickEvent.Subscribe([this](int id) { OnItemClick(id); }));
}

void LevelUpPanelView::MakeItems() {
    skillItem = FindComponent<SkillItem>(GetObject(), kItemPath);
    if (!skillItem)
        return;
    engine::SceneObject& tmpl = skillItem->GetObject();
    engine::SceneObject* parent = tmpl.Parent();
    // The copies are made as siblings of the template, hence the need for a parent. skillItems
    // stays empty here, so the next Init tries again.
    if (!itemNode_ || !parent) {
        engine::Log::Error(GetObject().Name() + ": the offer template cannot be copied; no offers shown");
        return;
    }
    auto* tmplRect = tmpl.GetComponent<engine::RectTransform>();
    const nlohmann::json doc{{"name", tmpl.Name()}, {"root", *itemNode_}};
    for (int i = 0; i < max; ++i) {
        engine::SceneObject* made = engine::Instantiate(doc, tmpl.Name(), parent);
        SkillItem* item = made ? made->GetComponent<SkillItem>() : nullptr;
        // A failed copy adds to none of the three lists, so their indexes stay aligned. Its place
        // in the stack stays free: if copy 1 fails, index 1 holds the copy at the third place.
        if (!item) {
            engine::Log::Error(GetObject().Name() + ": offer " + std::to_string(i) + " was not made");
            continue;
        }
        made->SetName(tmpl.Name() + std::to_string(i));
        made->SetActive(true);
        // Offsets are 0, -165 and -330 for the three copies, measured from the template.
        const float dy = skillItemPosYoffset * static_cast<float>(i);
        if (auto* rect = made->GetComponent<engine::RectTransform>(); rect && tmplRect)
            rect->anchoredPosition = {tmplRect->anchoredPosition.x, tmplRect->anchoredPosition.y + dy};
        else
            made->GetTransform().localPosition = {tmpl.GetTransform().localPosition.x,
                                                  tmpl.GetTransform().localPosition.y + dy,
                                                  tmpl.GetTransform().localPosition.z};
        skillItems.push_back(item);
        engine::Transform* level = made->GetTransform().Find("skillLevelText");
        // Null entries are stored too, so that index i means the same item in all three lists.
        levelTexts_.push_back(level ? level->GetObject().GetComponent<engine::Text>() : nullptr);
        engine::Transform* badge = made->GetTransform().Find("skillIconPrefab/levelImg");
        iconBadges_.push_back(badge ? &badge->GetObject() : nullptr);
    }
    tmpl.SetActive(false);
}

void LevelUpPanelView::Refresh(const std::vector<SkillItemInfo>& selectItemInfos,
                               const std::vector<std::string>& levels) {
    for (size_t i = 0; i < skillItems.size(); ++i) {
        const SkillItemInfo* info = i < selectItemInfos.size() ? &selectItemInfos[i] : nullptr;
        skillItems[i]->Refresh(info);
        // An offer without a matching level line gets an empty text, which also wipes what an
        // earlier Refresh wrote.
        if (levelTexts_[i])
            levelTexts_[i]->text = info && i < levels.size() ? levels[i] : std::string();
        // The entry names its level in words; the icon's badge would say it twice.
        if (iconBadges_[i])
            iconBadges_[i]->SetActive(false);
    }
}

void LevelUpPanelView::Dispose() {
    for (EventHandle& h : itemClicks_)
        h.Release();
    itemClicks_.clear();
    OnItemClickEvent.Clear();
    reSelectBtn_ = takeAllBtn_ = nullptr;
    SkillContentView::Dispose();
}

}  // namespace Game
