#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/events/IRelease.h"
#include "engine/core/Signal.h"
#include "ui/framework/AdKey.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Game {

namespace Core {
class Timer;
}
class AudioMgr;
class TalentMgr;
class TalentPanelView;
class UIBasePanel;
class UserModel;
struct TalentData;

// The talent tab's rules, owned by the main page: a locked talent is unlocked by an advert, an unlocked
// one is selected; the level-up button buys the selected talent's next level (or says why not and
// sends a player short of coins to the shop); the reset button refunds every talent after an advert.
// It builds the view from the prefab "TalentPanelView" and redraws it on every talent change.
class TalentPage {
  public:
    static constexpr const char* kPrefab = "TalentPanelView";
    static constexpr int kNotEnoughCoinsText = 10358;
    static constexpr int kTopLevelText = 10354;
    // The shop's inner page that sells coins.
    static constexpr int kCoinShopPage = 1;
    // The level-up sound waits this long after a purchase, seconds.
    static constexpr double kLevelUpSoundDelay = 0.1;

    struct Deps {
        UIBasePanel* owner = nullptr;  // the main page: adverts go through owner->PlayAdOrExchange
        TalentMgr* talentMgr = nullptr;
        UserModel* userModel = nullptr;
        AudioMgr* audioMgr = nullptr;
        Core::Timer* timer = nullptr;
        std::function<void(int)> showShopPage;  // switch to the Shop tab, inner page
    };

    TalentPage() = default;
    TalentPage(const TalentPage&) = delete;
    TalentPage& operator=(const TalentPage&) = delete;
    ~TalentPage();

    // Instantiates the prefab under `root` and wires it; false (logged) when it is missing or has no
    // view, or when the talent manager is not given.
    bool Build(engine::Transform& root, Deps deps);
    // Releases every subscription, button connection and pending sound; the view stays in the scene.
    void Dispose();
    TalentPanelView* View() const { return view_; }
    // Talent shown in the detail area; 0 before the first draw.
    int CurSelectId() const { return curSelectId_; }

    void OnTalentItemClick(int id);
    void OnLevelUpClick();
    void OnResetClick();

  private:
    void Redraw(const TalentData& data);
    void UpdateAdBadge();
    void PlayLevelUpSound();
    void Tip(int textId) const;
    void PlayAd(AdKey adKey, std::function<void()> onEarned);

    Deps deps_;
    TalentPanelView* view_ = nullptr;
    int curSelectId_ = 0;
    EventHandle dataChanged_;
    EventHandle itemClick_;
    std::vector<engine::Connection> buttons_;
    // Advert answers may come after the page is gone; they check this first.
    std::shared_ptr<bool> alive_;
};

}  // namespace Game
