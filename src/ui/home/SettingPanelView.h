#pragma once

#include <string>
#include <vector>

#include "core/PlayOptions.h"
#include "ui/framework/UIViewBase.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace Game {

class UIButton;

// The settings screen: the sound switch at "Panel/AudioBtn" with its on and off icons, the language
// entries under "Panel/Languages" (each a button with a "Label" and a selection "Mark"), one row per
// display option under "Panel/Options" (each with a "Toggle" button showing "On" or "Off") and the
// exit button at "Panel/ExitBtn".
class SettingPanelView : public UIViewBase {
  public:
    static constexpr const char* kLanguagesPath = "Panel/Languages";

    struct LanguageEntry {
        UIButton* button = nullptr;
        engine::Text* label = nullptr;
        engine::SceneObject* mark = nullptr;
    };
    struct OptionRow {
        PlayOptions::Option option = PlayOptions::Option::Fullscreen;
        UIButton* toggle = nullptr;
        engine::SceneObject* on = nullptr;
        engine::SceneObject* off = nullptr;
    };

    // The option rows by object name under "Panel/Options".
    static const char* RowName(PlayOptions::Option option);

    void Init() override;
    void Dispose() override;

    void SetAudio(bool on);
    // One name per entry from the first on; entries past the names are hidden.
    void SetLanguageNames(const std::vector<std::string>& names);
    // Marks that entry alone (none for an index out of range).
    void MarkLanguage(int index);
    int MarkedLanguage() const { return marked_; }
    void SetOption(PlayOptions::Option option, bool on);

    UIButton* AudioBtn() const { return audioBtn_; }
    UIButton* ExitBtn() const { return exitBtn_; }
    engine::SceneObject* AudioOn() const { return audioOn_; }
    engine::SceneObject* AudioOff() const { return audioOff_; }
    const std::vector<LanguageEntry>& Languages() const { return languages_; }
    const std::vector<OptionRow>& Options() const { return options_; }
    const OptionRow* Row(PlayOptions::Option option) const;

  private:
    UIButton* audioBtn_ = nullptr;
    UIButton* exitBtn_ = nullptr;
    engine::SceneObject* audioOn_ = nullptr;
    engine::SceneObject* audioOff_ = nullptr;
    std::vector<LanguageEntry> languages_;
    std::vector<OptionRow> options_;
    int marked_ = -1;
};

}  // namespace Game
