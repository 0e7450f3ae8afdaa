#pragma once

#include <vector>

#include "core/events/IRelease.h"
#include "engine/core/Signal.h"
#include "ui/framework/PanelParamBase.h"
#include "ui/framework/UIBaseModelPanel.h"
#include "ui/home/HungUpPage.h"
#include "ui/home/MainPagePanelView.h"
#include "ui/home/MainPageToggle.h"
#include "ui/home/RolePage.h"
#include "ui/home/TalentPage.h"

namespace Game {

class RoleChoicesMgr;
class SceneMapMgr;
class TableManager;
class TalentMgr;

class MainPagePanelParam : public PanelParamBase {};

// The home screen, shown whenever no battle runs: the currency bar, the five tabs, the stage choice
// and the start button that pays the stage's power and starts its battle. Screens that do not exist
// yet answer their buttons with a toast.
class MainPagePanel : public UIBaseModelPanel {
  public:
    static constexpr int kMapLockedText = 10365;
    static constexpr int kNoPowerText = 10357;
    static constexpr int kPowerFullText = 10379;
    static constexpr int kComingSoonText = 13500;
    static constexpr const char* kSettingPanel = "SettingPanel";

    MainPagePanelView* View() const override;
    void InjectFields(Injection::Injector& injector) override;

    void Init() override;
    void Open(ParamPtr param, Callback callBack) override;
    void Show() override;
    void Dispose() override;

    // Pays the selected stage's power and, once the page has closed, starts its battle. One stage per
    // opening: a second press while the page closes does nothing.
    void OnStartBtnClick();
    void OnMapItemClick(int mapId);
    // The Shop tab on its inner page (0 diamonds, 1 coins; kept for the shop's own pages).
    void ShowShopPage(int innerPage);
    // A free trial battle with that hero: the page closes, the trial is used up and the battle starts
    // without charging power. False when a start is already under way.
    bool StartTrial(int heroId);
    RolePage& HeroPage() { return rolePage_; }

    MainPageToggle CurPage() const { return curPage_; }
    int ShopInnerPage() const { return shopInnerPage_; }
    // Paid and on the way into the battle.
    bool Starting() const { return starting_; }
    HungUpPage& HungUp() { return hungUpPage_; }

  private:
    void WireButtons();
    void SubscribeCurrencies();
    void ShowCurrencies();
    void RefreshMap();
    void OnPageChanged(int index);
    void OnPowerAddClick();
    void OnSettingClick();
    void PlayHomeMusic();
    void Tip(int textId);
    void CloseSelf(Callback callBack);
    // The hero manager's fighting hero; without a manager the profile's, else the first of the roster.
    int FightingHeroId() const;
    bool BattleRunning() const;

    MainPagePanelView* view_ = nullptr;
    SceneMapMgr* mapMgr_ = nullptr;
    TableManager* tableMgr_ = nullptr;
    TalentMgr* talentMgr_ = nullptr;
    TalentPage talentPage_;
    RoleChoicesMgr* roleMgr_ = nullptr;
    RolePage rolePage_;
    HungUpPage::Deps hungUpDeps_;
    HungUpPage hungUpPage_;
    MainPageToggle curPage_ = MainPageToggle::Main;
    int shopInnerPage_ = 0;
    bool starting_ = false;
    std::vector<engine::Connection> buttons_;
    engine::Connection pageChanged_;
    engine::Connection mapClick_;
    EventHandle mapRefresh_;
    std::vector<EventHandle> currencies_;
};

}  // namespace Game
