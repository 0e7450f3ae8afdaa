#pragma once

#include <optional>
#include <string_view>

namespace engine {

// What one rewarded advert does once it is asked for, as the host's stand-ins play it.
enum class AdOutcome {
    Completed,  // loads, shows, the reward is earned, then it closes
    Skipped,    // loads, shows, closes without the reward
    NoFill,     // never loads: nothing is reported
    NotReady,   // reports that it failed to load
};

// The names used in host scripts and settings: "completed", "skipped", "no fill", "not ready".
std::string_view AdOutcomeName(AdOutcome outcome);
std::optional<AdOutcome> ParseAdOutcome(std::string_view name);

}  // namespace engine
