#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace Game {

class TalentItemInfo;

// The detail area of the talent page: the selected talent's name, description, icon and the price of
// its next level ("x" and the coins; the top-level mark instead once nothing is left to buy), and the
// lock hint while it is locked. A newly shown talent turns in on its card.
class TalentInfo : public engine::Component {
  public:
    static constexpr float kRotateInSeconds = 0.3f;
    // Where the card starts its turn, degrees about z (it also opens from edge-on).
    static constexpr float kRotateInFrom = 12.f;

    void Awake() override;
    void OnDestroy() override;

    // Shows `info`; the card turns in when it is another talent than the one shown.
    void Refresh(const TalentItemInfo& info);
    void PlayRotateIn();

    int ShownId() const { return shownId_; }
    bool Turning() const { return turn_.IsActive(); }
    engine::Text* NameText() const { return name_; }
    engine::Text* DesText() const { return des_; }
    engine::Text* PriceText() const { return price_; }
    engine::Image* IconImage() const { return icon_; }
    engine::SceneObject* PriceGroup() const { return priceGroup_; }
    engine::SceneObject* MaxMark() const { return maxMark_; }
    engine::SceneObject* LockHint() const { return lockHint_; }

  private:
    int shownId_ = 0;
    engine::Transform* card_ = nullptr;
    engine::Image* icon_ = nullptr;
    engine::Text* name_ = nullptr;
    engine::Text* des_ = nullptr;
    engine::Text* price_ = nullptr;
    engine::SceneObject* priceGroup_ = nullptr;
    engine::SceneObject* maxMark_ = nullptr;
    engine::SceneObject* lockHint_ = nullptr;
    engine::Tween turn_;
};

}  // namespace Game
