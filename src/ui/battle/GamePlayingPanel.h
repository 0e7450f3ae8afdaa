#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/GlobalEnum.h"
#include "core/events/IRelease.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/tween/Tween.h"
#include "skills/display/SkillIconPanel.h"
#include "ui/battle/GamePlayingPanelView.h"
#include "ui/framework/PanelParamBase.h"

namespace Game {

class DropEffects;
class HurtNumbers;
class PlayerEntity;

class GamePlayingPanelParam : public PanelParamBase {};

// One part of an experience pick-up still to apply: a split gain applies one level at a time.
struct ExpAdd {
    int AddVaule = 0;
};

// The battle HUD: clock, kills, coins, level and experience bar, damage numbers and the pause button.
// It takes every consumed drop, splits experience at level boundaries and feeds it to the hero one
// level at a time, so each level-up is met in turn.
class GamePlayingPanel : public SkillIconPanel {
  public:
    static constexpr float kBarSeconds = 0.3f;
    static constexpr double kPreGameDelay = 0.2;

    GamePlayingPanel();
    ~GamePlayingPanel() override;

    GamePlayingPanelView* View() const override;

    void Init() override;
    void Show() override;
    void Hide() override;
    void Refresh(ParamPtr param) override;
    void Dispose() override;
    // The HUD is there at once: no scaling in or out.
    void InitOpenTween() override;
    void InitCloseTween() override;
    void PreOpen() override;

    void RefreshSkills(const Infos* lefts, const Infos* rights, const Lines* factors) override;
    void ShowSkillInfo() override;
    void HideSkillInfo() override;

    // ---- handlers ----
    void StateTimeChange(int time);
    void KillMonsterCountChanged(int count);
    void CoinChanged(int coin);
    void PlayerLvChanged(int lv);
    void PlayerExpChanged(int curValue, int changeToValue, int maxValue);
    void HurtCount(int count, engine::Vec3 pos);
    void MonsterDrop(GlobalEnum::DropType type, int num, const std::string& resId, int resType);
    void LevelUpSelected();
    void OnPauseBtnClick();
    // The stage's end: the result screen opens over the HUD.
    void ShowResult(bool success);
    // Once per battle, a moment after the HUD is up.
    void OpenPreGame();
    // Focus lost pauses the battle; focus back leaves it paused until the player resumes.
    void OnFocusChanged(bool focused);

    // ---- drops ----
    void HandleDropExp(int num);
    void HandleDropCoin(int num);
    void HandleDropHp(int num);
    void HandleDropLuck(int num);
    void HandleTreasureBox();

    const std::deque<ExpAdd>& ExpLevelUpQueue() const { return expLevelUpqueue; }
    bool BarTweening() const { return barChangeTween.IsActive(); }
    bool Paused() const { return paused_; }
    DropEffects* Effects() const { return dropEffects_.get(); }
    PlayerEntity* Hero() const { return playerEntity; }
    // Level-ups and treasure boxes waiting for their screen.
    int PendingLevelUps() const { return pendingLevelUps_; }
    int PendingTreasureBoxes() const { return pendingTreasures_; }
    // A level-up or treasure screen is open over the HUD, opening, or on its way out.
    bool ChoiceScreenBusy() const;
    // Opens the next waiting screen once none is busy.
    void OpenWaitingScreens();

  private:
    bool BattleOver() const;
    void PlaySound(int id);
    void SetPause(bool pause);
    void Subscribe();
    void Unsubscribe();
    void InitialDisplay();
    void StartMusic();
    void OnBarComplete(bool fills);

    PlayerEntity* playerEntity = nullptr;
    std::deque<ExpAdd> expLevelUpqueue;
    engine::Tween barChangeTween;
    std::unique_ptr<DropEffects> dropEffects_;
    std::unique_ptr<HurtNumbers> hurtNumbers_;
    std::vector<EventHandle> handles_;
    engine::Connection pauseClick_;
    engine::Connection focus_;
    engine::Connection frameTick_;
    int pendingLevelUps_ = 0;
    int pendingTreasures_ = 0;
    int expChangeSerial_ = 0;
    bool paused_ = false;
    bool shown_ = false;
    bool preGameAsked_ = false;
};

}  // namespace Game
