/*
 * Shows the result of a battle. Init finds the two groups with their texts, lists and buttons by
 * path, and SetResult switches the groups and fills the list of the current outcome. Both outcomes
 * share one pool of reward lines: a line is moved under whichever list is in use, and surplus
 * lines are hidden, not destroyed. MakeItem adds to the pool from the JSON node given to
 * SetItemNode, which therefore has to be set before the first line is needed.
 */
#include "ui/battle/GameOverPanelView.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"
#include "progression/LanguageMgr.h"
#include "ui/battle/BattleTexts.h"
#include "ui/battle/RewardItem.h"
#include "ui/framework/FindComponent.h"
#include "ui/widgets/UIButton.h"

namespace Game {

// Stores its own copy, so the view does not depend on the lifetime of the document it was read
// from.
void GameOverPanelView::SetItemNode(const nlohmann::json& node) {
    itemNode_ = std::make_shared<const nlohmann::json>(node);
}

void GameOverPanelView::Init() {
    UIViewBase::Init();
    engine::SceneObject& root = GetObject();
    success_ = FindObject(root, "Panel/Success");
    fail_ = FindObject(root, "Panel/Fail");
    successBackToMainBtn_ = FindComponent<UIButton>(root, "Panel/Success/SuccessBackToMainBtn");
    successDoubleBtn_ = FindComponent<UIButton>(root, "Panel/Success/SuccessDoubleBtn");
    failBackToMainBtn_ = FindComponent<UIButton>(root, "Panel/Fail/FailBackToMainBtn");
    failDoubleBtn_ = FindComponent<UIButton>(root, "Panel/Fail/FailDoubleBtn");
    adRelifeBtn_ = FindComponent<UIButton>(root, "Panel/Fail/AdRelifeBtn");
    successLevelTex_ = FindComponent<engine::Text>(root, "Panel/Success/SuccessLevelTex");
    failLevelTxt_ = FindComponent<engine::Text>(root, "Panel/Fail/FailLevelTxt");
    successContent_ = FindObject(root, "Panel/Success/RewardView/Viewport/Content");
    failContent_ = FindObject(root, "Panel/Fail/RewardView/Viewport/Content");
    successFitter_ = successContent_ ? successContent_->GetComponent<engine::ContentSizeFitter>() : nullptr;
    failFitter_ = failContent_ ? failContent_->GetComponent<engine::ContentSizeFitter>() : nullptr;
    rewardItem_ = FindObject(root, kItemPath);
    // The template only supplies the name and the parent for copies, so it stays hidden itself.
    if (rewardItem_)
        rewardItem_->SetActive(false);
}

// Returns null, after logging, when the node or the template's parent is missing or the copy has
// no RewardItem. A new line starts next to the template; SetResult moves it into a list.
RewardItem* GameOverPanelView::MakeItem() {
    engine::SceneObject* parent = rewardItem_ ? rewardItem_->Parent() : nullptr;
    if (!itemNode_ || !parent) {
        engine::Log::Error(GetObject().Name() +
                           ": the reward line cannot be copied; the reward is not listed");
        return nullptr;
    }
    // The stored node is only the item's own subtree, so it is wrapped as the root of a small
    // document for Instantiate.
    const nlohmann::json doc{{"name", rewardItem_->Name()}, {"root", *itemNode_}};
    engine::SceneObject* made = engine::Instantiate(doc, rewardItem_->Name(), parent);
    RewardItem* item = made ? made->GetComponent<RewardItem>() : nullptr;
    if (!item) {
        engine::Log::Error(GetObject().Name() + ": a reward line was not made");
        return nullptr;
    }
    // The index is taken before the line joins the pool, so the numbering starts at 0.
    made->SetName(rewardItem_->Name() + std::to_string(rewardItems.size()));
    made->SetActive(true);
    rewardItems.push_back(item);
    return item;
}

void GameOverPanelView::SetResult(bool res, int level, const std::vector<RewardInfo>& infos) {
    if (infos.empty())
        return;
    if (success_)
        success_->SetActive(res);
    if (fail_)
        fail_->SetActive(!res);
    const std::string levelLine = LanguageMgr::GetLanguage(BattleTexts::Level) + " " + std::to_string(level);
    if (successLevelTex_)
        successLevelTex_->text = levelLine;
    if (failLevelTxt_)
        failLevelTxt_->text = levelLine;
    engine::SceneObject* content = res ? successContent_ : failContent_;
    size_t used = 0;
    for (const RewardInfo& info : infos) {
        // Pooled lines are used up first: with 3 in the pool and 5 rewards, MakeItem runs twice.
        // If it fails, the remaining rewards are not listed.
        RewardItem* item = used < rewardItems.size() ? rewardItems[used] : MakeItem();
        if (!item)
            break;
        ++used;
        item->Active(true);
        if (content)
            item->GetObject().GetTransform().SetParent(&content->GetTransform(), false);
        // Set after the move, so a line has the same scale whichever list it was under before.
        item->GetObject().GetTransform().localScale = {1.f, 1.f, 1.f};
        item->RefreshItem(info.IconId, info.Num, info.DesId);
    }
    // After a result with 5 rewards, one with 2 hides the lines at indices 2 to 4.
    for (size_t i = used; i < rewardItems.size(); ++i)
        rewardItems[i]->Active(false);
    // Exactly 4 rewards leave the fitters off and 5 switch them on; both lists are set alike,
    // though only one group is visible.
    const bool grow = infos.size() > kFittingRewards;
    if (successFitter_)
        successFitter_->SetEnabled(grow);
    if (failFitter_)
        failFitter_->SetEnabled(grow);
}

// Reports the fitter's state, so after SetResult it is true for more than kFittingRewards lines; a
// list without a fitter gives false.
bool GameOverPanelView::ListFits(bool res) const {
    const engine::ContentSizeFitter* fitter = res ? successFitter_ : failFitter_;
    return fitter && fitter->Enabled();
}

void GameOverPanelView::Dispose() {
    adRelifeBtn_ = failBackToMainBtn_ = successBackToMainBtn_ = successDoubleBtn_ = failDoubleBtn_ = nullptr;
    successLevelTex_ = failLevelTxt_ = nullptr;
    successFitter_ = failFitter_ = nullptr;
    UIViewBase::Dispose();
}

}  // namespace Game
