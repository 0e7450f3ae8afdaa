/*
 * Runs the choice between offered skills while the battle is paused. Show resets the choice, lets
 * the base fill the offers through RefreshSkills and then connects the buttons. A click or the
 * take-all reward broadcasts the skills to grant, then LevelUpSelectedEvent, and closes the panel.
 * Hide resumes the battle unless it has ended. The flags shown_ and chosen_ together guard against
 * a second choice while the panel closes.
 */
#include "ui/battle/LevelUpPanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle/player/PlayerModel.h"
#include "battle/player/SkillModelBase.h"
#include "battle/stage/PlayStage.h"
#include "core/GameConfig.h"
#include "core/events/EventManager.h"
#include "progression/LanguageMgr.h"
#include "progression/UserModel.h"
#include "skills/display/SkillContentComp.h"
#include "ui/battle/BattleAdvert.h"
#include "ui/battle/BattleTexts.h"
#include "ui/battle/GamePlayingPanel.h"
#include "ui/battle/OfferOverride.h"
#include "ui/framework/AdKey.h"
#include "ui/framework/UIManager.h"
#include "ui/widgets/UIButton.h"
#include "world/AudioMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace Game {

LevelUpPanelView* LevelUpPanel::View() const {
    return dynamic_cast<LevelUpPanelView*>(UIBasePanel::View());
}

void LevelUpPanel::InjectFields(Injection::Injector& injector) {
    SkillIconPanel::InjectFields(injector);
    // The override is optional; without one, RollOffers asks the hero's model.
    offers_ = injector.GetContext().TryGet<OfferOverride>();
}

void LevelUpPanel::Init() {
    SkillIconPanel::Init();
    InjectView();
    // Cached for the other methods, so it must be read after InjectView has run; it stays null if
    // the view has another type.
    view = View();
}

void LevelUpPanel::Show() {
    shown_ = true;
    // Must be reset before the base Show: with the flag left over from the last choice,
    // RefreshSkills would keep the old offers.
    chosen_ = false;
    // This panel has its own skill strip, so the HUD's is closed here and opened again in Hide.
    if (uiMgr)
        if (GamePlayingPanel* hud = uiMgr->GetPanel<GamePlayingPanel>())
            hud->HideSkillInfo();
    // The base rolls the first offers through RefreshSkills.
    SkillIconPanel::Show();
    EventManager::GamePauseStateEvent.BroadCastEvent(true);
    buttons_.clear();
    itemClick_.Release();
    if (view) {
        if (UIButton* b = view->ReSelectBtn())
            buttons_.push_back(b->onClick.Connect([this] { OnReselectBtnClick(); }));
        if (UIButton* b = view->TakeAllBtn())
            buttons_.push_back(b->onClick.Connect([this] { OnTakeAllBtnBtnClick(); }));
        itemClick_ = view->OnItemClickEvent.Subscribe([this](int id) { OnItemClick(id); });
    }
    if (audioMgr)
        audioMgr->Play(GameConfig::PlayerLevelUpSoundEffect);
    ShowSkillInfo();
    // Copies the offers, so it has to follow the roll made during the base Show.
    SetTakeAll();
}

void LevelUpPanel::Hide() {
    SkillIconPanel::Hide();
    // Taking the flag and clearing it in one step makes a repeated Hide send no second resume.
    const bool wasShown = std::exchange(shown_, false);
    // A dead hero or a finished stage keeps the pause, which then belongs to what follows.
    const bool dead = (playerModel && playerModel->IsDie()) || (playStage && playStage->GameOver());
    if (wasShown && !dead)
        EventManager::GamePauseStateEvent.BroadCastEvent(false);
    buttons_.clear();
    itemClick_.Release();
    HideSkillInfo();
    if (uiMgr)
        if (GamePlayingPanel* hud = uiMgr->GetPanel<GamePlayingPanel>())
            hud->ShowSkillInfo();
}

void LevelUpPanel::Dispose() {
    buttons_.clear();
    itemClick_.Release();
    shown_ = false;
    view = nullptr;
    luckInfos.clear();
    takeAlls.clear();
    SkillIconPanel::Dispose();
}

bool LevelUpPanel::Choosing() const {
    return shown_ && !chosen_ && !Closing();
}

void LevelUpPanel::RollOffers() {
    luckInfos.clear();
    using From = GlobalEnum::LuckOpenFormType;
    if (offers_ && offers_->roll)
        luckInfos = offers_->roll(From::LevelUp);
    else if (playerModel)
        luckInfos = playerModel->RandomLuckSkillInfos(From::LevelUp);
}

void LevelUpPanel::ShowOffers() {
    if (!view)
        return;
    // One text per offer in the same order, since the view gets both lists side by side. A held
    // skill shows the level it would reach: held at 2, it reads 3.
    std::vector<std::string> levels;
    for (const SkillItemInfo& info : luckInfos) {
        const SkillModelBase* held = playerModel ? playerModel->GetSkillModel(info.Id) : nullptr;
        if (info.MaxLevel != 0)
            levels.emplace_back();  // a bag has no level
        else if (held)
            levels.push_back(LanguageMgr::GetLanguage(BattleTexts::Level) + " " +
                             std::to_string(held->LV() + 1));
        else
            levels.push_back(LanguageMgr::GetLanguage(BattleTexts::NewSkill));
    }
    view->Refresh(luckInfos, levels);
}

void LevelUpPanel::RefreshSkills(const Infos* lefts, const Infos* rights, const Lines* factors) {
    // A granted choice changes the roster while the panel closes: the offers stay, so a bag still
    // finds the amount it pays among the hero's offers.
    if (!chosen_) {
        RollOffers();
        ShowOffers();
    }
    if (view)
        if (SkillContentComp* strip = view->SkillContent())
            strip->RefreshSkills(lefts, rights, factors);
}

void LevelUpPanel::ShowSkillInfo() {
    if (view)
        if (SkillContentComp* strip = view->SkillContent())
            strip->Open();
}

void LevelUpPanel::HideSkillInfo() {
    if (view)
        if (SkillContentComp* strip = view->SkillContent())
            strip->Close();
}

void LevelUpPanel::SetTakeAll() {
    takeAlls.clear();
    for (const SkillItemInfo& info : luckInfos)
        takeAlls.emplace_back(info.Id, info.IconId, info.Des, info.Name);
}

void LevelUpPanel::OnItemClick(int skillId) {
    // The closing tween still shows the items: only the first choice counts.
    if (!Choosing())
        return;
    // Set before the broadcasts, because granting a skill can lead back into RefreshSkills, which
    // would otherwise roll new offers.
    chosen_ = true;
    // Only what is offered is granted: a stale id, or 0 from a level-up with nothing to offer, passes.
    const bool offered = std::any_of(luckInfos.begin(), luckInfos.end(),
                                     [skillId](const SkillItemInfo& info) { return info.Id == skillId; });
    if (offered)
        EventManager::SkillLevelUpEvent.BroadCastEvent(skillId);
    // Sent even if nothing was granted, so that the HUD's queue of experience parts moves on. It
    // follows the grant, so the next part is applied to a hero who already has the skill.
    EventManager::LevelUpSelectedEvent.BroadCastEvent();
    Finish();
}

void LevelUpPanel::OnReselectBtnClick() {
    if (!Choosing())
        return;
    // The choice can be made while the advert is under way, so the request also gets a check
    // whether it is still open. The take-all list is rebuilt after the roll to match the new
    // offers.
    RequestBattleAdvert(
        *this, AdKey::spell_roll, userModel, [this] { return Choosing(); },
        [this] {
            RollOffers();
            ShowOffers();
            SetTakeAll();
        });
}

void LevelUpPanel::OnTakeAllBtnBtnClick() {
    if (!Choosing())
        return;
    RequestBattleAdvert(
        *this, AdKey::spell_all, userModel, [this] { return Choosing(); },
        [this] {
            chosen_ = true;
            // A copy, because a handler of the broadcasts could change or clear takeAlls during
            // the loop.
            const std::vector<SkillItemInfo> all = takeAlls;
            for (const SkillItemInfo& info : all)
                EventManager::SkillLevelUpEvent.BroadCastEvent(info.Id);
            EventManager::LevelUpSelectedEvent.BroadCastEvent();
            Finish();
        });
}

void LevelUpPanel::Finish() {
    // Goes through the manager only when this panel is on top; with another one above it, the
    // panel closes itself.
    if (uiMgr && uiMgr->GetTopPanel() == this)
        uiMgr->ClosePanel<LevelUpPanel>();
    else
        Close({});
}

}  // namespace Game
