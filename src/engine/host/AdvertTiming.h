#pragma once

#include <filesystem>

#include "engine/host/AdOutcome.h"

namespace engine {

// How long the host's stand-in adverts take, in unscaled engine seconds (a paused game still plays
// its advert). Read from <content>/host/advert.json; a missing or broken file keeps these defaults.
struct AdvertTiming {
    double loadSeconds = 0.5;       // from Load to loaded (or failed)
    double showSeconds = 1.0;       // scripted: from Show to the reward and the close
    double countdownSeconds = 5.0;  // simulator: how long the advert must stay up to earn the reward
    AdOutcome simulatorLoad = AdOutcome::Completed;  // simulator: "no fill" or "not ready" to try those

    static AdvertTiming Load(const std::filesystem::path& contentDir);
};

}  // namespace engine
