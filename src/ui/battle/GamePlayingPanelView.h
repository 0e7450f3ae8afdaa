#pragma once

#include "engine/core/Signal.h"
#include "skills/display/SkillContentView.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Game {

class UIButton;

// The battle HUD's widgets: the pause button, the counters, the clock, the level badge and the
// experience bar along the top edge, and the area the damage numbers belong to. It also turns the
// pause keys (Escape, a controller's Start) into presses of the pause button and tells its panel when
// the window loses or gets back the focus.
class GamePlayingPanelView : public SkillContentView {
  public:
    GamePlayingPanelView() { showPassitiveSkill = false; }

    void Init() override;
    void Dispose() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

    UIButton* PauseBtn() const { return pauseBtn_; }
    engine::Text* KillCount() const { return killCount_; }
    engine::Text* CoinCount() const { return coinCount_; }
    engine::Text* GameTimeText() const { return gameTimeText_; }
    engine::Text* PlayerLevel() const { return playerLevel_; }
    engine::Image* PlayerLevelBar() const { return playerLevelBar_; }
    engine::RectTransform* HurtCountRect() const { return hurtCountRect_; }
    // The bar's fill, clamped to 0..1.
    void PlayerExpBar(float fill);

    // Whether the pause keys press the button (only while the HUD is the shown battle screen).
    bool listenKeys = false;
    engine::Signal<bool> focusChanged;
    // Every frame, before the keys are read.
    engine::Signal<> frameTick;

  private:
    UIButton* pauseBtn_ = nullptr;
    engine::Text* killCount_ = nullptr;
    engine::Text* coinCount_ = nullptr;
    engine::Text* gameTimeText_ = nullptr;
    engine::Text* playerLevel_ = nullptr;
    engine::Image* playerLevelBar_ = nullptr;
    engine::RectTransform* hurtCountRect_ = nullptr;
};

}  // namespace Game
