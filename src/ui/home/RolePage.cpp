/*
 * Connects the hero tab's view with the hero manager. Build creates the view, wires its clicks and
 * subscribes to the manager; Dispose undoes this and may be repeated. A click passes through a
 * handler to the manager, and the outcome returns through its selection and refresh events, which
 * redraw the roster and the detail area. deps_, view_ and alive_ are set together in Build and
 * cleared together in Dispose, so the handlers test them before use.
 */
#include "ui/home/RolePage.h"
#include "ui/framework/InstantiateView.h"

#include <string>
#include <utility>

#include "core/GameConfig.h"
#include "core/GlobalEnum.h"
#include "core/Tools.h"
#include "core/events/EventManager.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/templates/TemplateBuilder.h"
#include "progression/LanguageMgr.h"
#include "progression/RoleChoicesMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/ResourceRows.h"
#include "tables/rows/SkillRows.h"
#include "ui/framework/UIBasePanel.h"
#include "ui/framework/UIManager.h"
#include "ui/home/RoleLevelUpPanel.h"
#include "ui/widgets/UIButton.h"
#include "world/AudioMgr.h"

namespace Game {

RolePage::~RolePage() {
    Dispose();
}

// Starts from a disposed page, so building twice does not double the subscriptions. `deps` is a
// separate copy, untouched when Dispose clears deps_. A missing manager or view returns false and
// leaves the page empty.
bool RolePage::Build(engine::Transform& root, Deps deps) {
    Dispose();
    if (!deps.roleMgr) {
        engine::Log::Error("hero page: no hero manager; the page is not built");
        return false;
    }
    RoleChoicesPanelView* view =
        InstantiateView<RoleChoicesPanelView>(kPrefab, root.GetObject(), "hero page", "RoleChoicesPanelView");
    if (!view)
        return false;
    deps_ = std::move(deps);
    view_ = view;
    // Each build gets a fresh flag, so an advert answer from an earlier build finds its own flag
    // gone even if the page has been built again.
    alive_ = std::make_shared<bool>(true);
    itemClick_ = view->OnHeroItemClickEvent.Subscribe([this](int id) { OnHeroItemClick(id); });
    // Ties a button to a member handler and keeps the connection in buttons_ for Dispose to drop.
    // A button the view did not find is skipped.
    auto wire = [this](UIButton* b, void (RolePage::*action)()) {
        if (b)
            buttons_.push_back(b->onClick.Connect([this, action] { (this->*action)(); }));
    };
    wire(view->UnlockBtn(), &RolePage::OnUnlockClick);
    wire(view->TrialBtn(), &RolePage::OnTrialClick);
    wire(view->LevelUpBtn(), &RolePage::OnLevelUpClick);
    wire(view->FightBtn(), &RolePage::OnFightClick);
    // Built after the owner gave its view's buttons their services: the page's own get them here.
    if (deps_.audioMgr)
        for (UIButton* b : view->GetObject().GetComponentsInChildren<UIButton>(true))
            if (!b->Injected())
                b->SetAudioMgr(deps_.audioMgr);
    RoleChoicesMgr* mgr = deps_.roleMgr;
    selectRole_ = mgr->OnSelectRoleEvent.Subscribe([this](const RoleInfo& role) { OnSelectRole(role); });
    roleRefresh_ = mgr->OnRoleRefreshEvent.Subscribe([this] { RedrawRoster(); });
    // The events tell only of later changes, so the present state is drawn once by hand.
    RedrawRoster();
    return true;
}

void RolePage::Dispose() {
    // The flag is lowered before the reset, so a callback that holds its own reference at that
    // moment also sees the page as gone.
    if (alive_)
        *alive_ = false;
    alive_.reset();
    selectRole_.Release();
    roleRefresh_.Release();
    itemClick_.Release();
    buttons_.clear();
    deps_ = {};
    view_ = nullptr;
}

// Gathers the detail texts from the tables. Without a role row the result carries just the rig, so
// the figure can still be shown while the texts are blank.
RoleShowInfo RolePage::Describe(const RoleInfo& role) const {
    RoleShowInfo show;
    // A hero with id 3 and no ResId uses the rig "Hero3".
    show.rig = role.ResId.empty() ? "Hero" + std::to_string(role.RoleId) : role.ResId;
    const RoleTableTable* row = deps_.roleMgr ? deps_.roleMgr->GetRoleTable(role.RoleId) : nullptr;
    if (!row) {
        engine::Log::Warning("hero page: no role row for hero " + std::to_string(role.RoleId));
        return show;
    }
    show.name = LanguageMgr::GetLanguage(row->Name);
    show.description = LanguageMgr::GetLanguage(row->Description);
    const std::string passive = LanguageMgr::GetLanguage(row->PassiveDescription);
    // Only the first percentage is filled into the passive text; with none listed the text is used
    // as it is.
    show.passive = row->PassiveEffectPercent.empty()
                       ? passive
                       : Tools::GetDescription(passive, row->PassiveEffectPercent.front(), true);
    // The manager needs no test here: a row was found, and that can only come from a manager that
    // is present.
    if (const ActiveSkillTableTable* skill = deps_.roleMgr->GetSkillTable(*row)) {
        show.weaponName = LanguageMgr::GetLanguage(skill->Name);
        show.weaponDescription = LanguageMgr::GetLanguage(skill->Description);
    }
    const ArtResourceTableTable* art =
        deps_.tableMgr ? deps_.tableMgr->GetTableById<ArtResourceTableTable>(row->ExclusiveSkillId) : nullptr;
    // The art row's icon wins. Without one, skill id 12 gives "Icon/icon_skill_12".
    show.weaponIcon =
        "Icon/" +
        (art && !art->IconId.empty() ? art->IconId : "icon_skill_" + std::to_string(row->ExclusiveSkillId));
    return show;
}

void RolePage::OnSelectRole(const RoleInfo& role) {
    if (!view_)
        return;
    // A new fighting hero is told only as a selection: the roster's badges move with it.
    if (deps_.roleMgr)
        view_->RefreshRoster(deps_.roleMgr->GetRoleInfos(), role.RoleId);
    // Comes after the roster refresh, so the frame is set on items already holding the current
    // heroes.
    view_->ShowRole(role, Describe(role));
}

// With nothing selected, id 0 is passed as the selection and the detail area is left as it was.
void RolePage::RedrawRoster() {
    if (!view_ || !deps_.roleMgr)
        return;
    const RoleInfo* selected = deps_.roleMgr->CurSelectRole();
    view_->RefreshRoster(deps_.roleMgr->GetRoleInfos(), selected ? selected->RoleId : 0);
    // Levels and unlocks change the selected hero's area as well, without the selection sound.
    if (selected)
        view_->ShowRole(*selected, Describe(*selected));
}

void RolePage::Tip(int textId) const {
    EventManager::TipEvent.Invoke(LanguageMgr::GetLanguage(textId));
}

void RolePage::OnHeroItemClick(int id) {
    if (!deps_.roleMgr)
        return;
    // The pick's own sound: the manager also re-sends the selection on every coin or language change,
    // and a talent bought on another tab must not sound like a hero picked.
    if (deps_.audioMgr)
        deps_.audioMgr->Play(GameConfig::SelectRoleSoundEffect);
    // Nothing is drawn here; the selection event leads to OnSelectRole.
    deps_.roleMgr->SelectRole(id);
}

// Acts only on a locked hero whose price is in fragments; other cost types are ignored without a
// message. A refused unlock is told as too few fragments.
void RolePage::OnUnlockClick() {
    RoleChoicesMgr* mgr = deps_.roleMgr;
    const RoleInfo* role = mgr ? mgr->CurSelectRole() : nullptr;
    if (!role || !role->Lock || role->LockCostType != GlobalEnum::CostType::Fragment)
        return;
    if (!mgr->UnlockByFragment(role->RoleId))
        Tip(kNotEnoughFragmentsText);
}

// Starts a trial fight with a locked hero after an advert or its exchange. The checks run from the
// hero's state to the page's services, so the player gets a toast for a used-up trial and the log
// gets the missing service.
void RolePage::OnTrialClick() {
    RoleChoicesMgr* mgr = deps_.roleMgr;
    const RoleInfo* role = mgr ? mgr->CurSelectRole() : nullptr;
    if (!role || !role->Lock)
        return;
    if (!role->CurDayFreeOneTime) {
        Tip(kNoTrialText);
        return;
    }
    if (!deps_.owner || !deps_.startTrial) {
        engine::Log::Error("hero page: no main page to start a trial from; refused");
        return;
    }
    // The id is copied, so a late answer starts the hero that was clicked, not the one selected by
    // then, and holds no pointer to the manager's data.
    const int id = role->RoleId;
    // A weak pointer lets the callback find out whether the page still stands before it touches
    // this.
    std::weak_ptr<bool> alive = alive_;
    deps_.owner->PlayAdOrExchange(
        AdKey::game_start,
        [this, alive, id](bool success) {
            // A skipped advert, or an answer after the page was torn down, gives nothing.
            if (auto a = alive.lock(); success && a && *a)
                deps_.startTrial(id);
        },
        true);
}

// Opens the panel without naming the hero: the panel reads the manager's current selection itself.
void RolePage::OnLevelUpClick() {
    const RoleInfo* role = deps_.roleMgr ? deps_.roleMgr->CurSelectRole() : nullptr;
    if (!role || role->Lock)
        return;
    if (!deps_.uiMgr) {
        engine::Log::Error("hero page: no panel manager; the level-up panel cannot open");
        return;
    }
    deps_.uiMgr->OpenPanel<RoleLevelUpPanel>(std::make_shared<RoleLevelUpPanelParam>());
}

// A locked or already fighting hero is ignored here too, so the rule does not rest on the button
// being hidden.
void RolePage::OnFightClick() {
    const RoleInfo* role = deps_.roleMgr ? deps_.roleMgr->CurSelectRole() : nullptr;
    if (role && !role->Lock && !role->Fighting)
        deps_.roleMgr->ApplyFightRole(role->RoleId);
}

}  // namespace Game
