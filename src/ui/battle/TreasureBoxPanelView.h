#pragma once

#include <string>
#include <vector>

#include "battle/player/SkillItemInfo.h"
#include "engine/core/Signal.h"
#include "ui/framework/UIViewBase.h"

namespace engine {
class Image;
class SpriteAnimator;
class Text;
}  // namespace engine

namespace Game {

class SkillItem;
class UIButton;

// The treasure box: the chest at "Panel/TreasureBox" shakes and opens (the sprite clip "TreasureBox",
// drawn on its Image), then the granted upgrades, the coin line and the submit, double and heal buttons.
class TreasureBoxPanelView : public UIViewBase {
  public:
    static constexpr const char* kAnim = "TreasureBox";

    void Init() override;
    void Dispose() override;
    void Update() override;

    void Play();
    // Item i shows entry i, the rest hidden; the coin area shows "+" and count × 100.
    void Refresh(const std::vector<SkillItemInfo>& infos);
    // Shows or hides the offer items and the coin area together.
    void SelfActive(bool active);

    UIButton* SubmitBtn() const { return submitBtn_; }
    UIButton* DoubleBtn() const { return doubleBtn_; }
    UIButton* AddHpBtn() const { return addHpBtn_; }
    engine::Text* Coins() const { return coins_; }
    engine::SpriteAnimator* Animator() const { return animationComp_; }
    const std::vector<SkillItem*>& IconItems() const { return iconItems_; }

    // The opening clip reached its end.
    engine::Signal<> animEnd;

  private:
    void ShowFrame();

    engine::SpriteAnimator* animationComp_ = nullptr;
    engine::Image* boxImage_ = nullptr;
    engine::SceneObject* coinArea_ = nullptr;
    UIButton* submitBtn_ = nullptr;
    UIButton* doubleBtn_ = nullptr;
    UIButton* addHpBtn_ = nullptr;
    engine::Text* coins_ = nullptr;
    std::vector<SkillItem*> iconItems_;
    std::vector<float> designX_;  // the items' places as the template sets them
    engine::Connection clipEvents_;
};

}  // namespace Game
