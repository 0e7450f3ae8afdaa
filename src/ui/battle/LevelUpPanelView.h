#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "battle/player/SkillItemInfo.h"
#include "core/Multicast.h"
#include "skills/display/SkillContentView.h"

namespace engine {
class Text;
}

namespace Game {

class SkillItem;
class UIButton;

// The level-up screen: three offers made from the template item "Panel/Dynamic/SkillItemPrefab",
// stacked downwards, the re-roll and take-all buttons, and the skill strip with the bonus list.
class LevelUpPanelView : public SkillContentView {
  public:
    static constexpr int max = 3;
    static constexpr float skillItemPosYoffset = -165.f;
    static constexpr const char* kItemPath = "Panel/Dynamic/SkillItemPrefab";

    LevelUpPanelView() { showPassitiveSkill = true; }

    void Init() override;
    void Dispose() override;

    // Offer i on item i, an item without an offer hidden; `levels` are the items' level lines.
    void Refresh(const std::vector<SkillItemInfo>& selectItemInfos, const std::vector<std::string>& levels);
    void OnItemClick(int skillId) { OnItemClickEvent.Invoke(skillId); }

    UIButton* ReSelectBtn() const { return reSelectBtn_; }
    UIButton* TakeAllBtn() const { return takeAllBtn_; }
    const std::vector<SkillItem*>& SkillItems() const { return skillItems; }
    // The document node of the template item, kept by the template reader.
    void SetItemNode(const nlohmann::json& node);

    Core::BasicMulticast<int> OnItemClickEvent;

  private:
    void MakeItems();

    std::vector<SkillItem*> skillItems;
    std::vector<engine::Text*> levelTexts_;
    std::vector<engine::SceneObject*> iconBadges_;
    SkillItem* skillItem = nullptr;
    UIButton* reSelectBtn_ = nullptr;
    UIButton* takeAllBtn_ = nullptr;
    std::shared_ptr<const nlohmann::json> itemNode_;
    std::vector<EventHandle> itemClicks_;
};

}  // namespace Game
