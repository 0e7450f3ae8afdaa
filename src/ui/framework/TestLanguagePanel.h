#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/events/IRelease.h"
#include "engine/core/Signal.h"
#include "ui/framework/CenterScaleOpenPanel.h"
#include "ui/framework/PanelParamBase.h"
#include "ui/framework/UIViewBase.h"

namespace engine {
class Text;
}

namespace Game {

class UIButton;

class TestLanguagePanelParam : public PanelParamBase {};

// A framed sample screen: a title, a few texts by id and two buttons that close it. Its texts follow
// the display language.
class TestLanguagePanelView : public UIViewBase {
  public:
    // Text objects by path from the view, each with the id of its text (from the template).
    std::vector<std::pair<std::string, int>> textIds;

    void Init() override;
    void Dispose() override;
    void RegisterEvents() override;
    void UnRegisterEvets() override;

    UIButton* OkBtn() const { return okBtn_; }
    UIButton* CancelBtn() const { return cancelBtn_; }
    UIButton* CloseBtn() const { return closeBtn_; }
    // Writes every text in the current language.
    void RefreshTexts();

  private:
    std::vector<std::pair<engine::Text*, int>> texts_;
    UIButton* okBtn_ = nullptr;
    UIButton* cancelBtn_ = nullptr;
    UIButton* closeBtn_ = nullptr;
    EventHandle languageHandle_;
};

class TestLanguagePanel : public CenterScaleOpenPanel {
  public:
    TestLanguagePanelView* View() const;
    void Init() override;
    void Refresh(ParamPtr param) override;
    void Dispose() override;
    int Clicks() const { return clicks_; }

  private:
    int clicks_ = 0;
    std::vector<engine::Connection> buttons_;
};

}  // namespace Game
