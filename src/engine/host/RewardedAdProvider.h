#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/AdOutcome.h"

namespace engine {

// What the game hears back about the advert it asked for. Every report comes on the main thread
// during an engine frame; an advert that never loads reports nothing.
struct RewardedAdHandlers {
    std::function<void()> loaded;
    std::function<void()> rewardEarned;
    std::function<void()> closed;
    std::function<void(const std::string& reason)> failedToLoad;
};

// One request the game made of the provider.
struct AdRequest {
    enum class Kind { Load, Show } kind;
    std::string unitId;
    bool operator==(const AdRequest&) const = default;
};

// The host's rewarded-video service: Load an advert for a unit id, Show it once loaded. One advert
// is in progress at a time; a new Load drops the old one and nothing more is heard of it. The
// stand-ins run on the engine's unscaled frame time (Tick), so headless runs are deterministic.
// Subclasses decide how a load ends and what happens while the advert is up.
class RewardedAdProvider {
  public:
    virtual ~RewardedAdProvider() = default;
    RewardedAdProvider(const RewardedAdProvider&) = delete;
    RewardedAdProvider& operator=(const RewardedAdProvider&) = delete;

    void Load(std::string_view unitId, RewardedAdHandlers handlers);
    // Shows the loaded advert; without one it is logged and nothing happens.
    void Show();
    bool IsLoaded() const { return stage_ == Stage::Loaded; }
    bool IsShowing() const { return stage_ == Stage::Showing; }

    // Once per engine frame with the unscaled frame time.
    void Tick(double seconds);

    // Every Load and Show asked, in order.
    const std::vector<AdRequest>& Outbox() const { return outbox_; }
    void ClearOutbox() { outbox_.clear(); }

  protected:
    explicit RewardedAdProvider(double loadSeconds) : loadSeconds_(loadSeconds) {}

    // How the advert being loaded will end (called once per Load).
    virtual AdOutcome NextOutcome() = 0;
    virtual void OnShow() {}
    virtual void TickShowing(double /*seconds*/) {}
    // The advert in progress is dropped (a new Load) or done; take down whatever shows it.
    virtual void OnEnd() {}

    // Ends the advert on show: the reward first when earned, then closed.
    void Finish(bool rewarded);
    AdOutcome Outcome() const { return outcome_; }
    const std::string& UnitId() const { return unitId_; }

  private:
    enum class Stage { Idle, Loading, Loaded, Showing };
    // Runs one report (a copy: it may replace the handlers); false when it started another advert.
    bool Report(std::function<void()> fn);

    double loadSeconds_;
    std::vector<AdRequest> outbox_;
    RewardedAdHandlers handlers_;
    std::string unitId_;
    Stage stage_ = Stage::Idle;
    AdOutcome outcome_ = AdOutcome::Completed;
    double elapsed_ = 0.0;
    uint64_t generation_ = 0;
};

}  // namespace engine
