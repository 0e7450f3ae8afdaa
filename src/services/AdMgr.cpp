#include "services/AdMgr.h"

#include <utility>

#include "core/events/EventManager.h"
#include "engine/core/Guard.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "services/AdKey2ID.h"
#include "services/TrackingRecords.h"
#include "services/VoskSdkMgr.h"
#include "ui/framework/UIManager.h"

namespace Game {

void AdMgr::Awake() {
    engine::SceneObject::DontDestroyOnLoad(GetObject());
    AdKeys.clear();
    AdKeys.emplace(AdKey::none, std::string(TestId));
    // The configuration arrives through the SDK bridge, so it has to be listening.
    VoskSdkMgr::Instance();
    AdvertService::Install(this);
    TrackingSink::Install(this);
}

void AdMgr::Update() {
    timer.Update();
}

void AdMgr::OnDestroy() {
    AdvertService::Uninstall(this);
    TrackingSink::Uninstall(this);
    ReleaseCover();
    // An advert still running reports into nothing from now on.
    ++request_;
    step_ = Step::Idle;
    curAdCallBack = nullptr;
    timer.Dispose();
}

// ---- playing ----

void AdMgr::PlayAd(AdKey key, std::function<void(bool)> callback) {
    // A request still waiting gives its cover back; the new one takes its own.
    ReleaseCover();
    HoldCover();
    if (!AdKeys.contains(key))
        key = AdKey::none;
    curAdKey = key;
    SendAdEvent("click_ad");
    curAdCallBack = std::move(callback);
    PreLoad(key);
}

void AdMgr::PreLoad(AdKey key) {
    curAdKey = key;
    auto it = AdKeys.find(key);
    const std::string unit = it == AdKeys.end() || it->second.empty() ? std::string(TestId) : it->second;
    ++request_;
    step_ = Step::Loading;
    engine::Engine::Get().GetHost().Adverts().Load(unit, HandlersFor(request_));
}

engine::RewardedAdHandlers AdMgr::HandlersFor(uint64_t request) {
    // The handlers die with the provider's copy; a destroyed manager is never reached through them.
    engine::Ref<AdMgr> self(this);
    return {
        .loaded =
            [self, request] {
                if (AdMgr* m = self.GetLive())
                    m->OnLoaded(request);
            },
        .rewardEarned =
            [self, request] {
                if (AdMgr* m = self.GetLive())
                    m->OnRewardEarned(request);
            },
        .closed =
            [self, request] {
                if (AdMgr* m = self.GetLive())
                    m->OnClosed(request);
            },
        .failedToLoad =
            [self, request](const std::string& reason) {
                if (AdMgr* m = self.GetLive())
                    m->OnFailedToLoad(request, reason);
            },
    };
}

bool AdMgr::Accepts(uint64_t request, std::string_view report, std::initializer_list<Step> after) const {
    bool inStep = false;
    for (Step s : after)
        inStep = inStep || s == step_;
    if (request == request_ && inStep)
        return true;
    engine::Log::Info("ads: " + std::string(report) +
                      (request == request_ ? " came twice or out of order" : " of an earlier advert") +
                      "; ignored");
    return false;
}

void AdMgr::OnLoaded(uint64_t request) {
    if (!Accepts(request, "loaded", {Step::Loading}))
        return;
    step_ = Step::Showing;
    SendAdEvent("load_ad");
    engine::Engine::Get().GetHost().Adverts().Show();
    ReleaseCover();
}

void AdMgr::OnRewardEarned(uint64_t request) {
    if (!Accepts(request, "reward earned", {Step::Showing}))
        return;
    step_ = Step::Rewarded;
    ReleaseCover();
    SendAdEvent("ad_play_complete");
    Answer(true, kRewardDelay);
}

void AdMgr::OnClosed(uint64_t request) {
    if (!Accepts(request, "closed", {Step::Showing, Step::Rewarded}))
        return;
    const bool rewarded = step_ == Step::Rewarded;
    step_ = Step::Done;
    ReleaseCover();
    // The reward already answered this request.
    if (!rewarded)
        Answer(false, kClosedDelay);
}

void AdMgr::OnFailedToLoad(uint64_t request, const std::string& reason) {
    if (!Accepts(request, "failed to load", {Step::Loading}))
        return;
    step_ = Step::Done;
    engine::Log::Warning("ads: the advert " + std::string(AdKeyName(curAdKey)) + " did not load (" + reason +
                         "); nothing is granted");
    // As with an advert that never comes: the callback hears nothing and the cover lifts at the UI
    // manager's time-out, so the player cannot retry into a failing SDK at once.
    coverHeld_ = false;
    curAdCallBack = nullptr;
}

void AdMgr::Answer(bool granted, double delay) {
    // Taken now: a later request brings its own callback, and this one answers once.
    auto callback = std::exchange(curAdCallBack, nullptr);
    if (!callback)
        return;
    const std::string name(AdKeyName(curAdKey));
    timer.AddTask(delay, false, Core::Delegate([callback = std::move(callback), granted, name] {
                      engine::Guarded("ads: the callback of " + name, [&] { callback(granted); });
                  }),
                  false, true);
}

// ---- the waiting cover ----

void AdMgr::HoldCover() {
    EventManager::GameIgnoreAllEvent.BroadCastEvent(true, true);
    coverHeld_ = true;
    coverSince_ = timer.UnscaladeTime();
}

void AdMgr::ReleaseCover() {
    if (!std::exchange(coverHeld_, false))
        return;
    // Past the time-out the UI manager has lifted every block; giving one back would take another's.
    if (timer.UnscaladeTime() - coverSince_ < UIManager::waitTime)
        EventManager::GameIgnoreAllEvent.BroadCastEvent(false, true);
}

// ---- configuration ----

void AdMgr::InitADKeys(const std::string& json) {
    engine::Log::Info(" ad keys==>" + json);
    std::optional<AdKey2ID> config = AdKey2ID::Parse(json);
    if (!config)
        return;
    if (AdKeys.contains(AdKey::game_start)) {
        engine::Log::Warning("ads: the advert configuration came again; the first one stays");
        return;
    }
    for (int k = AdKey2ID::kFirstKey; k < kAdKeyCount; ++k)
        AdKeys.emplace(static_cast<AdKey>(k), config->UnitOf(static_cast<AdKey>(k)));
}

// ---- tracking ----

void AdMgr::Send(const std::string& event, const KeyParams& params) {
    VoskSdkMgr::Instance().CallAndroidMethod("gameCallback", CallBackObject{event, params}.ToJson());
}

void AdMgr::SendAdEvent(const std::string& event) {
    KeyParams params;
    params.role_id = params.role_name = params.idfa = params.device_id = "";
    params.ad_name = std::string(AdKeyName(curAdKey));
    Send(event, params);
}

void AdMgr::ToSendEvent(const std::string& name, const std::string& des) {
    // The SDK fills the player and the device on its side; the game never sends its own.
    KeyParams params;
    params.role_id = params.role_name = "无";
    params.idfa = params.device_id = "sdk端数据";
    params.ad_name = des;
    Send(name, params);
}

void AdMgr::SendSceneInfo(int level) {
    KeyParams params;
    params.level = std::to_string(level);
    Send("max_level", params);
}

}  // namespace Game
