/*
 * Runs the pause screen. Show takes the skill strip over from the HUD, connects the buttons and
 * follows the user's sound state; Hide drops all of that and gives the strip back. Continuing
 * broadcasts that the pause is over and closes the panel, while leaving saves, ends the hero and
 * broadcasts the leave event. The sound button only changes the state in the user model, and the
 * panel reacts through its subscription in OnAudioStateChange.
 */
#include "ui/battle/GamePausePanel.h"

#include <string>

#include "battle/player/PlayerModel.h"
#include "core/GameConfig.h"
#include "core/events/EventManager.h"
#include "progression/UserModel.h"
#include "skills/display/SkillContentComp.h"
#include "ui/battle/GamePlayingPanel.h"
#include "ui/framework/UIManager.h"
#include "ui/widgets/UIButton.h"
#include "world/AudioMgr.h"

namespace Game {

GamePausePanelView* GamePausePanel::View() const {
    return dynamic_cast<GamePausePanelView*>(UIBasePanel::View());
}

void GamePausePanel::Init() {
    SkillIconPanel::Init();
    InjectView();
    view = View();
    // Brings the audio manager in line with the stored setting already at Init, before the screen
    // is first shown.
    if (userModel)
        OnAudioStateChange(userModel->AudioState());
}

void GamePausePanel::Show() {
    // The same panel can be shown again, so a flag left over from an earlier exit must not block
    // its buttons.
    leaving_ = false;
    if (uiMgr)
        if (GamePlayingPanel* hud = uiMgr->GetPanel<GamePlayingPanel>())
            hud->HideSkillInfo();
    SkillIconPanel::Show();
    buttons_.clear();
    if (view) {
        if (UIButton* b = view->ExitBtn())
            buttons_.push_back(b->onClick.Connect([this] { OnExitBtnClick(); }));
        if (UIButton* b = view->GoonBtn())
            buttons_.push_back(b->onClick.Connect([this] { OnGoonBtnClick(); }));
        if (UIButton* b = view->AudioBtn())
            buttons_.push_back(b->onClick.Connect([this] { OnAudioBtnClick(); }));
    }
    // The old subscription goes first, so a repeated Show does not leave two handlers, and none
    // remains if there is no user model now.
    audioState_.Release();
    if (userModel) {
        audioState_ = userModel->AudioSateChangeEvent.Subscribe([this](bool on) { OnAudioStateChange(on); });
        if (view)
            view->SetAudio(userModel->AudioState());
    }
    ShowSkillInfo();
}

void GamePausePanel::Hide() {
    SkillIconPanel::Hide();
    buttons_.clear();
    audioState_.Release();
    HideSkillInfo();
    if (uiMgr)
        if (GamePlayingPanel* hud = uiMgr->GetPanel<GamePlayingPanel>())
            hud->ShowSkillInfo();
}

void GamePausePanel::Dispose() {
    buttons_.clear();
    audioState_.Release();
    view = nullptr;
    SkillIconPanel::Dispose();
}

// The three strip methods do nothing when the view or its strip is missing, which is also the case
// after Dispose has cleared the view.
void GamePausePanel::RefreshSkills(const Infos* lefts, const Infos* rights, const Lines* factors) {
    if (view)
        if (SkillContentComp* strip = view->SkillContent())
            strip->RefreshSkills(lefts, rights, factors);
}

void GamePausePanel::ShowSkillInfo() {
    if (view)
        if (SkillContentComp* strip = view->SkillContent())
            strip->Open();
}

void GamePausePanel::HideSkillInfo() {
    if (view)
        if (SkillContentComp* strip = view->SkillContent())
            strip->Close();
}

void GamePausePanel::OnGoonBtnClick() {
    // A second press while the panel is closing must not broadcast the end of the pause again.
    if (leaving_ || Closing())
        return;
    EventManager::GamePauseStateEvent.BroadCastEvent(false);
    // The manager closes the panel only when it is on top; otherwise, or without a manager, the
    // panel closes itself.
    if (uiMgr && uiMgr->GetTopPanel() == this)
        uiMgr->ClosePanel<GamePausePanel>();
    else
        Close({});
}

void GamePausePanel::OnExitBtnClick() {
    if (leaving_)
        return;
    // Set before anything else, so presses during the exit are ignored by both this handler and
    // the continue button.
    leaving_ = true;
    if (userModel)
        userModel->Save();
    if (playerModel)
        playerModel->ReallyDie();
    // The world goes with this call: nothing may follow it here.
    EventManager::GameLeaveEvent.BroadCastEvent();
}

void GamePausePanel::OnAudioBtnClick() {
    if (userModel)
        userModel->ChangeAudio(!userModel->AudioState());
}

void GamePausePanel::OnAudioStateChange(bool state) {
    if (view)
        view->SetAudio(state);
    if (!audioMgr)
        return;
    // Switching off pauses the sounds and does nothing more, leaving the choice of music to the
    // next switch on.
    if (!state) {
        audioMgr->PauceAll();
        return;
    }
    // Resuming comes first, so battle music that was merely paused can be found playing and is not
    // started a second time. If it is not playing, it is started here, and the pre-battle music is
    // stopped if it came back with the rest.
    audioMgr->ResumeAll();
    if (!audioMgr->IsPlaying(std::to_string(GameConfig::BattleBGM)))
        audioMgr->Play(GameConfig::BattleBGM, true);
    if (audioMgr->IsPlaying(std::to_string(GameConfig::PreBattleBGM)))
        audioMgr->Stop(GameConfig::PreBattleBGM);
}

}  // namespace Game
