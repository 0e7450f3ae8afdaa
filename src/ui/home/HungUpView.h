#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/stage/StageTypes.h"
#include "core/Multicast.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class SceneObject;
class SpriteAnimator;
class Text;
}  // namespace engine

namespace Game {

class UIButton;

// A hero sent on the hang-up, as its slot shows it.
struct HungUpRole {
    int RoleId = 0;
    std::string IconId;  // sprite of the Icon atlas
};

// The idle-expedition section of the home page: hero slots, the time left, the reward list and the
// start / running / take controls. It only shows; the hero manager owns the rules.
class HungUpView : public engine::Component {
  public:
    // One hero slot: its button, and the "Icon" image under it.
    struct HeroItem {
        engine::SceneObject* root = nullptr;
        UIButton* button = nullptr;
        engine::Image* icon = nullptr;
        int roleId = 0;
    };

    void Awake() override;
    void OnDestroy() override;

    void RefreshReward(const std::vector<RewardInfo>& rewardInfos);
    void RefreshAutoTime(int time);
    void RefreshAutoRole(const std::vector<HungUpRole>& autoInfos);
    // 0 idle, 1 running, 2 finished; anything else is logged and ignored.
    void RefreshState(int state);

    const std::vector<HeroItem>& AutoRoleItems() const { return autoRoleItems; }
    const std::vector<engine::SceneObject*>& RewardItems() const { return rewardItems; }

    UIButton* StartBattleBtn = nullptr;
    UIButton* TakeRewardBtn = nullptr;
    engine::SceneObject* Fighting = nullptr;
    // Hero slot objects, in order; Awake turns them into items.
    std::vector<engine::SceneObject*> autoRoleSlots;
    // The prefab of one reward line ("ItemIcon", "ItemNum", "ItemDes" under it), made under rewardList.
    std::string rewardItem = "RewardItem";
    engine::SceneObject* rewardList = nullptr;
    engine::Text* autoTime = nullptr;
    engine::SpriteAnimator* autoRoleAnimator = nullptr;
    // Text of a description id; without it the description stays as the template has it.
    std::function<std::string(int)> textOf;

    Core::BasicMulticast<UIButton*> OnAutoRoleBtnClickEvent;

  private:
    void FillReward(engine::SceneObject& item, const RewardInfo& info);

    std::vector<HeroItem> autoRoleItems;
    std::vector<engine::SceneObject*> rewardItems;
    std::map<UIButton*, size_t> Btn2HeroItems;
    std::vector<engine::Connection> clicks_;
};

}  // namespace Game
