/*
 * Runs the battle HUD: it turns broadcast battle events into counter texts, an animated experience
 * bar, hero changes and follow-up screens. Show connects the events, widgets and timer task, and
 * Hide and Dispose undo them. An experience drop is cut into parts in expLevelUpqueue.
 * LevelUpSelected gives the hero one part, the bar animates to the new value, and a bar that ends
 * full asks the hero for the next level. The level event then counts up a waiting screen, which
 * OpenWaitingScreens opens when no other choice screen is busy; the choice made there broadcasts
 * LevelUpSelectedEvent, which releases the next part.
 */
#include "ui/battle/GamePlayingPanel.h"

#include <memory>
#include <string>
#include <utility>

#include "battle/drop/DropEffects.h"
#include "battle/drop/HurtNumbers.h"
#include "battle/player/PlayerEntity.h"
#include "battle/player/PlayerModel.h"
#include "battle/stage/PlayStage.h"
#include "core/GameConfig.h"
#include "core/Timer.h"
#include "core/Tools.h"
#include "core/events/EventManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "progression/LanguageMgr.h"
#include "progression/UserModel.h"
#include "skills/display/SkillContentComp.h"
#include "tables/rows/StageRows.h"
#include "ui/battle/GameOverPanel.h"
#include "ui/battle/GamePausePanel.h"
#include "ui/battle/LevelUpPanel.h"
#include "ui/battle/PreGamePanel.h"
#include "ui/battle/TreasureBoxPanel.h"
#include "ui/framework/UIManager.h"
#include "ui/widgets/UIButton.h"
#include "world/AudioMgr.h"
#include "world/EntityMgr.h"

namespace Game {

namespace {

// A null widget is skipped, so the callers can pass on whatever the view holds without checking
// it.
void Write(engine::Text* text, const std::string& value) {
    if (text)
        text->text = value;
}

}  // namespace

// Constructor and destructor are defaulted here, not in the header, because the unique_ptr members
// point to DropEffects and HurtNumbers, which the header only forward declares; destroying them
// needs the full types.
GamePlayingPanel::GamePlayingPanel() = default;
GamePlayingPanel::~GamePlayingPanel() = default;

// Gives null when the base has no view or one of another type, so callers check the result before
// use.
GamePlayingPanelView* GamePlayingPanel::View() const {
    return dynamic_cast<GamePlayingPanelView*>(UIBasePanel::View());
}

// ---- life cycle ----

void GamePlayingPanel::Init() {
    SkillIconPanel::Init();
    expLevelUpqueue.clear();
    playerEntity = nullptr;
    // The hero is looked up by the model's guid; the pointer stays null if the managers are absent
    // or the entity is not a PlayerEntity. The panel does not own it.
    if (entityMgr && playerModel)
        playerEntity = dynamic_cast<PlayerEntity*>(entityMgr->GetEntity(playerModel->Guid()));
    InjectView();
}

// The plain panel's steps, past the centre scaling: the HUD's parts hang off the screen's edges.
void GamePlayingPanel::PreOpen() {
    UIBasePanel::PreOpen();
}
void GamePlayingPanel::InitOpenTween() {
    UIBasePanel::InitOpenTween();
}
void GamePlayingPanel::InitCloseTween() {
    UIBasePanel::InitCloseTween();
}

void GamePlayingPanel::Show() {
    SkillIconPanel::Show();
    GamePlayingPanelView* view = View();
    if (!view)
        return;
    // Set only once a view exists; OnFocusChanged ignores a lost focus while this is false.
    shown_ = true;
    if (UIButton* btn = view->PauseBtn())
        pauseClick_ = btn->onClick.Connect([this] { OnPauseBtnClick(); });
    focus_ = view->focusChanged.Connect([this](bool focused) { OnFocusChanged(focused); });
    // Polling each frame is what opens a waiting screen after the previous one has finished
    // closing, since no event here reports that moment.
    frameTick_ = view->frameTick.Connect([this] { OpenWaitingScreens(); });
    view->listenKeys = true;
    Subscribe();
    // The effects outlive Hide and go only in Dispose, hence the check for an existing object; the
    // damage numbers are dropped in Hide and built anew here.
    if (entityMgr && timer && !dropEffects_)
        dropEffects_ = std::make_unique<DropEffects>(*entityMgr, *timer);
    if (entityMgr && !hurtNumbers_)
        hurtNumbers_ = std::make_unique<HurtNumbers>(*entityMgr);
    // Comes after Subscribe, so a change is either already in the values read here or arrives as
    // an event.
    InitialDisplay();
    ShowSkillInfo();
    // The method and object given here identify the task, so Hide and Dispose can build the same
    // delegate to remove it before it fires.
    if (!preGameAsked_ && timer)
        timer->AddTask(kPreGameDelay, false, Core::Delegate::From<&GamePlayingPanel::OpenPreGame>(this));
    StartMusic();
}

// Waiting level-ups, treasure boxes and experience parts are kept over a Hide; only Dispose drops
// them.
void GamePlayingPanel::Hide() {
    SkillIconPanel::Hide();
    shown_ = false;
    if (timer)
        timer->RemoveTask(Core::Delegate::From<&GamePlayingPanel::OpenPreGame>(this));
    pauseClick_.Reset();
    focus_.Reset();
    frameTick_.Reset();
    if (GamePlayingPanelView* view = View())
        view->listenKeys = false;
    Unsubscribe();
    hurtNumbers_.reset();
    HideSkillInfo();
}

void GamePlayingPanel::Refresh(ParamPtr param) {
    SkillIconPanel::Refresh(std::move(param));
    ShowSkillInfo();
}

void GamePlayingPanel::Dispose() {
    shown_ = false;
    if (timer)
        timer->RemoveTask(Core::Delegate::From<&GamePlayingPanel::OpenPreGame>(this));
    pauseClick_.Reset();
    focus_.Reset();
    frameTick_.Reset();
    pendingLevelUps_ = pendingTreasures_ = 0;
    Unsubscribe();
    // The tween's completion handler captures this panel, so the tween must not outlive it.
    barChangeTween.Kill();
    barChangeTween = {};
    if (dropEffects_)
        dropEffects_->Dispose();
    dropEffects_.reset();
    hurtNumbers_.reset();
    expLevelUpqueue.clear();
    playerEntity = nullptr;
    SkillIconPanel::Dispose();
}

void GamePlayingPanel::Subscribe() {
    // Clearing first keeps a second Show without a Hide from handling each event twice, which
    // would for instance double every coin drop.
    Unsubscribe();
    handles_.push_back(EventManager::MonsterDropEvent.Subscribe(
        [this](GlobalEnum::DropType type, int num, const std::string& resId, int resType) {
            MonsterDrop(type, num, resId, resType);
        }));
    handles_.push_back(EventManager::LevelUpSelectedEvent.Subscribe([this] { LevelUpSelected(); }));
    handles_.push_back(
        EventManager::GameStageTimeChangedEvent.Subscribe([this](int t) { StateTimeChange(t); }));
    handles_.push_back(EventManager::PlayerExpChangedEvent.Subscribe(
        [this](int cur, int to, int max) { PlayerExpChanged(cur, to, max); }));
    handles_.push_back(EventManager::PlayerLvChangedEvent.Subscribe([this](int lv) { PlayerLvChanged(lv); }));
    handles_.push_back(EventManager::PlayerKillMonsterCountChangedEvent.Subscribe(
        [this](int count) { KillMonsterCountChanged(count); }));
    handles_.push_back(
        EventManager::PlayerCoinChangedEvent.Subscribe([this](int coin) { CoinChanged(coin); }));
    // Whoever pauses or resumes, the button's next press does the opposite.
    handles_.push_back(EventManager::GamePauseStateEvent.Subscribe([this](bool p) { paused_ = p; }));
    handles_.push_back(EventManager::GameRelifeEvent.Subscribe([this] { paused_ = false; }));
    handles_.push_back(EventManager::GameResultShowEvent.Subscribe([this](bool s) { ShowResult(s); }));
}

// The handlers capture this panel, so the handles have to be released before it goes away.
void GamePlayingPanel::Unsubscribe() {
    for (EventHandle& h : handles_)
        h.Release();
    handles_.clear();
}

// Draws the current state without animation, as events only report later changes. Without a hero
// model the bar is emptied and the texts stay as they are. The fill is total experience over the
// level's running sum: 15 of 60 gives 0.25. A missing row or a sum of 0 gives an empty bar instead
// of a division by zero.
void GamePlayingPanel::InitialDisplay() {
    GamePlayingPanelView* view = View();
    if (!view)
        return;
    if (!playerModel) {
        view->PlayerExpBar(0.f);
        return;
    }
    const RoleLevelTableTable* level = playerModel->LevelTable();
    view->PlayerExpBar(level && level->SumLevelExperience > 0
                           ? static_cast<float>(playerModel->TotalExp()) / level->SumLevelExperience
                           : 0.f);
    Write(view->PlayerLevel(), std::to_string(playerModel->Lv()));
    KillMonsterCountChanged(playerModel->KillMonsterCount());
    CoinChanged(playerModel->Coin());
    if (playStage)
        StateTimeChange(playStage->GameRemainTime());
}

void GamePlayingPanel::StartMusic() {
    if (!audioMgr)
        return;
    audioMgr->Play(GameConfig::BattleBGM, true);
    // A missing user model counts as audio on. With audio off, the battle track that was just
    // started is paused at once; Pauce takes the track id as text.
    if (!userModel || userModel->AudioState())
        audioMgr->Stop(GameConfig::PreBattleBGM);
    else
        audioMgr->Pauce(std::to_string(GameConfig::BattleBGM));
}

void GamePlayingPanel::RefreshSkills(const Infos* lefts, const Infos* rights, const Lines* factors) {
    if (GamePlayingPanelView* view = View())
        if (SkillContentComp* strip = view->SkillContent())
            strip->RefreshSkills(lefts, rights, factors);
}

void GamePlayingPanel::ShowSkillInfo() {
    if (GamePlayingPanelView* view = View())
        if (SkillContentComp* strip = view->SkillContent())
            strip->Open();
}

void GamePlayingPanel::HideSkillInfo() {
    if (GamePlayingPanelView* view = View())
        if (SkillContentComp* strip = view->SkillContent())
            strip->Close();
}

// ---- counters ----

void GamePlayingPanel::StateTimeChange(int time) {
    if (GamePlayingPanelView* view = View())
        Write(view->GameTimeText(), Tools::GetTimeSecond(time));
}

void GamePlayingPanel::KillMonsterCountChanged(int count) {
    if (GamePlayingPanelView* view = View())
        Write(view->KillCount(), std::to_string(count));
}

void GamePlayingPanel::CoinChanged(int coin) {
    if (GamePlayingPanelView* view = View())
        Write(view->CoinCount(), std::to_string(coin));
}

// ---- experience and level ----

void GamePlayingPanel::HandleDropExp(int num) {
    if (!playerModel || num <= 0)
        return;
    const std::vector<const RoleLevelTableTable*>& levels = playerModel->LevelTables();
    const int total = num + playerModel->TotalExp();
    const RoleLevelTableTable* target = nullptr;
    // Picks the first row whose sum lies above the total, which relies on the rows being in rising
    // order. A total equal to a sum already belongs to the next level: 30 is not below 30, so
    // level 3 is the target.
    for (const RoleLevelTableTable* row : levels)
        if (row && total < row->SumLevelExperience) {
            target = row;
            break;
        }
    // Past the last level there is nothing left to reach.
    if (!target)
        return;
    const int cur = playerModel->Lv();
    // Level n sits at index n - 1; level 0, negative levels and those past the table give null.
    auto levelRow = [&levels](int level) -> const RoleLevelTableTable* {
        const size_t i = static_cast<size_t>(level - 1);
        return level >= 1 && i < levels.size() ? levels[i] : nullptr;
    };
    if (target->Level == cur) {
        expLevelUpqueue.push_back({num});
    } else {
        const RoleLevelTableTable* current = levelRow(cur);
        const RoleLevelTableTable* last = levelRow(target->Level);
        if (!current || !last || target->Level < cur)
            return;
        const int steps = target->Level - cur;
        for (int i = 0; i <= steps; ++i) {
            int amount = 0;
            if (i == 0) {
                // The first part fills the current level exactly: 10 - 4 = 6 in the example above.
                amount = current->SumLevelExperience - playerModel->TotalExp();
            } else if (i < steps) {
                const RoleLevelTableTable* row = levelRow(cur + i);
                // Levels passed through completely take their whole own amount, here 20 for level
                // 2.
                amount = row ? row->LevelExperience : 0;
            } else {
                // The bracket is negative, because the total is below the target's sum: 30 + (44 -
                // 60) = 14 points into the target level.
                amount = last->LevelExperience + (total - last->SumLevelExperience);
            }
            // Nothing to add holds no turn: a level-up would spend itself on it.
            if (amount > 0)
                expLevelUpqueue.push_back({amount});
        }
    }
    // Starts the queue moving. It applies the front part, which is an older one if parts from an
    // earlier drop are still waiting.
    LevelUpSelected();
}

void GamePlayingPanel::LevelUpSelected() {
    if (expLevelUpqueue.empty() || !playerModel)
        return;
    const int amount = expLevelUpqueue.front().AddVaule;
    // Removed before Change runs, so that a nested call made through the events Change may raise
    // takes the next part and not this one again.
    expLevelUpqueue.pop_front();
    playerModel->Change(0, 0, 0.f, 0, amount);
}

// Moves the bar from curValue to changeToValue in kBarSeconds; with 30, 80 and a maximum of 100 it
// runs from 0.3 to 0.8. Completing a running animation can raise the level and so re-enter this
// method, which the serial number detects: the nested call raises expChangeSerial_, and the outer
// call then gives up its older values.
void GamePlayingPanel::PlayerExpChanged(int curValue, int changeToValue, int maxValue) {
    const int serial = ++expChangeSerial_;
    // The running animation ends first, level check included, so no level-up is skipped.
    if (barChangeTween.IsActive()) {
        // The member is emptied before Complete, so a nested call finds no active tween and does
        // not complete the same one twice.
        engine::Tween running = std::exchange(barChangeTween, engine::Tween{});
        running.Complete();
    }
    // That level-up already drew the newer state of the bar.
    if (serial != expChangeSerial_)
        return;
    GamePlayingPanelView* view = View();
    if (!view)
        return;
    const float max = maxValue > 0 ? static_cast<float>(maxValue) : 0.f;
    // The getter and the setter are separate closures, so the animated value lives in shared
    // storage that both hold.
    auto shown = std::make_shared<int>(curValue);
    view->PlayerExpBar(max > 0.f ? curValue / max : 0.f);
    // The setter asks this reference for a live view on each step, as the view may be gone before
    // the tween ends.
    engine::Ref<GamePlayingPanelView> ref(view);
    // Only a bar that runs to full can end in a level-up; one that drops back after a level-up cannot.
    const bool fills = maxValue > 0 && changeToValue >= maxValue;
    barChangeTween = engine::tween::Int([shown] { return *shown; },
                                        [shown, ref, max](int v) {
                                            *shown = v;
                                            if (GamePlayingPanelView* live = ref.GetLive())
                                                live->PlayerExpBar(max > 0.f ? v / max : 0.f);
                                        },
                                        changeToValue, kBarSeconds)
                         .SetEase(engine::Ease::Linear)
                         .OnComplete([this, fills] { OnBarComplete(fills); });
}

void GamePlayingPanel::OnBarComplete(bool fills) {
    // Cleared first, since the level change below can start a new tween through PlayerExpChanged;
    // clearing afterwards would throw that one away.
    barChangeTween = {};
    if (!fills || !playerModel)
        return;
    const RoleLevelTableTable* level = playerModel->LevelTable();
    // The model is asked again because it may have changed since the animation began; only a level
    // whose own experience is really met goes up.
    if (!level || playerModel->CurLevelExp() < level->LevelExperience)
        return;
    // The last level row is the top: a full bar there stays full.
    if (static_cast<size_t>(playerModel->Lv()) >= playerModel->LevelTables().size())
        return;
    // The sixth argument raises the level by one; the experience itself was already added by
    // LevelUpSelected.
    playerModel->Change(0, 0, 0.f, 0, 0, 1);
}

void GamePlayingPanel::PlayerLvChanged(int lv) {
    if (GamePlayingPanelView* view = View())
        Write(view->PlayerLevel(), std::to_string(lv));
    // The badge is still updated after the end of the battle, but no choice screen is queued for
    // it.
    if (BattleOver())
        return;
    // One screen per level: one that comes while a screen is up waits for it to close.
    ++pendingLevelUps_;
    OpenWaitingScreens();
}

bool GamePlayingPanel::ChoiceScreenBusy() const {
    if (!uiMgr)
        return false;
    // The name covers the time while a panel is loading, when its pointer can still be null. A
    // closing panel counts as busy too, so the next screen does not open over its closing
    // animation.
    auto busy = [this](const UIBasePanel* panel, const char* name) {
        return uiMgr->IsLoading(name) || (panel && (uiMgr->IsOpen(panel) || panel->Closing()));
    };
    return busy(uiMgr->GetPanel<LevelUpPanel>(), "LevelUpPanel") ||
           busy(uiMgr->GetPanel<TreasureBoxPanel>(), "TreasureBoxPanel") ||
           busy(uiMgr->GetPanel<PreGamePanel>(), "PreGamePanel") ||
           busy(uiMgr->GetPanel<GamePausePanel>(), "GamePausePanel");
}

// Opens at most one screen per call, level-ups before treasure boxes: with two level-ups and one
// box waiting, the box comes third. Called from the events for an immediate start and on each
// frame for the rest. Once the battle is over, the waiting ones are dropped.
void GamePlayingPanel::OpenWaitingScreens() {
    if (pendingLevelUps_ == 0 && pendingTreasures_ == 0)
        return;
    if (BattleOver()) {
        pendingLevelUps_ = pendingTreasures_ = 0;
        return;
    }
    if (!uiMgr || ChoiceScreenBusy())
        return;
    if (pendingLevelUps_ > 0) {
        // Counted down before the panel is asked for, so a nested call cannot open a screen for
        // the same level-up.
        --pendingLevelUps_;
        uiMgr->OpenPanel<LevelUpPanel>(std::make_shared<LevelUpPanelParam>());
    } else {
        --pendingTreasures_;
        uiMgr->OpenPanel<TreasureBoxPanel>(std::make_shared<TreasureBoxPanelParam>());
    }
}

// ---- damage numbers ----

void GamePlayingPanel::HurtCount(int count, engine::Vec3 pos) {
    if (hurtNumbers_)
        hurtNumbers_->HurtCount(count, pos);
}

// ---- drops ----

void GamePlayingPanel::MonsterDrop(GlobalEnum::DropType type, int num, const std::string& resId, int) {
    using DropType = GlobalEnum::DropType;
    // Types without a case are ignored. The effects object is checked where it is used, because it
    // exists only if the entity manager and timer were there in Show.
    switch (type) {
        case DropType::Exp:
            PlaySound(GameConfig::PickExpSoundEffect);
            HandleDropExp(num);
            break;
        case DropType::Coin:
            PlaySound(GameConfig::PickCoinSoundEffect);
            HandleDropCoin(num);
            break;
        case DropType::Hp:
            PlaySound(GameConfig::PickHpSoundEffect);
            HandleDropHp(num);
            break;
        case DropType::Luck:
            HandleDropLuck(num);
            break;
        case DropType::Collect:
            if (dropEffects_)
                dropEffects_->HandleDropCollect();
            break;
        case DropType::Freeze:
            PlaySound(GameConfig::FreezeSoundEffect);
            if (dropEffects_)
                dropEffects_->HandleDropFreeze(num, resId);
            break;
        case DropType::Jet:
            if (dropEffects_)
                dropEffects_->HandleDropJet(num, resId);
            break;
        case DropType::KillAll:
            if (dropEffects_)
                dropEffects_->HandleDropKillAll(resId);
            break;
        case DropType::TreasureBox:
            HandleTreasureBox();
            break;
    }
}

void GamePlayingPanel::HandleDropCoin(int num) {
    // Change takes its amounts by position, with 0 for what stays the same: coins are the eighth
    // argument, health the first and luck the second.
    if (playerModel)
        playerModel->Change(0, 0, 0.f, 0, 0, 0, 0, num);
}

void GamePlayingPanel::HandleDropHp(int num) {
    if (playerModel)
        playerModel->Change(num);
}

void GamePlayingPanel::HandleDropLuck(int num) {
    if (playerModel)
        playerModel->Change(0, num);
}

void GamePlayingPanel::HandleTreasureBox() {
    if (BattleOver())
        return;
    // Counted even while another screen is up; the box then waits its turn behind the level-ups.
    ++pendingTreasures_;
    OpenWaitingScreens();
}

// ---- pause ----

void GamePlayingPanel::OnPauseBtnClick() {
    // After the end the battle stays paused: the button can only pause.
    if (BattleOver()) {
        SetPause(true);
        return;
    }
    // The key or the controller pressed again on the pause screen continues.
    if (uiMgr)
        if (GamePausePanel* screen = uiMgr->GetPanel<GamePausePanel>();
            screen && uiMgr->IsOpen(screen) && !screen->Opening() && !screen->Closing()) {
            screen->OnGoonBtnClick();
            return;
        }
    // A choice screen holds the pause until it closes.
    if (ChoiceScreenBusy())
        return;
    // The pause goes out before the panel is requested, so the battle already stands still while
    // the screen loads.
    SetPause(true);
    if (uiMgr)
        uiMgr->OpenPanel<GamePausePanel>(std::make_shared<GamePausePanelParam>());
}

void GamePlayingPanel::ShowResult(bool success) {
    if (uiMgr)
        uiMgr->OpenPanel<GameOverPanel>(std::make_shared<GameOverPanelParam>(success));
}

void GamePlayingPanel::OpenPreGame() {
    if (preGameAsked_ || BattleOver() || !uiMgr)
        return;
    // Set only when the panel is really requested. Show checks it as well, so showing the HUD
    // again does not bring the screen back.
    preGameAsked_ = true;
    uiMgr->OpenPanel<PreGamePanel>(std::make_shared<PreGamePanelParam>());
}

void GamePlayingPanel::OnFocusChanged(bool focused) {
    // Skips the broadcast when already paused, for instance under a choice screen.
    if (!focused && !paused_ && shown_)
        SetPause(true);
}

void GamePlayingPanel::SetPause(bool pause) {
    // Set directly as well as through this panel's own subscription, so it is right even when the
    // events are not connected.
    paused_ = pause;
    EventManager::GamePauseStateEvent.BroadCastEvent(pause);
}

bool GamePlayingPanel::BattleOver() const {
    return playStage && playStage->GameOver();
}

void GamePlayingPanel::PlaySound(int id) {
    if (audioMgr)
        audioMgr->Play(id);
}

}  // namespace Game
