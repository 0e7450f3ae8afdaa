#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Multicast.h"
#include "core/events/IRelease.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "ui/home/NodeRow.h"

namespace engine {
class Image;
class SceneObject;
class SkeletonGraphic;
class Text;
class Transform;
}  // namespace engine

namespace Game {

class HeroItem;
class RoleInfo;
class UIButton;

// What the selected-hero area writes, already in the display language.
struct RoleShowInfo {
    std::string name;
    std::string description;
    std::string passive;
    std::string weaponName;
    std::string weaponDescription;
    std::string weaponIcon;  // sprite path
    std::string rig;         // the battle rig shown as the figure
};

// The hero tab's content: the roster, one HeroItem (prefab "HeroItem") per hero under "Roster", item k
// at the place of "Roster/Template" plus (134 × (k mod 4), −155 × (k div 4)); and the selected-hero
// area "Detail": the figure standing on its stage, name, level stars (copies of "Detail/Info/Stars/Star"),
// description and passive, the exclusive weapon, the fighting mark and the buttons. The info and the
// weapon turn in when another hero is shown. A click on an item is told on as the hero id; the page owns
// the rules.
class RoleChoicesPanelView : public engine::Component {
  public:
    static constexpr const char* kTemplatePath = "Roster/Template";
    static constexpr const char* kStarPath = "Detail/Info/Stars/Star";
    static constexpr const char* kStarOn = "UI/star";
    static constexpr const char* kStarOff = "UI/star_empty";
    static constexpr int kColumns = 4;
    static constexpr float kColumnStep = 134.f;
    static constexpr float kRowStep = 155.f;
    static constexpr float kRotateInSeconds = 0.3f;
    // Where a card starts its turn, degrees about z (it also opens from edge-on).
    static constexpr float kRotateInFrom = 12.f;
    float starSpacing = 46.f;

    void Awake() override;
    void OnDestroy() override;

    // One item per hero in roster order (items past the list hidden), the selected one framed.
    void RefreshRoster(const std::vector<RoleInfo>& roles, int selectedId);
    // The selected-hero area; the cards turn in when it is another hero than the one shown.
    void ShowRole(const RoleInfo& role, const RoleShowInfo& show);
    void PlayRotateIn();
    // The document node of the template star, kept by the template reader.
    void SetStarNode(const nlohmann::json& node);

    const std::vector<HeroItem*>& Items() const { return items_; }
    int ShownId() const { return shownId_; }
    bool Turning() const { return infoTurn_.IsActive() || weaponTurn_.IsActive(); }
    UIButton* UnlockBtn() const { return unlockBtn_; }
    UIButton* TrialBtn() const { return trialBtn_; }
    UIButton* LevelUpBtn() const { return levelUpBtn_; }
    UIButton* FightBtn() const { return fightBtn_; }
    engine::SceneObject* FightingMark() const { return fightingMark_; }
    engine::SceneObject* LevelUpFragment() const { return levelUpFragment_; }
    engine::Text* UnlockPriceText() const { return unlockPrice_; }
    engine::Text* LevelUpFragmentText() const { return levelUpFragmentNum_; }
    engine::Text* NameText() const { return name_; }
    engine::Text* DesText() const { return des_; }
    engine::Text* PassiveText() const { return passive_; }
    engine::Text* WeaponNameText() const { return weaponName_; }
    engine::Text* WeaponDesText() const { return weaponDes_; }
    engine::Image* WeaponIcon() const { return weaponIcon_; }
    engine::SkeletonGraphic* Figure() const { return figure_; }
    int LitStars() const;
    int StarCount() const { return stars_.ShownCount(); }

    Core::BasicMulticast<int> OnHeroItemClickEvent;

  private:
    HeroItem* MakeItem(size_t index);
    void ShowButtons(const RoleInfo& role);
    void ShowStars(int count, int lit);

    engine::SceneObject* template_ = nullptr;
    std::vector<HeroItem*> items_;
    std::vector<EventHandle> itemClicks_;
    int shownId_ = 0;
    engine::Transform* info_ = nullptr;
    engine::Transform* weapon_ = nullptr;
    engine::SkeletonGraphic* figure_ = nullptr;
    engine::Text* name_ = nullptr;
    engine::Text* des_ = nullptr;
    engine::Text* passive_ = nullptr;
    engine::Text* weaponName_ = nullptr;
    engine::Text* weaponDes_ = nullptr;
    engine::Image* weaponIcon_ = nullptr;
    engine::SceneObject* fightingMark_ = nullptr;
    UIButton* unlockBtn_ = nullptr;
    UIButton* trialBtn_ = nullptr;
    UIButton* levelUpBtn_ = nullptr;
    UIButton* fightBtn_ = nullptr;
    engine::Text* unlockPrice_ = nullptr;
    engine::SceneObject* levelUpFragment_ = nullptr;
    engine::Text* levelUpFragmentNum_ = nullptr;
    NodeRow stars_;
    std::shared_ptr<const nlohmann::json> starNode_;
    engine::Tween infoTurn_;
    engine::Tween weaponTurn_;
};

}  // namespace Game
