#pragma once

#include "battle/player/SkillItemInfo.h"
#include "core/Multicast.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Game {

class SkillIconItem;

// One offer of the level-up and treasure screens: the icon slot "skillIconPrefab", the texts
// "skillName" and "skillInfo" and the button "clickBtn", whose click raises OnItemClickEvent with the
// offered skill's id while the entry is active.
class SkillItem : public engine::Component {
  public:
    Core::BasicMulticast<int> OnItemClickEvent;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // No record hides the entry.
    void Refresh(const SkillItemInfo* info);
    int SkillId() const { return skillId; }
    SkillIconItem* IconItem() const { return iconItem; }
    engine::Button* ClickBtn() const { return clickBtn; }

  private:
    void Bind();

    SkillIconItem* iconItem = nullptr;
    engine::Text* skillInfo = nullptr;
    engine::Text* skillName = nullptr;
    engine::Button* clickBtn = nullptr;
    int skillId = 0;
    bool bound_ = false;
    engine::Connection click_;
};

}  // namespace Game
