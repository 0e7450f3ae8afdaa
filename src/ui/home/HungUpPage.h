#pragma once

#include <string>
#include <vector>

#include "battle/stage/StageTypes.h"
#include "core/events/IRelease.h"
#include "engine/core/Signal.h"
#include "progression/records/RoleRecords.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Game {

class AudioMgr;
class HungUpView;
class RoleChoicesMgr;
class UIButton;
class UIManager;

// The hang-up tab's rules, owned by the main page: an empty slot opens the hero choice while the
// expedition is idle (a running one says so), the start button sends the chosen heroes away (it needs
// one), the take button collects the finished expedition and tells what it paid. It builds the view
// from the prefab "HungUpView" and redraws it whenever the hero manager reports the hang-up changed,
// counting down the time left on its ticks.
class HungUpPage {
  public:
    static constexpr const char* kPrefab = "HungUpView";
    static constexpr const char* kSelectPanel = "SelectAutoHeroPanel";
    static constexpr int kNoHeroText = 10396;
    static constexpr int kRunningText = 10397;
    // "Expedition rewards claimed: {0}", each reward as "{0} ×{1}", joined by the separator.
    static constexpr int kTakenText = 13600;
    static constexpr int kRewardPartText = 13601;
    static constexpr int kRewardSeparatorText = 13602;
    // "Heroes sent: {0}/{1}"
    static constexpr int kCountText = 13605;

    struct Deps {
        RoleChoicesMgr* roleMgr = nullptr;
        UIManager* uiMgr = nullptr;  // opens the hero choice
        AudioMgr* audioMgr = nullptr;
    };

    HungUpPage() = default;
    HungUpPage(const HungUpPage&) = delete;
    HungUpPage& operator=(const HungUpPage&) = delete;
    ~HungUpPage();

    // Instantiates the prefab under `root` and wires it; false (logged) when it is missing or has no
    // view, or when the hero manager is not given.
    bool Build(engine::Transform& root, Deps deps);
    // Releases every subscription and button connection; the view stays in the scene.
    void Dispose();
    HungUpView* View() const { return view_; }
    // What the last take paid.
    const std::vector<RewardInfo>& LastTaken() const { return lastTaken_; }

    void OnSlotClick();
    void OnStartClick();
    void OnTakeClick();

  private:
    void Redraw();
    void ShowCount();
    void Tip(const std::string& text) const;
    std::string TakenText(const std::vector<RewardInfo>& paid) const;

    Deps deps_;
    HungUpView* view_ = nullptr;
    std::vector<RewardInfo> lastTaken_;
    // The heroes as their slots show them: out on the expedition, so never veiled or offered for a trial.
    std::vector<RoleInfo> shownRoles_;
    EventHandle refresh_;
    EventHandle time_;
    EventHandle language_;
    EventHandle slotClick_;
    std::vector<engine::Connection> buttons_;
};

}  // namespace Game
