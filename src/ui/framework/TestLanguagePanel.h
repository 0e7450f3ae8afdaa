#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Signal.h"
#include "ui/framework/CenterScaleOpenPanel.h"
#include "ui/framework/PanelParamBase.h"
#include "ui/framework/UIViewBase.h"

namespace Game {

class UIButton;

class TestLanguagePanelParam : public PanelParamBase {};

// A framed sample screen: a title, two texts and three buttons that close it. Its texts are
// language-following labels, so they change with the display language.
class TestLanguagePanelView : public UIViewBase {
  public:
    void Init() override;
    void Dispose() override;

    UIButton* OkBtn() const { return okBtn_; }
    UIButton* CancelBtn() const { return cancelBtn_; }
    UIButton* CloseBtn() const { return closeBtn_; }

  private:
    UIButton* okBtn_ = nullptr;
    UIButton* cancelBtn_ = nullptr;
    UIButton* closeBtn_ = nullptr;
};

class TestLanguagePanel : public CenterScaleOpenPanel {
  public:
    TestLanguagePanelView* View() const override;
    void Init() override;
    void Dispose() override;
    int Clicks() const { return clicks_; }

  private:
    int clicks_ = 0;
    std::vector<engine::Connection> buttons_;
};

}  // namespace Game
