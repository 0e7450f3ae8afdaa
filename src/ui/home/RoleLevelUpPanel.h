#pragma once

#include <vector>

#include "core/events/IRelease.h"
#include "engine/core/Signal.h"
#include "ui/framework/PanelParamBase.h"
#include "ui/framework/UIBaseModelPanel.h"
#include "ui/home/RoleLevelUpPanelView.h"

namespace Game {

class RoleChoicesMgr;
class RoleInfo;
class TableManager;

class RoleLevelUpPanelParam : public PanelParamBase {};

// The hero level-up screen, opened from the hero tab for the selected hero: its current and next level
// side by side, each with the bonuses it gives, the price of the next level, and the button that buys it
// (a toast tells how it went). Redrawn on every roster change and language change while shown. The hero
// manager comes from the injection context.
class RoleLevelUpPanel : public UIBaseModelPanel {
  public:
    static constexpr int kLevelUpDoneText = 10389;
    static constexpr int kTopLevelText = 10354;
    static constexpr int kNotAffordableText = 10380;
    static constexpr int kMaxLevelText = 10063;
    static constexpr int kLevelText = 13513;

    RoleLevelUpPanelView* View() const override;
    void InjectFields(Injection::Injector& injector) override;
    void Init() override;
    void Show() override;
    void Hide() override;
    void Dispose() override;

    void OnLevelUpClick();
    void OnCloseClick();
    // Both cards for the selected hero (nothing without one).
    void Redraw();

    // One card's content for `role` at `level`; prices shown on the current card only.
    RoleLevelShow Describe(const RoleInfo& role, int level, bool withPrice) const;

  private:
    void Unwire();
    void Tip(int textId) const;

    RoleLevelUpPanelView* view_ = nullptr;
    RoleChoicesMgr* roleMgr_ = nullptr;
    TableManager* tableMgr_ = nullptr;
    std::vector<engine::Connection> buttons_;
    EventHandle roleRefresh_;
    EventHandle languageChange_;
};

}  // namespace Game
