#pragma once

#include "skills/display/SkillContentView.h"

namespace engine {
class SceneObject;
}

namespace Game {

class UIButton;

// The pause screen: continue at "Panel/Dynamic/GoonBtn", leave at "Panel/Dynamic/ExitBtn", the sound
// switch at "Panel/Dynamic/AudioBtn" with its on and off marks, and the skill strip with the bonus list.
class GamePausePanelView : public SkillContentView {
  public:
    GamePausePanelView() { showPassitiveSkill = true; }

    void Init() override;
    void Dispose() override;

    // Shows the mark of the sound state: on when `on`.
    void SetAudio(bool on);

    UIButton* ExitBtn() const { return exitBtn_; }
    UIButton* GoonBtn() const { return goonBtn_; }
    UIButton* AudioBtn() const { return audioBtn_; }
    engine::SceneObject* AudioOn() const { return audioOn_; }
    engine::SceneObject* AudioOff() const { return audioOff_; }

  private:
    UIButton* exitBtn_ = nullptr;
    UIButton* goonBtn_ = nullptr;
    UIButton* audioBtn_ = nullptr;
    engine::SceneObject* audioOn_ = nullptr;
    engine::SceneObject* audioOff_ = nullptr;
};

}  // namespace Game
