/*
 * Runs the end of a battle. Show resets the state, fetches the rewards for the outcome and
 * connects the buttons; the click handlers here act only while Deciding() holds, that is until the
 * battle is paid, the way out has begun or the panel goes. The plain exits pay at once and then
 * leave through ChangeGameState, while the advert buttons do their work in the grant callback,
 * after the guard has been asked again. The revive count is not reset by Show, so it adds up over
 * repeated showings of the same panel object.
 */
#include "ui/battle/GameOverPanel.h"

#include <cmath>
#include <memory>

#include "battle/player/PlayerModel.h"
#include "battle/stage/SceneMapMgr.h"
#include "core/EnumUtils.h"
#include "core/GameConfig.h"
#include "core/Timer.h"
#include "core/events/EventManager.h"
#include "engine/log/Log.h"
#include "progression/LanguageMgr.h"
#include "progression/UserModel.h"
#include "ui/battle/BattleAdvert.h"
#include "ui/battle/BattleTexts.h"
#include "ui/framework/AdKey.h"
#include "ui/framework/UIManager.h"
#include "ui/widgets/UIButton.h"
#include "world/AudioMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace Game {

GameOverPanelView* GameOverPanel::View() const {
    return dynamic_cast<GameOverPanelView*>(UIBasePanel::View());
}

void GameOverPanel::InjectFields(Injection::Injector& injector) {
    UIBaseModelPanel::InjectFields(injector);
    // May be null; Show then works with an empty reward list.
    sceneMapMgr = injector.GetContext().TryGet<SceneMapMgr>();
}

void GameOverPanel::Init() {
    UIBaseModelPanel::Init();
    InjectView();
    view = View();
}

void GameOverPanel::Show() {
    UIBaseModelPanel::Show();
    // A missing parameter, or one of another type, gives null here and the battle is treated as a
    // defeat.
    const auto* param = dynamic_cast<const GameOverPanelParam*>(ViewParam().get());
    success_ = param && param->Success;
    shown_ = true;
    paid_ = false;
    paidRewards_.clear();
    leaving_ = false;
    mapRewardInfos = sceneMapMgr ? sceneMapMgr->GetCurMapReward(success_) : std::vector<RewardInfo>{};
    if (mapRewardInfos.empty())
        engine::Log::Warning(std::string("battle: no rewards for this ") + (success_ ? "victory" : "defeat"));
    // Clearing first keeps buttons_ to one set of connections if Show runs again without a Hide in
    // between.
    Unwire();
    if (view) {
        view->SetResult(success_, playerModel ? playerModel->Lv() : 0, mapRewardInfos);
        // Takes a null button, so a screen that lacks one of them still gets the others connected.
        auto wire = [this](UIButton* b, void (GameOverPanel::*handler)()) {
            if (b)
                buttons_.push_back(b->onClick.Connect([this, handler] { (this->*handler)(); }));
        };
        wire(view->FailBackToMainBtn(), &GameOverPanel::OnResetBtnClick);
        wire(view->AdRelifeBtn(), &GameOverPanel::OnAdBtnClick);
        wire(view->SuccessBackToMainBtn(), &GameOverPanel::OnSubmitBtnClick);
        wire(view->SuccessDoubleBtn(), &GameOverPanel::OnDoubleBtnClick);
        wire(view->FailDoubleBtn(), &GameOverPanel::OnDoubleBtnClick);
    }
    if (audioMgr)
        audioMgr->Play(success_ ? GameConfig::VictorySoundEffect : GameConfig::GameOverSoundEffect);
}

void GameOverPanel::Hide() {
    UIBaseModelPanel::Hide();
    shown_ = false;
    Unwire();
    // An advert still playing for this showing grants nothing once the panel has gone.
    answers_.Renew();
}

void GameOverPanel::Unwire() {
    buttons_.clear();
}

void GameOverPanel::Dispose() {
    Unwire();
    answers_.Renew();
    // The delayed Leave is bound to this object, so it has to come off the timer before the panel
    // is gone.
    if (timer)
        timer->RemoveTask(Core::Delegate::From<&GameOverPanel::Leave>(this));
    shown_ = false;
    view = nullptr;
    mapRewardInfos.clear();
    UIBaseModelPanel::Dispose();
}

void GameOverPanel::GameCalculate(bool isDouble) {
    // Whatever is pressed while the panel leaves, the battle pays once.
    if (paid_)
        return;
    // Set before the user is looked at: without a user model the battle still counts as paid, with
    // PaidRewards() empty.
    paid_ = true;
    if (!userModel)
        return;
    // Lives until the function returns, so it spans all the AddReward calls below.
    UserModel::SaveBatch batch(*userModel);
    std::string said;
    for (const RewardInfo& info : mapRewardInfos) {
        int amount = isDouble ? info.Num * 2 : info.Num;
        // Doubling comes before the coin factor and the rounding up. With a factor of 1.25, 10
        // coins pay ceil(12.5) = 13, and doubled they pay ceil(25) = 25, not 26. Other reward
        // types skip the factor.
        if (info.RewardType == GlobalEnum::RewardType::Coin && playerModel)
            amount = static_cast<int>(
                std::ceil(playerModel->GetCalculateCoinFactor() * static_cast<float>(amount)));
        userModel->AddReward(info.RewardType, amount);
        // The record is a changed copy; mapRewardInfos keeps the stage's own amounts.
        RewardInfo paid = info;
        paid.Num = amount;
        paidRewards_.push_back(paid);
        said += (said.empty() ? "" : ", ") + std::string(EnumUtils::GetName(info.RewardType)) + " " +
                std::to_string(amount);
    }
    engine::Log::Info(std::string("battle rewards paid") + (isDouble ? " (doubled)" : "") + ": " +
                      (said.empty() ? "none" : said));
}

void GameOverPanel::ChangeGameState() {
    // A second call while the delay runs must not queue another leave. Without a timer the battle
    // is left at once.
    if (leaving_)
        return;
    leaving_ = true;
    if (!timer) {
        Leave();
        return;
    }
    // The battle stays paused: the way out must not wait for it.
    timer->AddTask(kLeaveDelay, false, Core::Delegate::From<&GameOverPanel::Leave>(this), false, true);
}

void GameOverPanel::Leave() {
    EventManager::GameLeaveEvent.BroadCastEvent();
}

void GameOverPanel::OnSubmitBtnClick() {
    if (!Deciding())
        return;
    GameCalculate(false);
    ChangeGameState();
}

void GameOverPanel::OnResetBtnClick() {
    if (!Deciding())
        return;
    // Payment comes before ReallyDie, so the coin factor is read before that call can touch the
    // hero.
    GameCalculate(false);
    if (playerModel)
        playerModel->ReallyDie();
    ChangeGameState();
}

void GameOverPanel::OnReSelectPlayerBtnClick() {
    if (!Deciding())
        return;
    // This way out pays nothing and skips the delay, so it sets the flag itself instead of going
    // through ChangeGameState.
    leaving_ = true;
    if (playerModel)
        playerModel->ReallyDie();
    Leave();
}

void GameOverPanel::OnDoubleBtnClick() {
    if (!Deciding())
        return;
    // Deciding() is asked again when the answer comes. If the player took the plain exit while the
    // advert was pending, paid_ is already set and the doubled payment is dropped.
    RequestBattleAdvert(*this, AdKey::reward_double, userModel, answers_.Guard([this] { return Deciding(); }),
                        [this] {
                            GameCalculate(true);
                            ChangeGameState();
                        });
}

void GameOverPanel::OnAdBtnClick() {
    if (!Deciding() || success_)
        return;
    // With ReLifeMax at 2, counts 0 and 1 may ask for an advert and count 2 gets the toast.
    if (curReLifeCount >= ReLifeMax) {
        EventManager::TipEvent.Invoke(LanguageMgr::GetLanguage(BattleTexts::NoRevivesLeft));
        return;
    }
    RequestBattleAdvert(*this, AdKey::reborn, userModel,
                        answers_.Guard([this] { return Deciding() && curReLifeCount < ReLifeMax; }), [this] {
                            // Counted only when the reward is granted, so an unfinished advert
                            // uses up no revive, and counted before the event so that listeners
                            // already see the new number.
                            ++curReLifeCount;
                            EventManager::GameRelifeEvent.BroadCastEvent();
                            if (uiMgr && uiMgr->GetTopPanel() == this)
                                uiMgr->ClosePanel<GameOverPanel>();
                            else
                                Close({});
                        });
}

}  // namespace Game
