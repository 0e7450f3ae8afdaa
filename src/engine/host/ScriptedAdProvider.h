#pragma once

#include "engine/host/AdvertTiming.h"
#include "engine/host/HostScript.h"
#include "engine/host/RewardedAdProvider.h"

namespace engine {

// The advert provider of headless runs and tests: each Load takes the next scripted outcome (the
// script's default once they run out) and plays it on engine time: loaded after loadSeconds, and
// once shown, the reward and the close after showSeconds.
class ScriptedAdProvider final : public RewardedAdProvider {
  public:
    explicit ScriptedAdProvider(HostScript script = {}, AdvertTiming timing = {});

    void Queue(AdOutcome outcome) { script_.outcomes.push_back(outcome); }
    void SetDefault(AdOutcome outcome) { script_.defaultOutcome = outcome; }
    size_t Queued() const { return script_.outcomes.size(); }

  private:
    AdOutcome NextOutcome() override;
    void OnShow() override { shown_ = 0.0; }
    void TickShowing(double seconds) override;

    HostScript script_;
    double showSeconds_;
    double shown_ = 0.0;
};

}  // namespace engine
