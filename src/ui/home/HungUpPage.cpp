/*
 * Runs the hang-up tab between the hero manager, which holds the expedition state, and the view,
 * which only draws. Build makes the view, connects its buttons and subscribes to the manager's
 * events. Clicks ask the manager for a state change, and its refresh event leads back to Redraw.
 * The click handlers check the state again themselves, and after Dispose they find no manager and
 * do nothing.
 */
#include "ui/home/HungUpPage.h"
#include "ui/framework/InstantiateView.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/events/EventManager.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/ui/Text.h"
#include "progression/LanguageMgr.h"
#include "progression/RoleChoicesMgr.h"
#include "ui/framework/PanelRegistry.h"
#include "ui/framework/UIManager.h"
#include "ui/home/HungUpView.h"
#include "ui/widgets/UIButton.h"

namespace Game {

namespace {

// The language row with "{0}", "{1}", ... filled in order.
std::string Fill(int textId, std::initializer_list<std::string_view> args) {
    std::string text = LanguageMgr::GetLanguage(textId);
    int i = 0;
    for (std::string_view arg : args) {
        const std::string key = "{" + std::to_string(i++) + "}";
        // The search goes on behind the inserted text, so an argument that contains its own key is
        // not filled again and cannot loop forever. Example: "{0}/{1}" with 2 and 5 becomes "2/5".
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + arg.size()))
            text.replace(at, key.size(), arg);
    }
    return text;
}

}  // namespace

HungUpPage::~HungUpPage() {
    Dispose();
}

bool HungUpPage::Build(engine::Transform& root, Deps deps) {
    // Clears the links of an earlier Build first, so that one event is not handled twice.
    Dispose();
    if (!deps.roleMgr) {
        engine::Log::Error("hang-up page: no hero manager; the page is not built");
        return false;
    }
    HungUpView* view = InstantiateView<HungUpView>(kPrefab, root.GetObject(), "hang-up page", "HungUpView");
    if (!view)
        return false;
    deps_ = deps;
    view_ = view;
    // Has to be set before the first Redraw: the view skips reward descriptions while it has no
    // text source.
    view_->textOf = [](int id) { return LanguageMgr::GetLanguage(id); };
    slotClick_ = view_->OnAutoRoleBtnClickEvent.Subscribe([this](UIButton*) { OnSlotClick(); });
    if (UIButton* b = view_->StartBattleBtn)
        buttons_.push_back(b->onClick.Connect([this] { OnStartClick(); }));
    if (UIButton* b = view_->TakeRewardBtn)
        buttons_.push_back(b->onClick.Connect([this] { OnTakeClick(); }));
    // Built after the owner gave its view's buttons their services: the page's own get them here.
    if (deps_.audioMgr)
        for (UIButton* b : view->GetObject().GetComponentsInChildren<UIButton>(true))
            if (!b->Injected())
                b->SetAudioMgr(deps_.audioMgr);
    RoleChoicesMgr* mgr = deps_.roleMgr;
    refresh_ = mgr->OnAutoRoleRefreshEvent.Subscribe([this] { Redraw(); });
    time_ = mgr->OnAutoRoleTimeUpdateEvent.Subscribe([this](int left) {
        if (view_)
            view_->RefreshAutoTime(left);
    });
    language_ = EventManager::LanguageChangeEvent.Subscribe([this] {
        if (view_)
            view_->RefreshTexts();
        // The count is the page's own text, so RefreshTexts in the view does not reach it.
        ShowCount();
    });
    Redraw();
    return true;
}

void HungUpPage::Dispose() {
    refresh_.Release();
    time_.Release();
    language_.Release();
    slotClick_.Release();
    buttons_.clear();
    if (view_)
        view_->textOf = {};
    deps_ = {};
    view_ = nullptr;
}

void HungUpPage::Redraw() {
    RoleChoicesMgr* mgr = deps_.roleMgr;
    if (!view_ || !mgr)
        return;
    const AutoRoleData& data = mgr->AutoRoleData();
    // Works on a copy, so the changes below leave the manager's records as they are. The view gets
    // pointers into this vector, so it must not grow while they are in use.
    shownRoles_ = data.AutoRoleInfos;
    std::vector<HungUpRole> roles;
    roles.reserve(shownRoles_.size());
    for (RoleInfo& info : shownRoles_) {
        // The level shown is the one paid: the hero's level on the roster now.
        if (const RoleInfo* now = mgr->GetRoleInfo(info.RoleId)) {
            info.MaxLevel = now->MaxLevel;
            info.SetCurLevel(now->CurLevel());
        }
        info.Lock = false;
        info.CurDayFreeOneTime = false;
        roles.push_back({info.RoleId, info.IconId, &info});
    }
    view_->RefreshAutoRole(roles);
    view_->RefreshReward(mgr->GetAutoReward());
    view_->RefreshState(data.AutoState);
    // Shows the time left at once instead of waiting for the next tick.
    if (data.AutoState == RoleChoicesMgr::AutoRunning)
        view_->RefreshAutoTime(mgr->RefreshDownTime());
    ShowCount();
}

void HungUpPage::ShowCount() {
    if (!view_ || !view_->countText || !deps_.roleMgr)
        return;
    const size_t sent = deps_.roleMgr->AutoRoleData().AutoRoleInfos.size();
    view_->countText->text =
        Fill(kCountText, {std::to_string(sent), std::to_string(RoleChoicesMgr::MaxAutoCount)});
}

void HungUpPage::OnSlotClick() {
    RoleChoicesMgr* mgr = deps_.roleMgr;
    if (!mgr)
        return;
    const AutoRoleData& data = mgr->AutoRoleData();
    // Anything but idle stops here, so a finished expedition that is not collected yet gets the
    // same tip.
    if (data.AutoState != RoleChoicesMgr::AutoIdle) {
        Tip(LanguageMgr::GetLanguage(kRunningText));
        return;
    }
    if (static_cast<int>(data.AutoRoleInfos.size()) >= RoleChoicesMgr::MaxAutoCount)
        return;
    if (!deps_.uiMgr || !PanelRegistry::Instance().FindByName(kSelectPanel)) {
        engine::Log::Error(std::string("hang-up page: no UI manager or no panel ") + kSelectPanel +
                           "; no hero can be chosen");
        return;
    }
    deps_.uiMgr->OpenPanelByName(kSelectPanel);
}

void HungUpPage::OnStartClick() {
    RoleChoicesMgr* mgr = deps_.roleMgr;
    if (!mgr || mgr->AutoRoleData().AutoState != RoleChoicesMgr::AutoIdle)
        return;
    if (mgr->AutoRoleData().AutoRoleInfos.empty()) {
        Tip(LanguageMgr::GetLanguage(kNoHeroText));
        return;
    }
    // No redraw here: the view changes when the manager fires its refresh event.
    mgr->ChangeAutoRoleState(RoleChoicesMgr::AutoRunning);
}

void HungUpPage::OnTakeClick() {
    RoleChoicesMgr* mgr = deps_.roleMgr;
    if (!mgr || mgr->AutoRoleData().AutoState != RoleChoicesMgr::AutoFinished)
        return;
    // Worked out before the take empties the list.
    std::vector<RewardInfo> paid = mgr->GetAutoReward();
    // The state passed is the one the expedition is already in, which here means collecting it. On
    // false there is no tip and lastTaken_ keeps the earlier payment.
    if (!mgr->ChangeAutoRoleState(RoleChoicesMgr::AutoFinished))
        return;
    lastTaken_ = std::move(paid);
    Tip(TakenText(lastTaken_));
}

std::string HungUpPage::TakenText(const std::vector<RewardInfo>& paid) const {
    std::string parts;
    const std::string separator = LanguageMgr::GetLanguage(kRewardSeparatorText);
    for (const RewardInfo& r : paid) {
        // Puts the separator between parts, not before the first: two rewards give "A ×50", the
        // separator, then "B ×3".
        if (!parts.empty())
            parts += separator;
        parts += Fill(kRewardPartText, {LanguageMgr::GetLanguage(r.DesId), std::to_string(r.Num)});
    }
    return Fill(kTakenText, {parts});
}

void HungUpPage::Tip(const std::string& text) const {
    EventManager::TipEvent.Invoke(text);
}

}  // namespace Game
