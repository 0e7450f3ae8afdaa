#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/host/AdvertTiming.h"
#include "engine/host/RewardedAdProvider.h"

namespace engine {

class SceneObject;
class Text;

// The advert provider of window runs: a shown advert is a modal over everything (a dark full-screen
// cover, a panel reading "Advert" with a countdown, a close and a skip button). Closing it once the
// countdown has run out earns the reward; skipping, or closing earlier, does not. The cover takes
// every pointer, so nothing under it reacts while it is up. Its texts are the host's, not the game's.
// Loads end as configured (timing.simulatorLoad), after timing.loadSeconds.
class AdvertSimulator final : public RewardedAdProvider {
  public:
    static constexpr int kSortingOrder = 32767;  // above every canvas the game makes

    explicit AdvertSimulator(AdvertTiming timing = {});
    ~AdvertSimulator() override;

    // The modal's parts while an advert is up (null otherwise), for tests and tools.
    SceneObject* Modal() const { return modal_.Get(); }
    SceneObject* CloseButton() const;
    SceneObject* SkipButton() const;
    double SecondsLeft() const { return left_; }

  private:
    AdOutcome NextOutcome() override { return timing_.simulatorLoad; }
    void OnShow() override;
    void TickShowing(double seconds) override;
    void OnEnd() override;
    void Build();
    void RefreshCountdown();

    AdvertTiming timing_;
    Ref<SceneObject> modal_;
    Ref<Text> countdown_;
    Connection closeClicked_;
    Connection skipClicked_;
    double left_ = 0.0;
};

}  // namespace engine
