/*
 * Runs a treasure box from opening to payment. Open pauses the battle, wires the view and starts
 * the clip; the view's animEnd leads to OnAnimEnd, which draws the upgrades into itemInfos and
 * shows them. From then on ShowsResult() admits one of the three buttons, each of which sets paid_
 * and ends in Finish. Close undoes the wiring and unpauses unless the battle is over.
 */
#include "ui/battle/TreasureBoxPanel.h"

#include <utility>

#include "battle/player/PlayerModel.h"
#include "battle/stage/PlayStage.h"
#include "core/GameConfig.h"
#include "core/Tools.h"
#include "core/events/EventManager.h"
#include "progression/LanguageMgr.h"
#include "progression/UserModel.h"
#include "ui/battle/BattleAdvert.h"
#include "ui/battle/BattleTexts.h"
#include "ui/battle/OfferOverride.h"
#include "ui/framework/AdKey.h"
#include "ui/framework/UIManager.h"
#include "ui/widgets/UIButton.h"
#include "world/AudioMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace Game {

TreasureBoxPanelView* TreasureBoxPanel::View() const {
    return dynamic_cast<TreasureBoxPanelView*>(UIBasePanel::View());
}

void TreasureBoxPanel::InjectFields(Injection::Injector& injector) {
    UIBaseModelPanel::InjectFields(injector);
    offers_ = injector.GetContext().TryGet<OfferOverride>();
}

void TreasureBoxPanel::Init() {
    UIBaseModelPanel::Init();
    InjectView();
    view = View();
}

void TreasureBoxPanel::Open(ParamPtr param, Callback callBack) {
    UIBaseModelPanel::Open(std::move(param), std::move(callBack));
    open_ = true;
    resultShown_ = false;
    paid_ = false;
    itemInfos.clear();
    EventManager::GamePauseStateEvent.BroadCastEvent(true);
    wires_.clear();
    if (!view)
        return;
    view->SelfActive(false);
    if (UIButton* b = view->SubmitBtn())
        wires_.push_back(b->onClick.Connect([this] { OnSubmitBtnClick(); }));
    if (UIButton* b = view->DoubleBtn())
        wires_.push_back(b->onClick.Connect([this] { OnDoubleBtnClick(); }));
    if (UIButton* b = view->AddHpBtn())
        wires_.push_back(b->onClick.Connect([this] { OnAddHpBtnClick(); }));
    // Connected before Play below, because the view emits animEnd from inside Play when there is
    // no animator or the clip does not start.
    wires_.push_back(view->animEnd.Connect([this] { OnAnimEnd(); }));
    if (audioMgr)
        audioMgr->Play(GameConfig::TreasureBoxOpenSoundEffect);
    view->Play();
}

void TreasureBoxPanel::Close(Callback callBack) {
    // The open_ flag limits the unpause to one per Open, while the base Close runs on each call.
    if (std::exchange(open_, false)) {
        wires_.clear();
        if (view)
            view->SelfActive(false);
        const bool dead = (playerModel && playerModel->IsDie()) || (playStage && playStage->GameOver());
        if (!dead)
            EventManager::GamePauseStateEvent.BroadCastEvent(false);
    }
    UIBaseModelPanel::Close(std::move(callBack));
}

void TreasureBoxPanel::Dispose() {
    wires_.clear();
    open_ = false;
    view = nullptr;
    itemInfos.clear();
    UIBaseModelPanel::Dispose();
}

void TreasureBoxPanel::OnAnimEnd() {
    // A second end event for the same box must not draw again, or the offers on screen would
    // change.
    if (!open_ || resultShown_)
        return;
    itemInfos.clear();
    using From = GlobalEnum::LuckOpenFormType;
    std::vector<SkillItemInfo> list;
    // An installed roll wins even when it returns an empty list; the player's own draw is used
    // only when there is no roll.
    if (offers_ && offers_->roll)
        list = offers_->roll(From::TreasureBox);
    else if (playerModel)
        list = playerModel->RandomLuckSkillInfos(From::TreasureBox);
    resultShown_ = true;
    // Nothing to offer: the box stays shut, and the buttons pay nothing.
    if (list.empty())
        return;
    const int n = offers_ && offers_->luckCount ? offers_->luckCount()
                  : playerModel                 ? playerModel->GetLuckCount()
                                                : 0;
    // Takes entries in the order of the drawn indexes: with five in the list and indexes 4, 0 and
    // 2, those three are shown in that order. Indexes outside the list are skipped.
    for (int i : Tools::GetRandomNoRepeatArray(0, static_cast<int>(list.size()), n))
        if (i >= 0 && static_cast<size_t>(i) < list.size())
            itemInfos.push_back(list[static_cast<size_t>(i)]);
    if (view)
        view->Refresh(itemInfos);
}

void TreasureBoxPanel::Pay(int coinsPerItem, int rounds) {
    paid_ = true;
    if (!playerModel)
        return;
    // A copy, so that the loops do not depend on itemInfos staying unchanged during the calls into
    // playerModel.
    const std::vector<SkillItemInfo> granted = itemInfos;
    // With three upgrades, submit pays 3 × 100 = 300 coins and adds each skill once; double pays 3
    // × 200 = 600 and adds each twice.
    playerModel->Change(0, 0, 0.f, 0, 0, 0, 0, static_cast<int>(granted.size()) * coinsPerItem);
    for (int r = 0; r < rounds; ++r)
        for (const SkillItemInfo& info : granted)
            playerModel->AddSkill(info.Id);
}

void TreasureBoxPanel::OnSubmitBtnClick() {
    if (!ShowsResult())
        return;
    // The view's coin line multiplies by the same 100, so both numbers have to change together.
    Pay(100, 1);
    Finish();
}

void TreasureBoxPanel::OnDoubleBtnClick() {
    if (!ShowsResult())
        return;
    RequestBattleAdvert(
        *this, AdKey::reward_double, userModel, [this] { return ShowsResult(); },
        [this] {
            Pay(200, 2);
            Finish();
        });
}

void TreasureBoxPanel::OnAddHpBtnClick() {
    if (!ShowsResult())
        return;
    RequestBattleAdvert(
        *this, AdKey::recover_HP, userModel, [this] { return ShowsResult(); },
        [this] {
            // Marked here because the heal does not go through Pay; the upgrades and coins are
            // forgone.
            paid_ = true;
            if (playerModel)
                playerModel->Change(playerModel->HpLimit());
            Finish();
        });
}

void TreasureBoxPanel::Finish() {
    if (uiMgr && uiMgr->GetTopPanel() == this)
        uiMgr->ClosePanel<TreasureBoxPanel>();
    else
        Close({});
}

}  // namespace Game
