#pragma once

#include <vector>

#include "core/events/IRelease.h"
#include "engine/core/Signal.h"
#include "skills/display/SkillIconPanel.h"
#include "ui/battle/GamePausePanelView.h"
#include "ui/framework/PanelParamBase.h"

namespace Game {

class GamePausePanelParam : public PanelParamBase {};

// The pause screen over a battle: continue, leave the battle without rewards, or switch the sound;
// it shows the hero's skills and bonuses meanwhile. The HUD paused the battle before opening it.
class GamePausePanel : public SkillIconPanel {
  public:
    GamePausePanelView* View() const override;

    void Init() override;
    void Show() override;
    void Hide() override;
    void Dispose() override;

    void RefreshSkills(const Infos* lefts, const Infos* rights, const Lines* factors) override;
    void ShowSkillInfo() override;
    void HideSkillInfo() override;

    void OnExitBtnClick();
    void OnGoonBtnClick();
    void OnAudioBtnClick();
    void OnAudioStateChange(bool state);

  private:
    GamePausePanelView* view = nullptr;
    bool leaving_ = false;
    std::vector<engine::Connection> buttons_;
    EventHandle audioState_;
};

}  // namespace Game
