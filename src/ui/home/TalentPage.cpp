/*
 * Runs the talent tab: clicks from the view become calls on the talent manager, and the manager's
 * change event becomes a redraw. Build clears any former state, creates the view, subscribes and
 * draws once; Dispose undoes those links and also runs on destruction. Apart from the advert
 * badge, the click handlers leave redrawing to the change event. Advert rewards arrive through a
 * callback guarded by the shared alive_ flag.
 */
#include "ui/home/TalentPage.h"
#include "ui/framework/InstantiateView.h"

#include <string>
#include <utility>

#include "core/Delegate.h"
#include "core/GameConfig.h"
#include "core/Timer.h"
#include "core/events/EventManager.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/templates/TemplateBuilder.h"
#include "progression/LanguageMgr.h"
#include "progression/TalentMgr.h"
#include "progression/UserModel.h"
#include "ui/framework/UIBasePanel.h"
#include "ui/home/TalentPanelView.h"
#include "ui/widgets/UIButton.h"
#include "world/AudioMgr.h"

namespace Game {

TalentPage::~TalentPage() {
    Dispose();
}

bool TalentPage::Build(engine::Transform& root, Deps deps) {
    // A second Build must not stack its subscriptions on the first one's. If a check below fails,
    // the page is therefore left without view or services.
    Dispose();
    if (!deps.talentMgr) {
        engine::Log::Error("talent page: no talent manager; the page is not built");
        return false;
    }
    TalentPanelView* view =
        InstantiateView<TalentPanelView>(kPrefab, root.GetObject(), "talent page", "TalentPanelView");
    if (!view)
        return false;
    deps_ = std::move(deps);
    view_ = view;
    // Each build gets a new flag, so an advert started under an earlier build cannot reward this
    // one.
    alive_ = std::make_shared<bool>(true);
    itemClick_ = view->OnTalentItemClickEvent.Subscribe([this](int id) { OnTalentItemClick(id); });
    if (UIButton* b = view->LevelUpBtn())
        buttons_.push_back(b->onClick.Connect([this] { OnLevelUpClick(); }));
    if (UIButton* b = view->ResetBtn()) {
        b->DefaultAudio = GameConfig::ResetTalentSoundEffect;
        buttons_.push_back(b->onClick.Connect([this] { OnResetClick(); }));
    }
    // Built after the owner gave its view's buttons their services: the page's own get them here.
    if (deps_.audioMgr)
        for (UIButton* b : view->GetObject().GetComponentsInChildren<UIButton>(true))
            if (!b->Injected())
                b->SetAudioMgr(deps_.audioMgr);
    dataChanged_ =
        deps_.talentMgr->TalentDataChangeEvent.Subscribe([this](const TalentData& data) { Redraw(data); });
    Redraw(deps_.talentMgr->TalentData());
    return true;
}

void TalentPage::Dispose() {
    // From here on, pending advert answers find the flag false or expired and do nothing.
    if (alive_)
        *alive_ = false;
    alive_.reset();
    dataChanged_.Release();
    itemClick_.Release();
    buttons_.clear();
    // Several purchases in quick succession can each have queued a sound, so removal repeats until
    // it returns false. This has to come before deps_ is cleared, because the timer is reached
    // through it.
    if (deps_.timer)
        while (deps_.timer->RemoveTask(Core::Delegate::From<&TalentPage::PlayLevelUpSound>(this))) {
        }
    deps_ = {};
    view_ = nullptr;
}

void TalentPage::Redraw(const TalentData& data) {
    // The selection follows the records, not just the last click. When no entry is selected, the
    // former id stays.
    for (const TalentItemInfo& info : data.TalentItemInfos)
        if (info.Selected)
            curSelectId_ = info.Id;
    if (view_)
        view_->Refresh(data);
    UpdateAdBadge();
}

void TalentPage::UpdateAdBadge() {
    if (!view_ || !deps_.talentMgr || !deps_.userModel)
        return;
    // The badge shows once ClickCount has reached TalentNum: 3 against 3 shows it, 2 against 3
    // keeps the plain label.
    view_->ShowAdBadge(deps_.talentMgr->TalentData().ClickCount >= deps_.userModel->TalentNum());
}

void TalentPage::Tip(int textId) const {
    EventManager::TipEvent.Invoke(LanguageMgr::GetLanguage(textId));
}

void TalentPage::PlayAd(AdKey adKey, std::function<void()> onEarned) {
    if (!deps_.owner) {
        engine::Log::Error("talent page: no panel to play advert " + std::string(AdKeyName(adKey)) +
                           " from; refused");
        return;
    }
    // The callback holds a weak copy of the flag, so it can test whether the page still stands
    // without touching the page itself.
    std::weak_ptr<bool> alive = alive_;
    deps_.owner->PlayAdOrExchange(
        adKey,
        [alive, onEarned = std::move(onEarned)](bool success) {
            // A skipped advert, or an answer after the page was torn down, gives nothing.
            if (auto a = alive.lock(); success && a && *a)
                onEarned();
        },
        true);
}

void TalentPage::OnTalentItemClick(int id) {
    TalentMgr* mgr = deps_.talentMgr;
    TalentItemInfo* info = mgr ? mgr->GetTalentItemInfo(id) : nullptr;
    if (!info)
        return;
    if (!info->IsLock) {
        curSelectId_ = id;
        mgr->SelectInfo(id);
        return;
    }
    // A locked talent changes nothing until the advert succeeds; then it is selected first and
    // unlocked second. The callback captures the id and not the record pointer, since the answer
    // may come much later.
    PlayAd(AdKey::gift_upgrade, [this, id] {
        curSelectId_ = id;
        deps_.talentMgr->SelectInfo(id);
        deps_.talentMgr->UnLockInfo(id);
    });
}

void TalentPage::OnLevelUpClick() {
    TalentMgr* mgr = deps_.talentMgr;
    // An id of 0 means that nothing has been selected yet, so the manager is not asked.
    TalentItemInfo* info = mgr && curSelectId_ != 0 ? mgr->GetTalentItemInfo(curSelectId_) : nullptr;
    if (!info || info->IsLock)
        return;
    UpdateAdBadge();
    // The top level first: a finished talent never sends the player to the shop.
    if (info->IsMaxLevel()) {
        Tip(kTopLevelText);
        return;
    }
    if (info->NoMoney) {
        if (deps_.showShopPage)
            deps_.showShopPage(kCoinShopPage);
        Tip(kNotEnoughCoinsText);
        return;
    }
    // The sound is queued just when the manager reports the purchase as done. Without a timer the
    // purchase still goes through, but this page plays no sound for it.
    if (mgr->LevelUpInfo(curSelectId_, true) && deps_.timer)
        deps_.timer->AddTask(kLevelUpSoundDelay, false,
                             Core::Delegate::From<&TalentPage::PlayLevelUpSound>(this));
}

void TalentPage::PlayLevelUpSound() {
    if (deps_.audioMgr)
        deps_.audioMgr->Play(GameConfig::TalentUpSoundEffect);
}

void TalentPage::OnResetClick() {
    if (!deps_.talentMgr)
        return;
    // The manager is read through the page again when the answer comes; PlayAd runs this callback
    // only while the build that started the advert still stands.
    PlayAd(AdKey::gift_reset, [this] { deps_.talentMgr->ResetTalent(); });
}

}  // namespace Game
