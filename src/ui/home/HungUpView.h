#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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

class HeroItem;
class RoleInfo;
class UIButton;

// A hero sent on the hang-up, as its slot shows it.
struct HungUpRole {
    int RoleId = 0;
    std::string IconId;  // sprite of the Icon atlas
    // The roster entry, for a slot that shows the hero as a hero item; may be null.
    const RoleInfo* info = nullptr;
};

// The idle-expedition section of the home page: hero slots, the time left, the reward list and the
// start / running / take controls, with a flip-book of the march while it runs. It only shows; the page
// and the hero manager own the rules.
class HungUpView : public engine::Component {
  public:
    // The reward line template under rewardList, copied once per reward.
    static constexpr const char* kRewardTemplate = "RewardItem";

    // One hero slot: its button, its own picture (the empty slot), the "Icon" image under it and, when
    // the view makes them, a hero item over it.
    struct Slot {
        engine::SceneObject* root = nullptr;
        UIButton* button = nullptr;
        engine::Image* back = nullptr;
        engine::Image* icon = nullptr;
        HeroItem* hero = nullptr;
        int roleId = 0;
    };

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void RefreshReward(const std::vector<RewardInfo>& rewardInfos);
    void RefreshAutoTime(int time);
    void RefreshAutoRole(const std::vector<HungUpRole>& autoInfos);
    // 0 idle, 1 running, 2 finished; anything else is logged and ignored.
    void RefreshState(int state);
    int State() const { return state_; }
    // Descriptions of the reward lines again, after a change of language.
    void RefreshTexts();
    // The document node of the reward line template, kept by the template reader; without it the
    // lines are made from the prefab rewardItem.
    void SetRewardNode(const nlohmann::json& node);

    const std::vector<Slot>& AutoRoleItems() const { return autoRoleItems; }
    const std::vector<engine::SceneObject*>& RewardItems() const { return rewardItems; }

    UIButton* StartBattleBtn = nullptr;
    UIButton* TakeRewardBtn = nullptr;
    // Shown while running (the march, the clock and the time left).
    engine::SceneObject* Fighting = nullptr;
    // Shown once finished, beside the take button.
    engine::SceneObject* Finished = nullptr;
    // Shown while heroes may be chosen (how to add one).
    engine::SceneObject* IdleHint = nullptr;
    // Hero slot objects, in order; Awake turns them into items.
    std::vector<engine::SceneObject*> autoRoleSlots;
    // Prefab of the hero item made in each slot; empty: slots show their "Icon" image only.
    std::string heroItem;
    // The prefab of one reward line ("ItemIcon", "ItemNum", "ItemDes" under it), made under rewardList.
    std::string rewardItem = "RewardItem";
    engine::SceneObject* rewardList = nullptr;
    // Vertical step between two reward lines, reference pixels (0: the lines stay where made).
    float rewardSpacing = 0.f;
    engine::Text* autoTime = nullptr;
    // "Heroes sent: n/5"; written by the page.
    engine::Text* countText = nullptr;
    engine::SpriteAnimator* autoRoleAnimator = nullptr;
    // The flip-book of the march: frames shown in turn on runImage while running.
    engine::Image* runImage = nullptr;
    std::vector<std::string> runFrames;
    float runFrameRate = 6.f;
    // Picture of an empty slot.
    std::string emptySlotSprite = "UI/hangup_slot";
    // Text of a description id; without it the description stays as the template has it.
    std::function<std::string(int)> textOf;

    Core::BasicMulticast<UIButton*> OnAutoRoleBtnClickEvent;

  private:
    void FillReward(engine::SceneObject& item, const RewardInfo& info);
    void MakeHeroItem(Slot& slot);
    engine::SceneObject* MakeRewardLine(size_t index);
    void ShowRunFrame();

    std::vector<Slot> autoRoleItems;
    std::vector<engine::SceneObject*> rewardItems;
    std::vector<RewardInfo> shownRewards_;
    std::map<UIButton*, size_t> Btn2HeroItems;
    std::vector<engine::Connection> clicks_;
    std::shared_ptr<const nlohmann::json> rewardNode_;
    engine::SceneObject* rewardTemplate_ = nullptr;
    int state_ = 0;
    float runTime_ = 0.f;
};

}  // namespace Game
