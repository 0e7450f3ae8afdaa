#pragma once

#include <memory>
#include <vector>

#include "core/events/IRelease.h"
#include "engine/core/Signal.h"
#include "progression/records/RoleRecords.h"
#include "ui/framework/PanelParamBase.h"
#include "ui/framework/UIBaseModelPanel.h"
#include "ui/home/SelectAutoHeroPanelView.h"

namespace Game {

class RoleChoicesMgr;

class SelectAutoHeroPanelParam : public PanelParamBase {};

// Chooses one hero for the hang-up: the owned heroes not yet sent, one selected at a time, and the
// choose button sends it. When every owned hero is already away, one roster hero not on the list is
// offered instead, hired by watching an advert (never by a ticket). Either way the panel closes once
// the hero is on the list.
class SelectAutoHeroPanel : public UIBaseModelPanel {
  public:
    SelectAutoHeroPanelView* View() const override;
    void InjectFields(Injection::Injector& injector) override;
    void Init() override;
    void Show() override;
    void Hide() override;
    void Dispose() override;

    void OnHeroClick(int id);
    void OnChooseClick();
    void OnHireClick();
    void OnCloseClick();

    // The hero framed for the choose button (0: none).
    int SelectedId() const { return selectedId_; }
    // The hero offered for hire (0: the owned heroes are offered).
    int HireId() const { return hireId_; }
    // The heroes on offer, as shown.
    const std::vector<int>& OfferedIds() const { return offered_; }

  private:
    void ShowOffer();
    void Unwire();
    void CloseSelf();

    SelectAutoHeroPanelView* view_ = nullptr;
    RoleChoicesMgr* roleMgr_ = nullptr;
    std::vector<int> offered_;
    // The hero offered for hire, shown unveiled: the player sees whom the advert brings.
    RoleInfo hireShown_;
    int selectedId_ = 0;
    int hireId_ = 0;
    std::vector<engine::Connection> buttons_;
    EventHandle heroClick_;
    // An advert may answer after the panel has closed; the answer checks this first.
    std::shared_ptr<bool> alive_;
};

}  // namespace Game
