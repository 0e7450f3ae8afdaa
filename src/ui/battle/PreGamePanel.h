#pragma once

#include <vector>

#include "core/GlobalEnum.h"
#include "core/events/IRelease.h"
#include "engine/core/Signal.h"
#include "ui/battle/AnswerGate.h"
#include "ui/battle/PreGamePanelView.h"
#include "ui/framework/PanelParamBase.h"
#include "ui/framework/UIBaseModelPanel.h"

namespace Game {

class PreGamePanelParam : public PanelParamBase {};

// The pre-battle offer, once per battle: one bonus for the whole battle, each bought with an advert.
// The battle is paused while it is shown.
class PreGamePanel : public UIBaseModelPanel {
  public:
    // The tutorial's battle is made easy whatever bonus is taken.
    static constexpr float kTutorialCD = -0.9f;
    static constexpr float kTutorialPickUpRange = 0.95f;

    PreGamePanelView* View() const override;

    void Init() override;
    void Show() override;
    void Hide() override;
    void Dispose() override;

    void OnPreItemClick(GlobalEnum::TalentType addType, float addValue);
    void OnCloseBtnClick();

    // Shown, nothing taken yet and not on its way out.
    bool Offering() const { return shown_ && !taken_ && !Closing(); }

  private:
    void Finish();

    PreGamePanelView* view = nullptr;
    bool shown_ = false;
    bool taken_ = false;
    AnswerGate answers_;
    std::vector<engine::Connection> buttons_;
    EventHandle itemClick_;
};

}  // namespace Game
