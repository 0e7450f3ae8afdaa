/*
 * Turns the callbacks of a rewarded ad into one list of lines, so a test can compare their order
 * and frames together.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/host/RewardedAdProvider.h"

namespace enginetest {

// Notes each advert report with the engine frame it came in, as "<frame> <report>".
struct AdvertRecorder {
    std::vector<std::string> reports;
    bool showOnLoad = true;

    // The handlers refer to this recorder and to the provider, so both must stay in place while
    // the handlers can be called.
    engine::RewardedAdHandlers Handlers(engine::RewardedAdProvider& provider) {
        auto note = [this](std::string what) {
            reports.push_back(std::to_string(engine::Engine::Get().FrameCount()) + " " + what);
        };
        return {
            .loaded =
                [this, note, &provider] {
                    // Noted before Show, so reports raised during Show come after it.
                    note("loaded");
                    if (showOnLoad)
                        provider.Show();
                },
            .rewardEarned = [note] { note("reward"); },
            .closed = [note] { note("closed"); },
            .failedToLoad = [note](const std::string& why) { note("failed " + why); },
        };
    }
};

}  // namespace enginetest
