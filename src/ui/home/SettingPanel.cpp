/*
 * Turns clicks on the settings screen into changes of the profile or of the play options. Sound
 * and language clicks only change userModel; its events then lead to OnAudioStateChange and
 * OnLanguageChange, which update the view and apply the change to the audio or language manager.
 * Options skip the profile: OnOptionClick changes PlayOptions and redraws the row itself. The
 * subscriptions last from Show to Hide or Dispose, and without a profile only the options and the
 * exit button respond.
 */
#include "ui/home/SettingPanel.h"

#include <string>

#include "core/GameConfig.h"
#include "progression/UserModel.h"
#include "tables/TableManager.h"
#include "tables/rows/LanguageRows.h"
#include "ui/framework/UIManager.h"
#include "ui/widgets/UIButton.h"
#include "world/AudioMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace Game {

SettingPanelView* SettingPanel::View() const {
    return dynamic_cast<SettingPanelView*>(UIBasePanel::View());
}

void SettingPanel::InjectFields(Injection::Injector& injector) {
    UIBaseModelPanel::InjectFields(injector);
    tableMgr_ = injector.GetContext().TryGet<TableManager>();
}

void SettingPanel::Init() {
    UIBaseModelPanel::Init();
    InjectView();
    view = View();
}

void SettingPanel::Show() {
    UIBaseModelPanel::Show();
    // Clears what an earlier Show left, so a repeated Show does not make one click toggle the
    // sound twice.
    buttons_.clear();
    audioState_.Release();
    languageChange_.Release();
    if (!view)
        return;
    if (UIButton* b = view->AudioBtn())
        buttons_.push_back(b->onClick.Connect([this] { OnAudioBtnClick(); }));
    if (UIButton* b = view->ExitBtn())
        buttons_.push_back(b->onClick.Connect([this] { OnExitBtnClick(); }));
    const auto& entries = view->Languages();
    // An entry without a button is skipped but still counts, so the index captured for later
    // entries keeps matching their language.
    for (size_t i = 0; i < entries.size(); ++i)
        if (UIButton* b = entries[i].button)
            buttons_.push_back(b->onClick.Connect([this, i] { OnLanguageClick(static_cast<int>(i)); }));
    for (const SettingPanelView::OptionRow& row : view->Options())
        if (row.toggle)
            buttons_.push_back(row.toggle->onClick.Connect([this, o = row.option] { OnOptionClick(o); }));
    if (userModel) {
        audioState_ = userModel->AudioSateChangeEvent.Subscribe([this](bool on) { OnAudioStateChange(on); });
        languageChange_ =
            userModel->OnLanguageChangeEvent.Subscribe([this](LanguageType t) { OnLanguageChange(t); });
        // Draws the current state directly rather than through OnAudioStateChange, so opening the
        // screen neither pauses nor starts any music.
        view->SetAudio(userModel->AudioState());
    }
    ShowLanguages();
    ShowOptions();
}

void SettingPanel::Hide() {
    UIBaseModelPanel::Hide();
    buttons_.clear();
    audioState_.Release();
    languageChange_.Release();
}

void SettingPanel::Dispose() {
    buttons_.clear();
    audioState_.Release();
    languageChange_.Release();
    view = nullptr;
    tableMgr_ = nullptr;
    UIBaseModelPanel::Dispose();
}

void SettingPanel::ShowLanguages() {
    std::vector<std::string> names;
    // Names go to the entries in table order while a click on entry i means language i + 1, so the
    // table's rows must follow the language numbers.
    if (tableMgr_)
        for (const LanguagesSelectTable* row : tableMgr_->GetTables<LanguagesSelectTable>())
            names.push_back(row->Description);
    view->SetLanguageNames(names);
    // A profile still on the automatic choice marks the language in use.
    const int stored = userModel ? userModel->CurLanguage() : 0;
    // A stored 2 marks entry 1; a stored 0 takes the number of the language now in use and marks
    // the entry one below it.
    const int current = stored != 0 ? stored : static_cast<int>(LanguageMgr::NowType());
    view->MarkLanguage(current - 1);
}

void SettingPanel::ShowOptions() {
    const PlayOptions options = PlayOptions::Current();
    for (PlayOptions::Option o : PlayOptions::kAll)
        view->SetOption(o, options.Get(o));
}

void SettingPanel::OnAudioBtnClick() {
    if (userModel)
        userModel->ChangeAudio(!userModel->AudioState());
}

void SettingPanel::OnAudioStateChange(bool on) {
    if (view)
        view->SetAudio(on);
    if (!audioMgr)
        return;
    if (!on) {
        audioMgr->PauceAll();
        return;
    }
    // Resuming comes before the checks, so a pre-battle track that it brings back is not started a
    // second time. It may also bring back the battle music, which is then stopped, as this screen
    // belongs to the home page.
    audioMgr->ResumeAll();
    if (!audioMgr->IsPlaying(std::to_string(GameConfig::PreBattleBGM)))
        audioMgr->Play(GameConfig::PreBattleBGM, true);
    if (audioMgr->IsPlaying(std::to_string(GameConfig::BattleBGM)))
        audioMgr->Stop(GameConfig::BattleBGM);
}

void SettingPanel::OnLanguageClick(int index) {
    const int type = index + 1;
    // The range is checked before the cast, so an entry beyond the known languages does nothing
    // when clicked.
    if (!userModel || type < static_cast<int>(LanguageType::CN) || type > static_cast<int>(LanguageType::EN))
        return;
    userModel->ChangeLanguage(static_cast<LanguageType>(type));
}

void SettingPanel::OnLanguageChange(LanguageType type) {
    LanguageMgr::ChangeType(type);
    if (view)
        view->MarkLanguage(static_cast<int>(type) - 1);
}

void SettingPanel::OnOptionClick(PlayOptions::Option option) {
    PlayOptions options = PlayOptions::Current();
    const bool on = !options.Get(option);
    // Fullscreen has its own call; the other options are plain stored values. The row is then
    // drawn from the value read back, not from the one requested, so it shows what the options
    // really hold.
    if (option == PlayOptions::Option::Fullscreen)
        options.ApplyFullscreen(on);
    else
        options.Set(option, on);
    if (view)
        view->SetOption(option, options.Get(option));
}

void SettingPanel::OnExitBtnClick() {
    if (Closing())
        return;
    // The profile is saved here and not in Hide or Dispose, so closing the panel by another way
    // does not save through this class. The Closing check above keeps a second click from saving
    // again.
    if (userModel)
        userModel->Save();
    if (uiMgr && uiMgr->GetTopPanel() == this)
        uiMgr->ClosePanel<SettingPanel>();
    else
        Close({});
}

}  // namespace Game
