/*
 * Runs the home screen: it takes its managers from the injection context, fills the view, and
 * turns a press on start or a hero trial into a closing panel whose close callback starts the
 * battle. InjectFields has to run before Init, which hands the manager pointers on to the tab
 * pages. Currency events and the stage manager's refresh notification bring later changes to the
 * view, while clicks travel the other way. The flag starting_ joins the two ways into a battle: it
 * blocks a second start and a change of stage until Show or Dispose clears it.
 */
#include "ui/home/MainPagePanel.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "battle/stage/PlayStage.h"
#include "battle/stage/SceneMapMgr.h"
#include "core/GameConfig.h"
#include "core/Tracking.h"
#include "core/events/EventManager.h"
#include "engine/log/Log.h"
#include "progression/LanguageMgr.h"
#include "progression/RoleChoicesMgr.h"
#include "progression/TalentMgr.h"
#include "progression/UserModel.h"
#include "tables/TableManager.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/StageRows.h"
#include "ui/framework/PanelRegistry.h"
#include "ui/framework/UIManager.h"
#include "ui/widgets/PageView.h"
#include "ui/widgets/UIButton.h"
#include "world/AudioMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace Game {

namespace {

// The tracking event of a tab and its description; Main sends none.
struct TabTracking {
    MainPageToggle page;
    const char* name;
    const char* des;
};

// Searched by page value in OnPageChanged, so the order of the rows does not matter and a tab
// without a row is not reported.
constexpr TabTracking kTabTracking[] = {
    {MainPageToggle::Shop, "view_shop", "商店界面曝光"},
    {MainPageToggle::Hero, "view_heros", "英雄池曝光"},
    {MainPageToggle::Talent, "view_talent", "天赋池曝光"},
    {MainPageToggle::HungUp, "view_hangup", "挂机界面曝光"},
};

}  // namespace

// The cast gives null for a missing view and for one of another type alike, so Init needs just one
// test.
MainPagePanelView* MainPagePanel::View() const {
    return dynamic_cast<MainPagePanelView*>(UIBasePanel::View());
}

// A manager may be absent: this class tests its pointers before using them, and the tab pages
// receive theirs as found, null included.
void MainPagePanel::InjectFields(Injection::Injector& injector) {
    UIBaseModelPanel::InjectFields(injector);
    Injection::Context& ctx = injector.GetContext();
    mapMgr_ = ctx.TryGet<SceneMapMgr>();
    tableMgr_ = ctx.TryGet<TableManager>();
    talentMgr_ = ctx.TryGet<TalentMgr>();
    roleMgr_ = ctx.TryGet<RoleChoicesMgr>();
}

void MainPagePanel::Init() {
    UIBaseModelPanel::Init();
    InjectView();
    view_ = View();
    // Leaves before anything is subscribed or built; the methods that can still be called
    // afterwards test view_ themselves.
    if (!view_) {
        engine::Log::Error("MainPagePanel: no view; the home screen shows nothing");
        return;
    }
    if (mapMgr_)
        mapRefresh_ = mapMgr_->OnMapInfoRefreshNotify.Subscribe([this] { RefreshMap(); });
    else
        engine::Log::Error("MainPagePanel: no stage list; no stage can be started");
    // Fills the slots at once instead of waiting for the first notification.
    RefreshMap();
    // MapPageOf searches the stage ids that RefreshMap has just put into the slots, so this has to
    // follow it; with unfilled slots the search would end on page 0.
    if (const MapItemInfo* cur = mapMgr_ ? mapMgr_->CurMapItemInfo() : nullptr)
        view_->ShowMapPage(view_->MapPageOf(cur->Id));
    WireButtons();
    SubscribeCurrencies();
    ShowCurrencies();
    if (engine::Transform* root = view_->TalentPageRoot())
        talentPage_.Build(*root, TalentPage::Deps{this, talentMgr_, userModel, audioMgr, timer,
                                                  [this](int innerPage) { ShowShopPage(innerPage); }});
    else
        engine::Log::Error("MainPagePanel: no talent page in the view; talents cannot be bought");
    // The trial callback passes StartTrial's result back, so the hero page can tell a refused
    // trial from one under way.
    if (engine::Transform* root = view_->HeroPageRoot())
        rolePage_.Build(*root, RolePage::Deps{this, roleMgr_, tableMgr_, audioMgr, uiMgr,
                                              [this](int heroId) { return StartTrial(heroId); }});
    else
        engine::Log::Error("MainPagePanel: no hero page in the view; heroes cannot be chosen");
    // Kept as a member, unlike the temporary Deps of the other two pages; Dispose empties it after
    // the page itself has been disposed.
    hungUpDeps_ = {roleMgr_, uiMgr, audioMgr};
    if (engine::Transform* root = view_->HungUpPageRoot())
        hungUpPage_.Build(*root, hungUpDeps_);
    else
        engine::Log::Error("MainPagePanel: no hang-up page in the view; no expedition can be sent");
}

void MainPagePanel::WireButtons() {
    buttons_.clear();
    // Skips a button the view did not find, so a prefab lacking one still gets the others wired.
    auto wire = [this](UIButton* button, auto action) {
        if (button)
            buttons_.push_back(button->onClick.Connect(action));
    };
    wire(view_->StartBtn(), [this] { OnStartBtnClick(); });
    wire(view_->SignBtn(), [this] { Tip(kComingSoonText); });
    wire(view_->GiftBtn(), [this] { Tip(kComingSoonText); });
    wire(view_->SettingBtn(), [this] { OnSettingClick(); });
    wire(view_->CoinAddBtn(), [this] {
        ShowShopPage(1);
        Tip(kComingSoonText);
    });
    wire(view_->DiamondAddBtn(), [this] {
        ShowShopPage(0);
        Tip(kComingSoonText);
    });
    wire(view_->PowerAddBtn(), [this] { OnPowerAddClick(); });
    wire(view_->AdTicketAddBtn(), [this] { Tip(kComingSoonText); });
    wire(view_->FragmentAddBtn(), [this] { Tip(kComingSoonText); });
    // The arrows may ask for a page outside the strip, as ShowMapPage clamps it: from page 0 the
    // left arrow asks for -1 and stays on 0.
    wire(view_->LeftArrow(), [this] { view_->ShowMapPage(view_->MapPage() - 1); });
    wire(view_->RightArrow(), [this] { view_->ShowMapPage(view_->MapPage() + 1); });
    mapClick_ = view_->OnMapItemClickNotify.Connect([this](int id) { OnMapItemClick(id); });
    // Reset apart from the connect below, so that a view without a pager does not leave an earlier
    // connection in place.
    pageChanged_.Reset();
    if (PageView* pager = view_->Pager())
        pageChanged_ = pager->OnIndexChangedNotify.Connect([this](int i) { OnPageChanged(i); });
}

// The handlers capture this and test view_, which Dispose sets to null; the handles in currencies_
// have to be dropped before the panel goes.
void MainPagePanel::SubscribeCurrencies() {
    currencies_.clear();
    currencies_.push_back(EventManager::UserCoinChangedEvent.Subscribe([this](int v) {
        if (view_)
            view_->SetCoin(v);
    }));
    // The event carries just the current power, so the limit is read from the profile at that
    // moment; without a profile it is 0, which SetPower draws as an empty bar.
    currencies_.push_back(EventManager::UserPowerChangedEvent.Subscribe([this](int v) {
        if (view_)
            view_->SetPower(v, userModel ? userModel->PowerLimit() : 0);
    }));
    currencies_.push_back(EventManager::UserAdTicketChangedEvent.Subscribe([this](int v) {
        if (view_)
            view_->SetAdTicket(v);
    }));
    currencies_.push_back(EventManager::UserFragmentChangedEvent.Subscribe([this](int v) {
        if (view_)
            view_->SetFragment(v);
    }));
    currencies_.push_back(EventManager::UserDiamondChangedEvent.Subscribe([this](int v) {
        if (view_)
            view_->SetDiamond(v);
    }));
}

void MainPagePanel::ShowCurrencies() {
    if (!view_ || !userModel)
        return;
    view_->SetCoin(userModel->ReleaseCoin());
    view_->SetDiamond(userModel->Diamond());
    view_->SetAdTicket(userModel->AdTicket());
    view_->SetFragment(userModel->Fragment());
    view_->SetPower(userModel->Power(), userModel->PowerLimit());
}

void MainPagePanel::RefreshMap() {
    if (!view_ || !mapMgr_)
        return;
    view_->RefreshMapItems(mapMgr_->MapItemInfos());
    // The price belongs to the selected stage, so it is set again with each redraw of the slots;
    // no selection or no table row counts as 0.
    const MapItemInfo* cur = mapMgr_->CurMapItemInfo();
    view_->SetPowerPrice(cur && cur->MapTable ? cur->MapTable->LevelCost : 0);
}

void MainPagePanel::Open(ParamPtr param, Callback callBack) {
    UIBaseModelPanel::Open(std::move(param), std::move(callBack));
    // Opened while a battle had already been started (the command line's launcher): the home screen
    // must not stand over it.
    if (BattleRunning()) {
        engine::Log::Info("home: a battle is running; the home screen closes");
        CloseSelf({});
    }
}

void MainPagePanel::Show() {
    UIBaseModelPanel::Show();
    // A new opening may start a battle again; the last one left this set when it closed into a
    // battle.
    starting_ = false;
    ShowCurrencies();
    if (view_) {
        // Set by hand because the pager may have nothing to report when it already stands on Main.
        // Were the old value Shop kept, the next visit to the Shop would look like a repeat and go
        // untracked.
        curPage_ = MainPageToggle::Main;
        view_->ShowPage(MainPageToggle::Main, true);
        view_->SetArrowsVisible(true);
    }
    PlayHomeMusic();
}

// Connections go first, so no click or event reaches a page that is being taken down. The catch
// lets the pointers be cleared and the base class be disposed even when a release throws.
void MainPagePanel::Dispose() {
    try {
        buttons_.clear();
        pageChanged_.Reset();
        mapClick_.Reset();
        mapRefresh_.Release();
        currencies_.clear();
        talentPage_.Dispose();
        rolePage_.Dispose();
        hungUpPage_.Dispose();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("main panel Dispose 回收异常:") + e.what());
    }
    view_ = nullptr;
    mapMgr_ = nullptr;
    tableMgr_ = nullptr;
    talentMgr_ = nullptr;
    roleMgr_ = nullptr;
    hungUpDeps_ = {};
    starting_ = false;
    UIBaseModelPanel::Dispose();
}

void MainPagePanel::PlayHomeMusic() {
    // Over a battle the page only passes through on its way out: the battle keeps its music.
    if (!audioMgr || BattleRunning())
        return;
    // Shown again over a home screen still playing it: the tune goes on rather than start twice.
    if (!audioMgr->IsPlaying(std::to_string(GameConfig::PreBattleBGM)))
        audioMgr->Play(GameConfig::PreBattleBGM, true);
    // With audio switched off in the profile the tune is started all the same and then paused.
    if (userModel && !userModel->AudioState())
        audioMgr->Pauce(std::to_string(GameConfig::PreBattleBGM));
    // The return at the top keeps this from being reached during a battle, so a running battle's
    // music is not cut off.
    audioMgr->Stop(GameConfig::BattleBGM);
}

// PlayStage::Start is given a hero but no stage, so the selection is frozen once a start is under
// way. A click changes nothing in the view directly: the slots are redrawn by RefreshMap.
void MainPagePanel::OnMapItemClick(int mapId) {
    if (!mapMgr_ || starting_)
        return;
    if (mapMgr_->IsLock(mapId)) {
        Tip(kMapLockedText);
        return;
    }
    mapMgr_->SelectMapItem(mapId);
}

void MainPagePanel::OnStartBtnClick() {
    // One transaction per opening: the close tween leaves the button live for a moment.
    if (starting_ || Closing())
        return;
    const MapItemInfo* cur = mapMgr_ ? mapMgr_->CurMapItemInfo() : nullptr;
    // Whatever can stop the start is checked before power is taken, because nothing further down
    // gives it back.
    if (!cur || !cur->MapTable || !userModel || !playStage) {
        engine::Log::Error("MainPagePanel: no stage, profile or battle stage to start");
        return;
    }
    if (mapMgr_->IsLock(cur->Id)) {
        Tip(kMapLockedText);
        return;
    }
    const int cost = cur->MapTable->LevelCost;
    // A stage priced at nothing is free; the profile refuses a change of 0.
    if (cost > 0 && !userModel->ChangePower(-cost)) {
        Tip(kNoPowerText);
        return;
    }
    // Set once the payment has gone through, so a refusal for lack of power leaves the button
    // usable for another try.
    starting_ = true;
    const int mapId = cur->Id;
    // Settled before closing, while the managers are still set; Dispose clears them.
    const int heroId = FightingHeroId();
    engine::Log::Info("home: stage " + std::to_string(mapId) + " paid " + std::to_string(cost) +
                      " power; hero " + std::to_string(heroId));
    // The close callback captures plain values and this pointer, not the panel, so it does not
    // depend on the panel's state after closing.
    PlayStage* stage = playStage;
    CloseSelf([mapId, heroId, stage] {
        Tracking::Send("level_start", "开始关卡 id:" + std::to_string(mapId));
        stage->Start(heroId);
    });
}

// Unlike OnStartBtnClick this asks for neither power nor an unlocked stage. True means that
// closing has been requested, not that the battle already runs.
bool MainPagePanel::StartTrial(int heroId) {
    if (starting_ || Closing())
        return false;
    if (!playStage) {
        engine::Log::Error("MainPagePanel: no battle stage to try hero " + std::to_string(heroId) + " in");
        return false;
    }
    starting_ = true;
    engine::Log::Info("home: free trial of hero " + std::to_string(heroId));
    RoleChoicesMgr* roles = roleMgr_;
    PlayStage* stage = playStage;
    // The free use is spent here and not before CloseSelf, just ahead of the battle it pays for.
    CloseSelf([roles, heroId, stage] {
        if (roles)
            roles->FreeUseOnce(heroId);
        Tracking::Send("try_hero", "英雄试玩点击 id:" + std::to_string(heroId));
        stage->Start(heroId);
    });
    return true;
}

// The manager closes this panel by type when it is on top; with another panel above it, or no
// manager, the panel closes itself. The callback is moved into one branch or the other, so it is
// handed over once.
void MainPagePanel::CloseSelf(Callback callBack) {
    if (uiMgr && uiMgr->GetTopPanel() == this)
        uiMgr->ClosePanel<MainPagePanel>(std::move(callBack));
    else
        Close(std::move(callBack));
}

void MainPagePanel::ShowShopPage(int innerPage) {
    // Stored before paging, so anyone reacting to the page change already reads the new inner
    // page.
    shopInnerPage_ = innerPage;
    if (view_)
        view_->ShowPage(MainPageToggle::Shop, false);
}

void MainPagePanel::OnPageChanged(int index) {
    // The range is checked before the cast, so curPage_ holds a real tab.
    if (index < 0 || index >= kMainPageCount)
        return;
    const auto page = static_cast<MainPageToggle>(index);
    // Done ahead of the repeat test below, so the arrows are right even when the pager reports the
    // same page again.
    if (view_)
        view_->SetArrowsVisible(page == MainPageToggle::Main);
    // A tab is tracked once per arrival: going from Main to Hero sends view_heros, and a second
    // report of Hero sends nothing.
    if (page == curPage_)
        return;
    curPage_ = page;
    for (const TabTracking& t : kTabTracking)
        if (t.page == page)
            Tracking::Send(t.name, t.des);
}

void MainPagePanel::OnPowerAddClick() {
    // Power above the limit counts as full too, such as 32 of 30.
    if (userModel && userModel->Power() >= userModel->PowerLimit()) {
        Tip(kPowerFullText);
        return;
    }
    Tip(kComingSoonText);
}

void MainPagePanel::OnSettingClick() {
    // Looked up by name, so the button opens the settings as soon as a panel is registered under
    // that name and shows the toast until then.
    if (uiMgr && PanelRegistry::Instance().FindByName(kSettingPanel)) {
        uiMgr->OpenPanelByName(kSettingPanel);
        return;
    }
    Tip(kComingSoonText);
}

// The panel draws no toast itself: it looks up the text in the language table and hands it to
// whoever listens to TipEvent.
void MainPagePanel::Tip(int textId) {
    EventManager::TipEvent.Invoke(LanguageMgr::GetLanguage(textId));
}

// Each source is tried when the one before it gives no hero, so a manager without a fighting hero
// also falls through to the profile. The result is 0 when none of them has one.
int MainPagePanel::FightingHeroId() const {
    if (const RoleInfo* fighting = roleMgr_ ? roleMgr_->CurFightingRole() : nullptr)
        return fighting->RoleId;
    if (userModel)
        for (const RoleInfo& role : userModel->RoleData().RoleInfos)
            if (role.Fighting)
                return role.RoleId;
    if (tableMgr_) {
        const auto roles = tableMgr_->GetTables<RoleTableTable>();
        if (!roles.empty())
            return roles.front()->Id;
    }
    return 0;
}

// The stage's player model is the sign of a running battle; without a stage the answer is false.
bool MainPagePanel::BattleRunning() const {
    return playStage && playStage->CurPlayerModel() != nullptr;
}

}  // namespace Game
