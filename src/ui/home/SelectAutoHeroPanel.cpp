/*
 * Offers heroes for the hang-up and adds the chosen one to the manager's list. Show wires the view
 * and runs ShowOffer, which fills offered_ and leaves hireId_ at 0 for owned heroes or sets it to
 * the one hero for hire. From then on hireId_ decides which button acts: OnChooseClick sends
 * selectedId_ only while it is 0, OnHireClick asks for an advert only while it is not. Both paths
 * end in AddAutoRole, and the panel closes only when that returns true. Unwire undoes the wiring
 * at each Show, Hide and Dispose.
 */
#include "ui/home/SelectAutoHeroPanel.h"

#include <algorithm>

#include "core/Tools.h"
#include "engine/log/Log.h"
#include "progression/RoleChoicesMgr.h"
#include "ui/framework/UIManager.h"
#include "ui/home/HeroItem.h"
#include "ui/widgets/UIButton.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace Game {

namespace {

bool OnList(const AutoRoleData& data, int id) {
    return std::any_of(data.AutoRoleInfos.begin(), data.AutoRoleInfos.end(),
                       [id](const RoleInfo& r) { return r.RoleId == id; });
}

}  // namespace

SelectAutoHeroPanelView* SelectAutoHeroPanel::View() const {
    return dynamic_cast<SelectAutoHeroPanelView*>(UIBasePanel::View());
}

void SelectAutoHeroPanel::InjectFields(Injection::Injector& injector) {
    UIBaseModelPanel::InjectFields(injector);
    roleMgr_ = injector.GetContext().TryGet<RoleChoicesMgr>();
}

void SelectAutoHeroPanel::Init() {
    UIBaseModelPanel::Init();
    InjectView();
    view_ = View();
    if (!view_)
        engine::Log::Error("SelectAutoHeroPanel: no view; no hero can be chosen");
}

void SelectAutoHeroPanel::Show() {
    UIBaseModelPanel::Show();
    // A repeated Show without a Hide between would otherwise leave two connections per button, and
    // one click would act twice.
    Unwire();
    if (!view_)
        return;
    // Each showing gets its own flag, so an advert requested in an earlier showing stays void even
    // if the panel is open again when it answers.
    alive_ = std::make_shared<bool>(true);
    auto wire = [this](UIButton* button, auto action) {
        if (button)
            buttons_.push_back(button->onClick.Connect(action));
    };
    wire(view_->ChooseBtn(), [this] { OnChooseClick(); });
    wire(view_->HireBtn(), [this] { OnHireClick(); });
    wire(view_->CloseBtn(), [this] { OnCloseClick(); });
    heroClick_ = view_->OnHeroClickEvent.Subscribe([this](int id) { OnHeroClick(id); });
    ShowOffer();
}

void SelectAutoHeroPanel::Hide() {
    UIBaseModelPanel::Hide();
    Unwire();
}

void SelectAutoHeroPanel::Dispose() {
    Unwire();
    view_ = nullptr;
    roleMgr_ = nullptr;
    offered_.clear();
    selectedId_ = hireId_ = 0;
    UIBaseModelPanel::Dispose();
}

void SelectAutoHeroPanel::Unwire() {
    // The value is cleared as well as the pointer, since an answer that has already locked the
    // flag keeps it alive past the reset.
    if (alive_)
        *alive_ = false;
    alive_.reset();
    buttons_.clear();
    heroClick_.Release();
}

void SelectAutoHeroPanel::ShowOffer() {
    offered_.clear();
    selectedId_ = hireId_ = 0;
    std::vector<const RoleInfo*> shown;
    if (!roleMgr_) {
        engine::Log::Error("SelectAutoHeroPanel: no hero manager; nothing to choose");
        // The empty list hides items left from an earlier showing; offered_ and selectedId_ are
        // empty too, so a click on the choose button does nothing.
        view_->ShowHeroes(shown, false);
        return;
    }
    const AutoRoleData& data = roleMgr_->AutoRoleData();
    for (const RoleInfo* role : roleMgr_->GetUnlockRoles())
        if (role && !OnList(data, role->RoleId))
            shown.push_back(role);
    // This also holds when no hero is owned at all, not just when all owned ones are away.
    const bool hire = shown.empty();
    if (hire) {
        // Every owned hero is away: one hero of the whole roster, drawn at random, may be hired.
        std::vector<const RoleInfo*> others;
        for (const RoleInfo& role : roleMgr_->GetRoleInfos())
            if (const RoleInfo* entry = roleMgr_->GetRoleInfo(role.RoleId);
                entry && !OnList(data, role.RoleId))
                others.push_back(entry);
        if (!others.empty()) {
            // Passing size() as the upper bound relies on RandomInt leaving that bound out. The
            // entry is copied, so the changes below alter only what is shown and the manager's own
            // record stays locked.
            hireShown_ = *others[static_cast<size_t>(Tools::RandomInt(0, static_cast<int>(others.size())))];
            hireShown_.Lock = false;
            hireShown_.CurDayFreeOneTime = false;
            hireId_ = hireShown_.RoleId;
            shown.push_back(&hireShown_);
        }
    }
    for (const RoleInfo* role : shown)
        offered_.push_back(role->RoleId);
    view_->ShowHeroes(shown, hire);
    // Items made now came after the view's buttons got their services.
    if (audioMgr)
        for (UIButton* b : view_->GetObject().GetComponentsInChildren<UIButton>(true))
            if (!b->Injected())
                b->SetAudioMgr(audioMgr);
    // The first hero is framed, so the choose button always has one to send.
    OnHeroClick(offered_.empty() ? 0 : offered_.front());
}

// While a hero is for hire, a click with any id selects that hero: with hireId_ 7, a click on 3
// gives 7. Otherwise an id that is not on offer becomes 0, which clears both the selection and the
// frame.
void SelectAutoHeroPanel::OnHeroClick(int id) {
    if (hireId_ != 0)
        id = hireId_;
    if (std::find(offered_.begin(), offered_.end(), id) == offered_.end())
        id = 0;
    selectedId_ = id;
    if (view_)
        view_->Select(id);
}

void SelectAutoHeroPanel::OnChooseClick() {
    if (Closing() || hireId_ != 0 || selectedId_ == 0 || !roleMgr_)
        return;
    if (roleMgr_->AddAutoRole(selectedId_))
        CloseSelf();
}

void SelectAutoHeroPanel::OnHireClick() {
    if (Closing() || hireId_ == 0 || !roleMgr_)
        return;
    // The answer may come after Dispose has reset the members, so it works from copies of the id
    // and the manager and touches the panel only once the flag is found true.
    std::weak_ptr<bool> alive = alive_;
    const int id = hireId_;
    RoleChoicesMgr* mgr = roleMgr_;
    PlayAdOrExchange(
        AdKey::afk_reward,
        [this, alive, id, mgr](bool success) {
            // A skipped advert, or an answer after the panel has gone, hires nobody.
            auto a = alive.lock();
            if (!success || !a || !*a)
                return;
            if (mgr->AddAutoRole(id))
                CloseSelf();
        },
        false);
}

void SelectAutoHeroPanel::OnCloseClick() {
    if (!Closing())
        CloseSelf();
}

void SelectAutoHeroPanel::CloseSelf() {
    if (uiMgr && uiMgr->GetTopPanel() == this)
        uiMgr->ClosePanel<SelectAutoHeroPanel>();
    else
        Close({});
}

}  // namespace Game
