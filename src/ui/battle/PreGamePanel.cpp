/*
 * Runs the pre-battle offer from pause to resume. Show pauses the battle and wires the view; an
 * item click goes through an advert, whose reward callback stores the bonus in playerModel before
 * Finish closes the panel. The close button goes straight to Finish without a bonus. shown_ and
 * taken_ feed Offering(), which both click handlers ask first, so a second click after a choice
 * does nothing.
 */
#include "ui/battle/PreGamePanel.h"

#include <utility>

#include "battle/player/PlayerModel.h"
#include "battle/stage/PlayStage.h"
#include "core/events/EventManager.h"
#include "progression/UserModel.h"
#include "ui/battle/BattleAdvert.h"
#include "ui/framework/AdKey.h"
#include "ui/framework/UIManager.h"
#include "ui/widgets/UIButton.h"

namespace Game {

using TalentType = GlobalEnum::TalentType;

PreGamePanelView* PreGamePanel::View() const {
    return dynamic_cast<PreGamePanelView*>(UIBasePanel::View());
}

void PreGamePanel::Init() {
    UIBaseModelPanel::Init();
    InjectView();
    view = View();
}

void PreGamePanel::Show() {
    UIBaseModelPanel::Show();
    shown_ = true;
    taken_ = false;
    EventManager::GamePauseStateEvent.BroadCastEvent(true);
    buttons_.clear();
    itemClick_.Release();
    if (!view)
        return;
    itemClick_ = view->OnPreItemClickNotify.Subscribe(
        [this](TalentType type, float value) { OnPreItemClick(type, value); });
    if (UIButton* b = view->CloseBtn())
        buttons_.push_back(b->onClick.Connect([this] { OnCloseBtnClick(); }));
}

void PreGamePanel::Hide() {
    UIBaseModelPanel::Hide();
    buttons_.clear();
    itemClick_.Release();
    // An advert still playing grants nothing once the offer has gone.
    answers_.Renew();
    // Only a Hide that follows a Show goes on to unpause; a repeated one stops here.
    if (!std::exchange(shown_, false))
        return;
    // No unpause is sent once the hero is dead or the game is over.
    const bool over = (playerModel && playerModel->IsDie()) || (playStage && playStage->GameOver());
    if (!over)
        EventManager::GamePauseStateEvent.BroadCastEvent(false);
}

void PreGamePanel::Dispose() {
    buttons_.clear();
    itemClick_.Release();
    answers_.Renew();
    shown_ = false;
    view = nullptr;
    UIBaseModelPanel::Dispose();
}

void PreGamePanel::OnPreItemClick(TalentType addType, float addValue) {
    if (!Offering())
        return;
    // Offering() is passed on as well, because the check above covers only the moment of the
    // click, not the time an advert takes.
    RequestBattleAdvert(*this, AdKey::game_start, userModel, answers_.Guard([this] { return Offering(); }),
                        [this, addType, addValue] {
                            // Set before Finish, so that Offering() is already false while the
                            // panel closes.
                            taken_ = true;
                            if (playerModel) {
                                if (userModel && !userModel->FinishGuide()) {
                                    playerModel->AddPreSkillFactors(TalentType::AddCD, kTutorialCD);
                                    playerModel->AddPreSkillFactors(TalentType::AddPickUpRange,
                                                                    kTutorialPickUpRange);
                                }
                                // Stored last, so a bonus of the same kind replaces the tutorial's.
                                playerModel->AddPreSkillFactors(addType, addValue);
                            }
                            Finish();
                        });
}

void PreGamePanel::OnCloseBtnClick() {
    if (!Offering())
        return;
    taken_ = true;
    Finish();
}

void PreGamePanel::Finish() {
    // The manager closes the panel only while it is the top one; otherwise, or without a manager,
    // the panel closes itself.
    if (uiMgr && uiMgr->GetTopPanel() == this)
        uiMgr->ClosePanel<PreGamePanel>();
    else
        Close({});
}

}  // namespace Game
