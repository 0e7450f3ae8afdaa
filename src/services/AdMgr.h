#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "core/Timer.h"
#include "core/Tracking.h"
#include "engine/host/RewardedAdProvider.h"
#include "ui/framework/AdKey.h"
#include "ui/framework/AdvertService.h"

namespace Game {

struct KeyParams;

// Plays the rewarded adverts and sends the game's tracking events. A scene object that survives scene
// changes; while it lives it is the screens' advert service and the game's tracking sink. It owns the
// unit ids per advert key (the test unit until the publisher's configuration arrives) and its own
// timer, ticked here every frame, which runs the short delays before a result is handed on.
//
// Each PlayAd is one request. Only the current request's reports act, and each at most once, so the
// callback hears exactly one answer: true once the reward is earned, false when the advert closed
// without it, nothing when it never loads (the waiting cover then lifts at the UI manager's time-out).
class AdMgr : public Singleton<AdMgr>, public AdvertService, public TrackingSink {
  public:
    // The advertising SDK's published test unit for rewarded video.
    static constexpr std::string_view TestId = "ca-app-pub-3940256099942544/5224354917";
    static constexpr double kRewardDelay = 0.5;
    static constexpr double kClosedDelay = 0.6;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void PlayAd(AdKey key, std::function<void(bool)> callback) override;
    // Starts a new request: loads the rewarded video of `key` (the test unit when it has no unit id).
    void PreLoad(AdKey key);
    // Takes the publisher's advert configuration. Only the first readable one counts.
    void InitADKeys(const std::string& json);

    void ToSendEvent(const std::string& name, const std::string& des) override;
    void SendSceneInfo(int level) override;

    const std::map<AdKey, std::string>& Keys() const { return AdKeys; }
    AdKey CurAdKey() const { return curAdKey; }
    uint64_t CurrentRequest() const { return request_; }
    // The SDK handlers of one request. The provider gets these from PreLoad; public so that a test can
    // play an SDK that reports late or twice.
    engine::RewardedAdHandlers HandlersFor(uint64_t request);

  private:
    enum class Step { Idle, Loading, Showing, Rewarded, Done };

    void OnLoaded(uint64_t request);
    void OnRewardEarned(uint64_t request);
    void OnClosed(uint64_t request);
    void OnFailedToLoad(uint64_t request, const std::string& reason);
    // Whether a report of `request` may act now, given the steps it may come after.
    bool Accepts(uint64_t request, std::string_view report, std::initializer_list<Step> after) const;
    void Send(const std::string& event, const KeyParams& params);
    void SendAdEvent(const std::string& event);
    void HoldCover();
    void ReleaseCover();
    // Hands the request's one answer on after `delay` seconds of this manager's timer.
    void Answer(bool granted, double delay);

    std::map<AdKey, std::string> AdKeys;
    AdKey curAdKey = AdKey::none;
    std::function<void(bool)> curAdCallBack;
    Core::Timer timer;

    uint64_t request_ = 0;
    Step step_ = Step::Idle;
    bool coverHeld_ = false;
    double coverSince_ = 0.0;
};

}  // namespace Game
