#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "battle/stage/StageTypes.h"
#include "ui/framework/UIViewBase.h"

namespace engine {
class ContentSizeFitter;
class SceneObject;
class Text;
}  // namespace engine

namespace Game {

class RewardItem;
class UIButton;

// The result screen: a victory group ("Panel/Success") and a defeat group ("Panel/Fail"), each with its
// level line, its reward list and its buttons. Reward lines are copies of the template line
// "Panel/RewardItem", made as needed and reused.
class GameOverPanelView : public UIViewBase {
  public:
    static constexpr const char* kItemPath = "Panel/RewardItem";
    // Up to this many lines fit the list's own size; beyond it the list grows and scrolls.
    static constexpr size_t kFittingRewards = 4;

    void Init() override;
    void Dispose() override;

    // With no rewards nothing is shown or changed.
    void SetResult(bool res, int level, const std::vector<RewardInfo>& infos);
    // The document node of the template line, kept by the template reader.
    void SetItemNode(const nlohmann::json& node);

    UIButton* AdRelifeBtn() const { return adRelifeBtn_; }
    UIButton* FailBackToMainBtn() const { return failBackToMainBtn_; }
    UIButton* SuccessBackToMainBtn() const { return successBackToMainBtn_; }
    UIButton* SuccessDoubleBtn() const { return successDoubleBtn_; }
    UIButton* FailDoubleBtn() const { return failDoubleBtn_; }
    engine::SceneObject* Success() const { return success_; }
    engine::SceneObject* Fail() const { return fail_; }
    engine::Text* SuccessLevelTex() const { return successLevelTex_; }
    engine::Text* FailLevelTxt() const { return failLevelTxt_; }
    const std::vector<RewardItem*>& RewardItems() const { return rewardItems; }
    // Whether the list of that outcome sizes itself to its lines.
    bool ListFits(bool res) const;

  private:
    RewardItem* MakeItem();

    UIButton* adRelifeBtn_ = nullptr;
    UIButton* failBackToMainBtn_ = nullptr;
    UIButton* successBackToMainBtn_ = nullptr;
    UIButton* successDoubleBtn_ = nullptr;
    UIButton* failDoubleBtn_ = nullptr;
    engine::SceneObject* success_ = nullptr;
    engine::SceneObject* fail_ = nullptr;
    engine::Text* successLevelTex_ = nullptr;
    engine::Text* failLevelTxt_ = nullptr;
    engine::SceneObject* successContent_ = nullptr;
    engine::SceneObject* failContent_ = nullptr;
    engine::ContentSizeFitter* successFitter_ = nullptr;
    engine::ContentSizeFitter* failFitter_ = nullptr;
    engine::SceneObject* rewardItem_ = nullptr;
    std::shared_ptr<const nlohmann::json> itemNode_;
    std::vector<RewardItem*> rewardItems;
};

}  // namespace Game
