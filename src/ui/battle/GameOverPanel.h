#pragma once

#include <vector>

#include "battle/stage/StageTypes.h"
#include "engine/core/Signal.h"
#include "ui/battle/AnswerGate.h"
#include "ui/battle/GameOverPanelView.h"
#include "ui/framework/PanelParamBase.h"
#include "ui/framework/UIBaseModelPanel.h"

namespace Game {

class SceneMapMgr;

class GameOverPanelParam : public PanelParamBase {
  public:
    GameOverPanelParam() = default;
    explicit GameOverPanelParam(bool success) : Success(success) {}
    bool Success = false;
};

// The end of a battle: victory or defeat with the stage's rewards. It pays them once (twice the amounts
// after an advert), then leaves the battle half a second later; on defeat an advert revives the hero,
// at most ReLifeMax times a battle.
class GameOverPanel : public UIBaseModelPanel {
  public:
    static constexpr int ReLifeMax = 2;
    static constexpr double kLeaveDelay = 0.5;

    GameOverPanelView* View() const override;

    void InjectFields(Injection::Injector& injector) override;
    void Init() override;
    void Show() override;
    void Hide() override;
    void Dispose() override;

    void GameCalculate(bool isDouble);
    void ChangeGameState();
    void OnSubmitBtnClick();
    void OnDoubleBtnClick();
    void OnResetBtnClick();
    void OnAdBtnClick();
    // Not wired: the hero dies and the battle is left.
    void OnReSelectPlayerBtnClick();
    void OnShareBtnClick() {}

    int CurReLifeCount() const { return curReLifeCount; }
    const std::vector<RewardInfo>& MapRewardInfos() const { return mapRewardInfos; }
    bool Paid() const { return paid_; }
    // What the payment gave, after the coin factor and any doubling; empty until paid.
    const std::vector<RewardInfo>& PaidRewards() const { return paidRewards_; }
    bool Leaving() const { return leaving_; }

  private:
    // Shown for this outcome, nothing paid and not on the way out.
    bool Deciding() const { return shown_ && !paid_ && !leaving_ && !Closing(); }
    void Leave();
    void Unwire();

    GameOverPanelView* view = nullptr;
    SceneMapMgr* sceneMapMgr = nullptr;
    int curReLifeCount = 0;
    std::vector<RewardInfo> mapRewardInfos;
    std::vector<RewardInfo> paidRewards_;
    bool success_ = false;
    bool shown_ = false;
    bool paid_ = false;
    bool leaving_ = false;
    AnswerGate answers_;
    std::vector<engine::Connection> buttons_;
};

}  // namespace Game
