#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Multicast.h"
#include "core/events/IRelease.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace Game {

struct TalentData;
class TalentInfo;
class TalentItem;
class UIButton;

// The talent tab's content: one TalentItem per talent entry, copied from the template item
// "Grid/TalentItem" as needed and laid out in rows, the detail area "Detail" (TalentInfo) with the
// level-up button, whose label gives way to the continue-by-advert badge, and the reset button. A click
// on an item is told on as the talent id; the page owns the rules.
class TalentPanelView : public engine::Component {
  public:
    static constexpr const char* kItemPath = "Grid/TalentItem";
    // Template settings: items per row, and the step from one item to the next (x right, y down).
    int columns = 5;
    engine::Vec2 spacing{180.f, 210.f};

    void Awake() override;
    void OnDestroy() override;

    // Every entry on its item (items beyond the list hidden), the detail for the selected entry.
    void Refresh(const TalentData& data);
    void ShowAdBadge(bool show);
    // The document node of the template item, kept by the template reader.
    void SetItemNode(const nlohmann::json& node);

    const std::vector<TalentItem*>& Items() const { return items_; }
    TalentInfo* Info() const { return info_; }
    UIButton* LevelUpBtn() const { return levelUpBtn_; }
    UIButton* ResetBtn() const { return resetBtn_; }
    engine::SceneObject* AdBadge() const { return adBadge_; }
    engine::SceneObject* NormalLabel() const { return normalLabel_; }

    Core::BasicMulticast<int> OnTalentItemClickEvent;

  private:
    TalentItem* MakeItem(size_t index);

    TalentItem* template_ = nullptr;
    TalentInfo* info_ = nullptr;
    UIButton* levelUpBtn_ = nullptr;
    UIButton* resetBtn_ = nullptr;
    engine::SceneObject* adBadge_ = nullptr;
    engine::SceneObject* normalLabel_ = nullptr;
    std::vector<TalentItem*> items_;
    std::vector<EventHandle> itemClicks_;
    std::shared_ptr<const nlohmann::json> itemNode_;
};

}  // namespace Game
