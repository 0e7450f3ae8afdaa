#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/events/IRelease.h"
#include "engine/core/Signal.h"
#include "ui/framework/AdKey.h"
#include "ui/home/RoleChoicesPanelView.h"

namespace engine {
class Transform;
}

namespace Game {

class AudioMgr;
class RoleChoicesMgr;
class RoleInfo;
class TableManager;
class UIBasePanel;
class UIManager;

// The hero tab's rules, owned by the main page: a roster click selects the hero; the selection redraws
// the hero's area (with the selection sound) and a roster change redraws the roster; a locked hero is
// bought with fragments or tried once a day for the price of an advert (the main page then leaves for
// that battle); an owned one opens the level-up panel or becomes the fighting hero. It builds the view
// from the prefab "RoleChoicesPanelView".
class RolePage {
  public:
    static constexpr const char* kPrefab = "RoleChoicesPanelView";
    static constexpr int kNotEnoughFragmentsText = 10346;
    static constexpr int kNoTrialText = 10364;

    struct Deps {
        UIBasePanel* owner = nullptr;  // the main page: adverts go through owner->PlayAdOrExchange
        RoleChoicesMgr* roleMgr = nullptr;
        TableManager* tableMgr = nullptr;
        AudioMgr* audioMgr = nullptr;
        UIManager* uiMgr = nullptr;
        // Leaves the home screen for one battle with that hero; false when it cannot start now.
        std::function<bool(int)> startTrial;
    };

    RolePage() = default;
    RolePage(const RolePage&) = delete;
    RolePage& operator=(const RolePage&) = delete;
    ~RolePage();

    // Instantiates the prefab under `root` and wires it; false (logged) when it is missing or has no
    // view, or when the hero manager is not given.
    bool Build(engine::Transform& root, Deps deps);
    // Releases every subscription and button connection; the view stays in the scene.
    void Dispose();
    RoleChoicesPanelView* View() const { return view_; }

    void OnHeroItemClick(int id);
    void OnUnlockClick();
    void OnTrialClick();
    void OnLevelUpClick();
    void OnFightClick();

    // The selected hero's texts in the display language, from its rows.
    RoleShowInfo Describe(const RoleInfo& role) const;

  private:
    void OnSelectRole(const RoleInfo& role);
    void RedrawRoster();
    void Tip(int textId) const;

    Deps deps_;
    RoleChoicesPanelView* view_ = nullptr;
    EventHandle selectRole_;
    EventHandle roleRefresh_;
    EventHandle itemClick_;
    std::vector<engine::Connection> buttons_;
    // Advert answers may come after the page is gone; they check this first.
    std::shared_ptr<bool> alive_;
};

}  // namespace Game
