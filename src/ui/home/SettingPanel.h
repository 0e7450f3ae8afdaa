#pragma once

#include <vector>

#include "core/PlayOptions.h"
#include "core/events/IRelease.h"
#include "engine/core/Signal.h"
#include "progression/LanguageMgr.h"
#include "ui/framework/PanelParamBase.h"
#include "ui/framework/UIBaseModelPanel.h"
#include "ui/home/SettingPanelView.h"

namespace Game {

class TableManager;

class SettingPanelParam : public PanelParamBase {};

// The settings screen of the home page: the sound switch, the display language and the desktop
// display options. The sound and the language go through the profile, whose events this screen
// answers while shown (the language is applied here); the options go to the settings store at once.
// Leaving saves the profile.
class SettingPanel : public UIBaseModelPanel {
  public:
    using LanguageType = LanguageMgr::LanguageType;

    SettingPanelView* View() const override;
    void InjectFields(Injection::Injector& injector) override;
    void Init() override;
    void Show() override;
    void Hide() override;
    void Dispose() override;

    void OnAudioBtnClick();
    // Entry i stands for the language i + 1.
    void OnLanguageClick(int index);
    void OnOptionClick(PlayOptions::Option option);
    void OnExitBtnClick();

  private:
    void OnAudioStateChange(bool on);
    void OnLanguageChange(LanguageType type);
    void ShowLanguages();
    void ShowOptions();

    SettingPanelView* view = nullptr;
    TableManager* tableMgr_ = nullptr;
    std::vector<engine::Connection> buttons_;
    EventHandle audioState_;
    EventHandle languageChange_;
};

}  // namespace Game
